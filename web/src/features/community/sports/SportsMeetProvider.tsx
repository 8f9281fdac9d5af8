// The meet every page under a meet reads: fetched from the server (never cached), read again
// after every change the server announces for it and after every write made here.
import { useApolloClient } from '@apollo/client';
import { useLiveSubscription } from '@/ui/data/useLiveSubscription';
import type { DocumentNode } from 'graphql';
import {
  createContext,
  useCallback,
  useContext,
  useEffect,
  useMemo,
  useState,
  type ReactNode,
} from 'react';
import { useParams } from 'react-router-dom';
import { mutateOrThrow, queryOrThrow } from '@/ui/data/serverCall';
import { useNotify, type NotifyKind } from '@/ui/kit';
import { GET_SPORTS_MEET, SPORTS_MEET_UPDATED } from '../api/sportsDocuments';
import { sportsErrorText } from './sportsModel';
import { withTitledNames } from './shownNames';
import type { SportsMeet } from './sportsTypes';
import type { GetSportsMeetAnswer } from '@/sync/answers.generated';

export type SportsAccess = GetSportsMeetAnswer['mySportsAccess'];

export interface SportsMeetContext {
  meetId: string;
  meet: SportsMeet | null;
  access: SportsAccess;
  loading: boolean;
  error: string | null;
  busy: boolean;
  refetch: () => Promise<void>;
  notify: (kind: NotifyKind, text: string) => void;
  run: (
    mutation: DocumentNode,
    variables: Record<string, unknown>,
    success?: string,
  ) => Promise<boolean>;
}

const NO_ACCESS: SportsAccess = { canSetup: false, canOperate: false };
const Context = createContext<SportsMeetContext | null>(null);

function MeetUpdates({ meetId, onMessage }: { meetId: string; onMessage: () => void }) {
  useLiveSubscription(SPORTS_MEET_UPDATED, { variables: { meetId }, onData: onMessage });
  return null;
}

export function SportsMeetProvider({ children }: { children: ReactNode }) {
  const meetId = useParams().meetId ?? '';
  const client = useApolloClient();
  const notify = useNotify();
  const [meet, setMeet] = useState<SportsMeet | null>(null);
  const [access, setAccess] = useState<SportsAccess>(NO_ACCESS);
  const [answered, setAnswered] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [busy, setBusy] = useState(false);

  const read = useCallback(async () => {
    const data = await queryOrThrow(client, GET_SPORTS_MEET, { id: meetId });
    setAccess(data.mySportsAccess);
    setMeet(data.sportsMeet ? withTitledNames(data.sportsMeet) : null);
    setError(null);
    setAnswered(true);
  }, [client, meetId]);

  useEffect(() => {
    setMeet(null);
    setAnswered(false);
    read().catch((err: unknown) => {
      setError(sportsErrorText(err));
      setAnswered(true);
    });
  }, [read]);

  // A re-read that fails keeps what the page has: the next message or write tries again.
  const refetch = useCallback(() => read().catch(() => undefined), [read]);

  const run = useCallback(
    async (mutation: DocumentNode, variables: Record<string, unknown>, success?: string) => {
      setBusy(true);
      try {
        await mutateOrThrow(client, mutation, variables);
        await refetch();
        if (success) notify('success', success);
        return true;
      } catch (err) {
        notify('error', sportsErrorText(err));
        return false;
      } finally {
        setBusy(false);
      }
    },
    [client, notify, refetch],
  );

  const value = useMemo(
    () => ({ meetId, meet, access, loading: !answered, error, busy, refetch, notify, run }),
    [meetId, meet, access, answered, error, busy, refetch, notify, run],
  );
  return (
    <Context.Provider value={value}>
      {meet ? <MeetUpdates meetId={meet.id} onMessage={() => void refetch()} /> : null}
      {children}
    </Context.Provider>
  );
}

export function useSportsMeet(): SportsMeetContext {
  const context = useContext(Context);
  if (!context) throw new Error('useSportsMeet must be used inside <SportsMeetProvider>');
  return context;
}
