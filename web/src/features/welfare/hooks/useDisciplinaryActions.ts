// Saving and deleting disciplinary records through the server. Nothing is changed here until
// the server has answered; then the store is synced at once so the list shows the server's copy.
import { useApolloClient } from '@apollo/client';
import { useCallback, useState } from 'react';
import { DB } from '@/db';
import {
  CREATE_DISCIPLINARY_RECORD,
  UPDATE_DISCIPLINARY_RECORD,
} from '@/sync/operations/disciplineDocuments';
import { DELETE_DISCIPLINARY_RECORD } from '../api/disciplineDocuments';
import { useSyncEngine } from '@/sync/SyncEngineProvider';
import { mutateOrThrow } from '@/ui/data/serverCall';
import type { DisciplinaryRecordInput } from '@/ui/discipline';
import { useNotify } from '@/ui/kit';

const STORE = 'disciplinary_records';

const messageOf = (err: unknown, fallback: string) =>
  err instanceof Error && err.message ? err.message : fallback;

export function useDisciplinaryActions(schoolId: string | null, reload: () => Promise<void>) {
  const client = useApolloClient();
  const engine = useSyncEngine();
  const notify = useNotify();
  const [saving, setSaving] = useState(false);

  const refresh = useCallback(async () => {
    // The server has the change already; a failed sync only delays the local copy.
    await engine.syncOne(STORE).catch(() => undefined);
    await reload();
  }, [engine, reload]);

  /** True when the server took the record. */
  const save = useCallback(
    async (input: DisciplinaryRecordInput): Promise<boolean> => {
      setSaving(true);
      try {
        if (input.id) {
          // The student of a record never changes.
          const { student: _student, ...changes } = input;
          void _student;
          await mutateOrThrow(client, UPDATE_DISCIPLINARY_RECORD, { input: changes });
        } else {
          await mutateOrThrow(client, CREATE_DISCIPLINARY_RECORD, {
            input: { ...input, school: schoolId },
          });
        }
        notify('success', input.id ? 'Disciplinary record updated' : 'Disciplinary record created');
        await refresh();
        return true;
      } catch (err) {
        notify('error', messageOf(err, 'Failed to save disciplinary record.'));
        return false;
      } finally {
        setSaving(false);
      }
    },
    [client, schoolId, notify, refresh],
  );

  const remove = useCallback(
    async (id: string): Promise<boolean> => {
      try {
        await mutateOrThrow(client, DELETE_DISCIPLINARY_RECORD, { id });
      } catch (err) {
        notify('error', messageOf(err, 'Failed to delete disciplinary record.'));
        return false;
      }
      // The server's tombstone would take it away on the next sync; until then the copy here
      // would still list a record that no longer exists.
      await DB.removeMany(STORE, [id]).catch(() => undefined);
      notify('success', 'Disciplinary record deleted');
      await refresh();
      return true;
    },
    [client, notify, refresh],
  );

  return { save, remove, saving };
}
