// The administrator's server-only changes to one student: marking them active or inactive, and
// deleting them. Each keeps this computer's copy in step with what the server did, and shows its
// refusal as a toast.
import { DB } from '@/db';
import { DELETE_STUDENT } from './studentPageDocuments';
import { UPDATE_STUDENT } from '@/sync/operations/students';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { useServerAction } from '@/ui/data/useServerMutation';
import { pickStudentRecord } from '../studentForm';
import { keepServerCopy } from '@/ui/data/keepServerCopy';

/** `run(id, active)`: the server's student, kept here. */
export function useSetStudentActive() {
  return useServerAction(
    async (client, id: string, active: boolean) => {
      const data = await mutateOrThrow(client, UPDATE_STUDENT, {
        input: { id, isActive: active },
      });
      const row = pickStudentRecord(data.updateStudent);
      if (row) await keepServerCopy('students', row as never);
      return row ?? {};
    },
    "Could not update the student's status.",
    { toast: true },
  );
}

/** `run(id)`: true once the server deleted the student and the copy here is gone. */
export function useDeleteStudent() {
  return useServerAction(
    async (client, id: string) => {
      const data = await mutateOrThrow(client, DELETE_STUDENT, { id });
      const result = data.deleteStudent;
      // Only a plain yes from the server removes the local row.
      if (result?.success !== true)
        throw new Error(typeof result?.message === 'string' ? result.message : '');
      await DB.removeMany('students', [id], { remoteDelete: true });
      return true;
    },
    'Could not delete the student.',
    { toast: true },
  );
}
