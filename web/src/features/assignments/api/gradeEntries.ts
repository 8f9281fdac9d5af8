// A class's grades for one assignment, given at once: online they go to the server and its
// entries are kept clean; offline, or when the request never arrives, they are merged into the
// local row as a change for the sync engine to send.
import { DB } from '@/db';
import { BULK_UPSERT_GRADE_ENTRIES } from './assignmentDocuments';
import { keepServerCopy } from '@/ui/data/keepServerCopy';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { isConnectionLoss } from '@/ui/data/serverErrorText';
import { useServerAction } from '@/ui/data/useServerMutation';
import { mergeGradeEntries, replaceGradeEntries, type GradeInput } from '../model/gradeMerge';

type Loose = Record<string, unknown>;

async function keepLocally(assignmentId: string, entries: GradeInput[]) {
  const row = (await DB.get('assignments', assignmentId)) as Loose | null;
  if (!row) throw new Error('Assignment not found');
  const now = new Date().toISOString();
  await DB.put(
    'assignments',
    {
      ...row,
      gradeEntries: mergeGradeEntries(row.gradeEntries as Loose[] | null, entries, now),
      updatedAt: now,
    },
    { queue: true },
  );
}

/** `run(entries, online)`: where the grades went, 'server' or 'local'; the refusal is toasted. */
export function useSaveGrades(assignmentId: string) {
  return useServerAction(
    async (client, entries: GradeInput[], online: boolean): Promise<'server' | 'local'> => {
      if (!online) {
        await keepLocally(assignmentId, entries);
        return 'local';
      }
      try {
        const data = await mutateOrThrow(client, BULK_UPSERT_GRADE_ENTRIES, {
          assignmentId,
          entries,
        });
        const row = (await DB.get('assignments', assignmentId)) as Loose | null;
        // Only the entries are written: the row keeps the version and time stored when they land
        // (the answer names no new one), and the pull's copy of the graded assignment, newer
        // than that, brings the server's counts and average. The whole row as read here would
        // put back an older version over a pull that landed meanwhile, and the next change made
        // here would then be refused as based on a copy the server has moved past.
        if (row)
          await keepServerCopy('assignments', {
            id: assignmentId,
            gradeEntries: replaceGradeEntries(
              row.gradeEntries as Loose[] | null,
              data.bulkUpsertGradeEntries ?? [],
            ),
          });
        return 'server';
      } catch (err) {
        if (!isConnectionLoss(err)) throw err;
        await keepLocally(assignmentId, entries);
        return 'local';
      }
    },
    'Failed to save grades',
    { toast: true },
  );
}
