// What the vote sessions page changes. Concluding and disqualifying work offline only under
// the session's rules; every refusal is a toast and writes nothing.
import { useCallback } from 'react';
import { DB } from '@/db';
import {
  CONCLUDE_VOTE_SESSION,
  DELETE_VOTE_SESSION,
  DISQUALIFY_NOMINEE,
  UPDATE_VOTE_SESSION,
} from '../api/awardDocuments';
import { useSyncEngine } from '@/ui/data/engineAccess';
import { useOfflineSave } from '@/ui/data/useOfflineSave';
import { useNotify } from '@/ui/kit';
import { useClock } from '../model/clock';
import { plainRef } from '../model/personRef';
import type { VoteSessionRecord } from '../model/records';
import {
  concludeOffline,
  disqualifyOffline,
  isAwardLinked,
  type VoteSession,
} from '../model/voteRules';
import { recordOf, useMutate, useOpenPoll } from './useAwardActions';
import { keepServerCopy } from '@/ui/data/keepServerCopy';

// A stored session may carry any field, so `in` alone cannot tell a refusal from a session.
const refused = (o: VoteSession | { error: string }): o is { error: string } =>
  typeof (o as { error?: unknown }).error === 'string';

/** The session as it is stored: without the view's joined session and term. */
function storedForm(s: VoteSessionRecord): VoteSession {
  const { session: _s, term: _t, isDirty: _d, ...own } = s;
  return own;
}

export function useVoteActions(schoolId: string | null, reload: () => unknown) {
  const mutate = useMutate();
  const now = useClock();
  const notify = useNotify();
  const engine = useSyncEngine();
  const sessions = useOfflineSave({ store: 'vote_sessions', reload });

  const create = useOpenPoll(schoolId, reload);

  const conclude = useCallback(
    async (s: VoteSessionRecord, chosen: unknown) => {
      if (sessions.isOnline) {
        const winner = plainRef(chosen);
        const saved = await sessions.save({
          mutate: mutate(CONCLUDE_VOTE_SESSION, {
            input: {
              id: s.id,
              winner,
              createAwardAssignment: isAwardLinked(s),
              session: s.sessionId ?? null,
              term: s.termId ?? null,
            },
          }),
          pickRecord: recordOf('concludeVoteSession'),
          successMessage: 'Session concluded — winner declared',
        });
        if (saved && isAwardLinked(s))
          await engine.syncOne('award_assignments').catch(() => undefined);
        return !!saved;
      }
      const outcome = concludeOffline(storedForm(s), chosen, now());
      if ('error' in outcome) {
        notify('error', outcome.error);
        return false;
      }
      try {
        await DB.put('vote_sessions', outcome.session as never, { queue: true });
        if (outcome.assignment)
          await DB.put('award_assignments', outcome.assignment as never, { queue: true });
      } catch (err) {
        notify('error', err instanceof Error ? err.message : 'Failed to conclude session');
        return false;
      }
      await reload();
      notify('info', 'Concluded offline — will sync when online');
      return true;
    },
    [sessions, mutate, engine, now, notify, reload],
  );

  const disqualify = useCallback(
    async (s: VoteSessionRecord, nominee: unknown, reason: string) => {
      if (sessions.isOnline) {
        const result = await mutate(DISQUALIFY_NOMINEE, {
          input: { voteSessionId: s.id, nominee: plainRef(nominee), reason },
        })().catch((error: unknown) => ({ error, data: null, errors: null }));
        const failure =
          (result as { error?: { message?: string } }).error?.message ??
          result.errors?.[0]?.message;
        if (failure || !result.data?.disqualifyNominee) {
          notify('error', failure || 'Failed to disqualify nominee');
          return null;
        }
        const record = recordOf('disqualifyNominee')(result.data);
        await keepServerCopy('vote_sessions', record as never).catch(() => undefined);
        await reload();
        return record as unknown as VoteSession;
      }
      const outcome = disqualifyOffline(storedForm(s), nominee, reason, now());
      if (refused(outcome)) {
        notify('error', outcome.error);
        return null;
      }
      try {
        await DB.put('vote_sessions', outcome as never, { queue: true });
      } catch (err) {
        notify('error', err instanceof Error ? err.message : 'Failed to disqualify nominee');
        return null;
      }
      await reload();
      notify('info', 'Disqualified offline — will sync when online');
      return outcome;
    },
    [sessions.isOnline, mutate, now, notify, reload],
  );

  const cancel = useCallback(
    (s: VoteSessionRecord) =>
      sessions.save({
        mutate: mutate(UPDATE_VOTE_SESSION, { input: { id: s.id, status: 'CANCELLED' } }),
        pickRecord: recordOf('updateVoteSession'),
        localRecord: {
          ...storedForm(s),
          status: 'CANCELLED',
          updatedAt: new Date(now()).toISOString(),
        },
        successMessage: 'Session cancelled',
      }),
    [sessions, mutate, now],
  );

  const remove = useCallback(
    (s: VoteSessionRecord) =>
      sessions.removeRecord({
        mutate: mutate(DELETE_VOTE_SESSION, { id: s.id }),
        id: s.id,
        successMessage: 'Vote session deleted',
      }),
    [sessions, mutate],
  );

  return { create, conclude, disqualify, cancel, remove, isOnline: sessions.isOnline };
}
