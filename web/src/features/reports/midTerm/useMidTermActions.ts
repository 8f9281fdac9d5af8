// The administrators' actions on one mid-term report: the status moves and the parents'
// comment. Each runs on the server, and the server's copy is then pulled into the local store
// before the list is read again, so the new status shows at once.
import { useApolloClient, type DocumentNode } from '@apollo/client';
import { useCallback } from 'react';
import {
  ACKNOWLEDGE_MID_TERM_REPORT,
  ADD_PARENT_COMMENTS_MID_TERM,
  REVIEW_MID_TERM_REPORT,
  SUBMIT_MID_TERM_REPORT,
} from '../api/midTermReportDocuments';
import { useOptionalSyncEngine } from '@/ui/data/engineAccess';
import { useNotify } from '@/ui/kit';
import { MID_TERM_STORE } from './midTermRecord';
import { sendMutation } from '@/ui/data/serverCall';

export type MidTermMove = 'submit' | 'review' | 'acknowledge';

/** The move each status offers, with its button and what it says when done. */
export const MID_TERM_MOVES: Record<
  string,
  { move: MidTermMove; label: string; done: string; document: DocumentNode }
> = {
  AUTO_GENERATED: {
    move: 'submit',
    label: 'Submit',
    done: 'Report submitted',
    document: SUBMIT_MID_TERM_REPORT,
  },
  DRAFT: {
    move: 'submit',
    label: 'Submit',
    done: 'Report submitted',
    document: SUBMIT_MID_TERM_REPORT,
  },
  SUBMITTED: {
    move: 'review',
    label: 'Mark reviewed',
    done: 'Report reviewed',
    document: REVIEW_MID_TERM_REPORT,
  },
  REVIEWED: {
    move: 'acknowledge',
    label: 'Acknowledge',
    done: 'Report acknowledged',
    document: ACKNOWLEDGE_MID_TERM_REPORT,
  },
};

const FALLBACK = 'Something went wrong.';
const UNREACHED = "No connection. Try again when you're online.";

export function useMidTermActions(reload: () => Promise<unknown> | unknown) {
  const client = useApolloClient();
  const engine = useOptionalSyncEngine();
  const notify = useNotify();

  /** Pulls the server's copies into the local store, then reads the list again. */
  const pullAndReread = useCallback(async () => {
    await engine?.syncOne(MID_TERM_STORE).catch((err: unknown) => {
      console.error('[mid-term reports] sync after a change failed:', err);
    });
    await reload();
  }, [engine, reload]);

  /** Runs one mutation; true when the server took it. */
  const run = useCallback(
    async (document: DocumentNode, variables: Record<string, unknown>, done: string) => {
      const outcome = await sendMutation(client, document, variables);
      if (outcome.kind !== 'done') {
        notify('error', outcome.kind === 'refused' ? outcome.message || FALLBACK : UNREACHED);
        return false;
      }
      notify('success', done);
      await pullAndReread();
      return true;
    },
    [client, notify, pullAndReread],
  );

  const move = useCallback(
    (id: string, status: string) => {
      const spec = MID_TERM_MOVES[status];
      return spec ? run(spec.document, { id }, spec.done) : Promise.resolve(false);
    },
    [run],
  );

  const saveParentComment = useCallback(
    (id: string, comments: string) =>
      run(ADD_PARENT_COMMENTS_MID_TERM, { id, comments }, 'Comment saved'),
    [run],
  );

  return { move, saveParentComment, pullAndReread };
}
