// The administrator's changes to any assignment of the school: publishing or closing it, and
// removing it for good. The server's answer is kept here clean; refusals show as toasts.
import { DB } from '@/db';
import {
  CLOSE_ASSIGNMENT,
  HARD_DELETE_ASSIGNMENT,
  PUBLISH_ASSIGNMENT,
} from './assignmentDocuments';
import { isNotFoundError } from '@/ui/data/isNotFoundError';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { useServerAction } from '@/ui/data/useServerMutation';
import { localRecordOf } from '../model/assignmentForm';
import { keepServerCopy } from '@/ui/data/keepServerCopy';

type Loose = Record<string, unknown>;

/** A failure without words of its own reads as `fallback`. */
const worded = (err: unknown, fallback: string) =>
  err instanceof Error && err.message ? err : new Error(fallback);

/** `run(id, publish)`: published (or closed) on the server, the answer kept here. */
export function useMoveAssignment() {
  return useServerAction(
    async (client, id: string, publish: boolean) => {
      try {
        const data = await mutateOrThrow(client, publish ? PUBLISH_ASSIGNMENT : CLOSE_ASSIGNMENT, {
          id,
        });
        const answer = Object.values(data)[0] as Loose | undefined;
        if (answer?.id) await keepServerCopy('assignments', localRecordOf(answer));
        return true;
      } catch (err) {
        throw worded(err, publish ? 'Failed to publish' : 'Failed to close');
      }
    },
    'Failed to publish',
    { toast: true },
  );
}

/**
 * `run(id, online)`: the assignment removed for good. Online the server removes it (one it no
 * longer has counts as removed) and the copy here goes without a queued second delete; offline
 * the copy here goes as a change for the sync engine to send.
 */
export function useRemoveAssignmentForGood() {
  return useServerAction(
    async (client, id: string, online: boolean) => {
      if (!online) {
        await DB.remove('assignments', id);
        return true;
      }
      try {
        await mutateOrThrow(client, HARD_DELETE_ASSIGNMENT, { id });
      } catch (err) {
        if (!isNotFoundError(err)) throw err;
      }
      await DB.removeMany('assignments', [id]);
      return true;
    },
    'Failed to delete',
    { toast: true },
  );
}
