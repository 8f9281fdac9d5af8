// Sends a student record (registration or edit) through the offline-first save.
import { useApolloClient } from '@apollo/client';
import { useCallback, useState } from 'react';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { useOfflineSave } from '@/ui/data/useOfflineSave';
import { CREATE_STUDENT } from './studentDocuments';
import { UPDATE_STUDENT } from '@/sync/operations/students';
import { newLocalStudentId, pickStudentRecord, type StudentRecord } from '../studentForm';

export function useStudentSave() {
  const client = useApolloClient();
  const { save } = useOfflineSave({ store: 'students' });
  const [busy, setBusy] = useState(false);

  /** The saved record's id, or null when nothing was saved. */
  const register = useCallback(
    async (record: StudentRecord): Promise<string | null> => {
      setBusy(true);
      try {
        const result = await save({
          mutate: () =>
            mutateOrThrow(client, CREATE_STUDENT, { input: record }).then((data) => ({ data })),
          pickRecord: (data) => pickStudentRecord(data.createStudent as StudentRecord),
          localRecord: { ...record, id: newLocalStudentId() },
          successMessage: 'Registered student successfully',
        });
        return result && typeof result === 'object' ? String(result.id) : null;
      } finally {
        setBusy(false);
      }
    },
    [client, save],
  );

  const update = useCallback(
    async (id: string, record: StudentRecord, stored: StudentRecord): Promise<boolean> => {
      setBusy(true);
      try {
        const result = await save({
          mutate: () =>
            mutateOrThrow(client, UPDATE_STUDENT, { input: { ...record, id } }).then((data) => ({
              data,
            })),
          pickRecord: (data) => pickStudentRecord(data.updateStudent as StudentRecord),
          localRecord: { ...stored, ...record, id },
          successMessage: 'Student updated successfully',
        });
        return result !== false;
      } finally {
        setBusy(false);
      }
    },
    [client, save],
  );

  return { register, update, busy };
}
