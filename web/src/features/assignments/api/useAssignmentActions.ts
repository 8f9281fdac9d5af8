// The teacher's changes to assignments, offline first: online each goes to the server and its
// answer is kept clean; offline (or when the request never arrives) the local row is changed
// dirty, which queues the change for the sync engine.
import { useApolloClient, type DocumentNode } from '@apollo/client';
import { useCallback } from 'react';
import { DB } from '@/db';
import {
  CLOSE_ASSIGNMENT,
  CREATE_ASSIGNMENT,
  DELETE_ASSIGNMENT,
  PUBLISH_ASSIGNMENT,
} from './assignmentDocuments';
import { isConnectionLoss } from '@/ui/data/serverErrorText';
import { isNotFoundError } from '@/ui/data/isNotFoundError';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { useNotify } from '@/ui/kit';
import {
  formInput,
  localRecordOf,
  offlineRecord,
  type AssignmentFormValues,
} from '../model/assignmentForm';
import { keepServerCopy } from '@/ui/data/keepServerCopy';

type Row = Record<string, unknown>;

export const NO_CLASS_OFFLINE = 'Choose a class to save this assignment offline.';

const messageOf = (err: unknown, fallback: string) =>
  err instanceof Error && err.message ? err.message : fallback;

/** The first value of a mutation's answer: the record the root field returned. */
const answerOf = (data: Row): Row => (Object.values(data)[0] ?? {}) as Row;

export function useAssignmentActions(owner: { school: string | null; teacher: string | null }) {
  const client = useApolloClient();
  const isOnline = useIsOnline();
  const notify = useNotify();

  const keepAnswer = useCallback(async (answer: Row) => {
    if (answer.id) await keepServerCopy('assignments', localRecordOf(answer));
  }, []);

  /** The local row with a change, written dirty; now as its update time. */
  const changeLocally = useCallback(async (id: string, patch: Row) => {
    const row = (await DB.get('assignments', id)) as Row | null;
    if (!row) throw new Error('Assignment not found');
    await DB.put(
      'assignments',
      { ...row, ...patch, updatedAt: new Date().toISOString() } as never,
      { queue: true },
    );
  }, []);

  const create = useCallback(
    async (values: AssignmentFormValues): Promise<boolean> => {
      const saveOffline = async (message: [kind: 'info' | 'error', text: string]) => {
        if (!values.class) {
          notify('error', NO_CLASS_OFFLINE);
          return false;
        }
        const now = new Date();
        await DB.put(
          'assignments',
          {
            id: `local_${now.getTime()}`,
            ...offlineRecord(values, { school: owner.school ?? '', teacher: owner.teacher ?? '' }),
            createdAt: now.toISOString(),
            updatedAt: now.toISOString(),
          } as never,
          { queue: true },
        );
        notify(...message);
        return true;
      };
      if (!isOnline) return saveOffline(['info', 'Saved offline — will sync when online']);
      try {
        const data = await mutateOrThrow(client, CREATE_ASSIGNMENT, {
          input: { ...formInput(values), school: owner.school, teacher: owner.teacher },
        });
        await keepAnswer(answerOf(data));
        notify('success', 'Assignment created');
        return true;
      } catch (err) {
        if (isConnectionLoss(err)) return saveOffline(['error', 'Network error — saved offline']);
        notify('error', messageOf(err, 'Failed to create'));
        return false;
      }
    },
    [client, isOnline, notify, owner.school, owner.teacher, keepAnswer],
  );

  /** Publish, reopen or close: the server's answer online, the local row offline. */
  const moveStatus = useCallback(
    async (
      a: Row,
      doc: DocumentNode,
      local: Row,
      texts: { queued: string; done: string; failed: string },
    ): Promise<boolean> => {
      const id = String(a.id);
      try {
        if (isOnline) {
          try {
            await keepAnswer(answerOf(await mutateOrThrow(client, doc, { id })));
          } catch (err) {
            if (!isConnectionLoss(err)) throw err;
            await changeLocally(id, local);
            notify('info', texts.queued);
          }
        } else {
          await changeLocally(id, local);
          notify('info', texts.queued);
        }
        notify('success', texts.done);
        return true;
      } catch (err) {
        notify('error', messageOf(err, texts.failed));
        return false;
      }
    },
    [client, isOnline, notify, keepAnswer, changeLocally],
  );

  const publish = useCallback(
    (a: Row) => {
      const reopening = String(a.status ?? '').toUpperCase() === 'CLOSED';
      return moveStatus(
        a,
        PUBLISH_ASSIGNMENT,
        reopening ? { status: 'PUBLISHED', allowResponses: 1 } : { status: 'PUBLISHED' },
        reopening
          ? {
              queued: 'Will reopen when online',
              done: 'Assignment reopened. Students can submit again.',
              failed: 'Failed to publish',
            }
          : {
              queued: 'Will publish when online',
              done: 'Assignment published',
              failed: 'Failed to publish',
            },
      );
    },
    [moveStatus],
  );

  const close = useCallback(
    (a: Row) =>
      moveStatus(
        a,
        CLOSE_ASSIGNMENT,
        { status: 'CLOSED', allowResponses: 0 },
        { queued: 'Will close when online', done: 'Assignment closed', failed: 'Failed to close' },
      ),
    [moveStatus],
  );

  /**
   * Online the server archives it and the local row goes without a queued change (a queued
   * delete would ask the server a second time); offline the removal is queued.
   */
  const remove = useCallback(
    async (a: Row): Promise<boolean> => {
      const id = String(a.id);
      try {
        if (isOnline) {
          try {
            await mutateOrThrow(client, DELETE_ASSIGNMENT, { id });
          } catch (err) {
            if (isConnectionLoss(err)) {
              await DB.remove('assignments', id);
              notify('info', 'Deleted locally — will sync when online');
              return true;
            }
            if (!isNotFoundError(err)) throw err;
          }
          await DB.removeMany('assignments', [id]);
        } else {
          await DB.remove('assignments', id);
        }
        notify('success', 'Assignment deleted');
        return true;
      } catch (err) {
        notify('error', messageOf(err, 'Failed to delete'));
        return false;
      }
    },
    [client, isOnline, notify],
  );

  return { create, publish, close, remove, isOnline };
}
