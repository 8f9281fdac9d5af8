// One assignment whole, with its grade entries and submissions: the server's copy when online
// (kept in the local store clean), else the local copy.
import { useApolloClient } from '@apollo/client';
import { useCallback, useEffect, useState } from 'react';
import { DB } from '@/db';
import { GET_ASSIGNMENT } from '../api/assignmentDocuments';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { queryOrThrow } from '@/ui/data/serverCall';
import { localRecordOf } from '../model/assignmentForm';
import { keepServerCopy } from '@/ui/data/keepServerCopy';

/* eslint-disable @typescript-eslint/no-explicit-any -- the server's answer is loose JSON */
export type Loose = Record<string, any>;

export function useFullAssignment(id: string) {
  const client = useApolloClient();
  const isOnline = useIsOnline();
  const [assignment, setAssignment] = useState<Loose | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [loading, setLoading] = useState(false);

  const load = useCallback(async () => {
    if (!id) return;
    setError(null);
    setLoading(true);
    try {
      if (isOnline && !id.startsWith('local_')) {
        const data = await queryOrThrow(client, GET_ASSIGNMENT, { id });
        setAssignment(data.assignment);
        await keepServerCopy('assignments', localRecordOf(data.assignment)).catch(() => undefined);
      } else {
        const local = (await DB.get('assignments_with_details', id)) as Loose | null;
        if (!local) throw new Error('Assignment not found');
        setAssignment(local);
      }
    } catch (err) {
      setError(err instanceof Error ? err.message : String(err));
    } finally {
      setLoading(false);
    }
  }, [client, id, isOnline]);

  useEffect(() => {
    void load();
  }, [load]);

  return { assignment, setAssignment, error, loading, reload: load, isOnline };
}
