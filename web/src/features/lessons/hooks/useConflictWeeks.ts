// The weeks whose offline edits collided, read on opening and every 30 s while shown, and
// their settling by the administrator. Online only.
import { useApolloClient } from '@apollo/client';
import { useCallback, useEffect, useState } from 'react';
import {
  GET_CONFLICT_WEEKS,
  RESOLVE_SCHEME_OF_WORK_WEEK_CONFLICT,
} from '../api/schemeOfWorkDocuments';
import { mutateOrThrow, queryOrThrow } from '@/ui/data/serverCall';
import { useNotify } from '@/ui/kit';

type Row = Record<string, unknown>;

export const CONFLICT_POLL_MS = 30_000;

export function useConflictWeeks() {
  const client = useApolloClient();
  const notify = useNotify();
  const [weeks, setWeeks] = useState<Row[]>([]);
  const [loading, setLoading] = useState(true);
  const [applying, setApplying] = useState(false);

  const load = useCallback(async () => {
    try {
      const data = await queryOrThrow(client, GET_CONFLICT_WEEKS, {
        input: { syncStatus: 'CONFLICT', limit: 50 },
      });
      setWeeks(data.schemeOfWorkWeeks?.items ?? []);
    } catch (err) {
      console.error('[AdminSchemeOfWorkConflicts] load failed:', err);
    } finally {
      setLoading(false);
    }
  }, [client]);

  useEffect(() => {
    void load();
    const timer = setInterval(() => void load(), CONFLICT_POLL_MS);
    return () => clearInterval(timer);
  }, [load]);

  const resolve = useCallback(
    async (input: Record<string, unknown>): Promise<boolean> => {
      setApplying(true);
      try {
        await mutateOrThrow(client, RESOLVE_SCHEME_OF_WORK_WEEK_CONFLICT, { input });
        await load();
        return true;
      } catch (err) {
        notify(
          'error',
          err instanceof Error && err.message ? err.message : 'Could not resolve this conflict.',
        );
        return false;
      } finally {
        setApplying(false);
      }
    },
    [client, load, notify],
  );

  return { weeks, loading, applying, resolve };
}
