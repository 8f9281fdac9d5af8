// Approving and disapproving question sets, one or many, online or offline. Offline the
// status change is kept here as {id, status, comments} and sent with the next sync.
import { useApolloClient } from '@apollo/client';
import { useCallback, useState } from 'react';
import { CHANGE_QUESTION_STATUS } from '../../sync/operations/sharedMutations';
import { mutateOrThrow } from '../data/serverCall';
import { useOfflineSave, type MutationResult } from '../data/useOfflineSave';
import { useNotify } from '../kit';
import { titleCase } from '@tvh/common/naming/textCase';
import { counted } from '@tvh/common/naming/counted';
import type { OverrideRunner } from '../assessmentChecks';
import { questionStatusBlockReason } from '@tvh/common/questionSets/questionStatus';
import type { QuestionSet } from '@tvh/common/questionSets/questionSetTypes';

export type ApprovalTarget = 'APPROVED' | 'DISAPPROVED';

/** The record a status change leaves here: a disapproval appends its reason to the comments. */
export function statusChangeRecord(
  set: Pick<QuestionSet, 'id' | 'comments'>,
  target: ApprovalTarget,
  reason: string,
  now: () => Date = () => new Date(),
) {
  const comments = Array.isArray(set.comments) ? set.comments : [];
  return {
    id: set.id,
    status: target,
    comments:
      target === 'DISAPPROVED'
        ? [...comments, { comment: reason.trim(), date: now().toISOString() }]
        : comments,
  };
}

const verb = (target: ApprovalTarget) => (target === 'APPROVED' ? 'approved' : 'disapproved');
const doing = (target: ApprovalTarget) => (target === 'APPROVED' ? 'Approving' : 'Disapproving');

/** "3 questions approved, 1 skipped". */
export function bulkMessage(target: ApprovalTarget, changed: number, skipped: number) {
  const head = `${counted(changed, 'question')} ${verb(target)}`;
  return skipped > 0 ? `${head}, ${skipped} skipped` : head;
}

export interface ApprovalDeps {
  reload?: () => unknown;
  withOverride: OverrideRunner;
  sharedOverride: (n: number) => OverrideRunner;
}

export function useQuestionApproval({ reload, withOverride, sharedOverride }: ApprovalDeps) {
  const client = useApolloClient();
  const notify = useNotify();
  const { save, saveMany } = useOfflineSave({ store: 'questions', reload });
  const [busyIds, setBusyIds] = useState<ReadonlySet<string>>(new Set());
  const [bulkBusy, setBulkBusy] = useState(false);

  const send = useCallback(
    (runner: OverrideRunner, set: QuestionSet, target: ApprovalTarget, reason: string) =>
      runner<MutationResult>((overrideReason) =>
        // A refusal rejects with the server's errors, where the runner finds an override asked.
        mutateOrThrow(client, CHANGE_QUESTION_STATUS, {
          input: {
            id: set.id,
            status: target,
            ...(target === 'DISAPPROVED' ? { reason: reason.trim() } : {}),
            ...(overrideReason ? { overrideReason } : {}),
          },
        }).then((data): MutationResult => ({ data })),
      ),
    [client],
  );

  const pick = (data: Record<string, unknown>) =>
    data.changeQuestionStatus as Record<string, unknown> | null;

  const changeOne = useCallback(
    async (set: QuestionSet, target: ApprovalTarget, reason = '') => {
      const blocked = questionStatusBlockReason(set, target);
      if (blocked) {
        notify(blocked === 'has responses' ? 'error' : 'success', `Question ${blocked}`);
        return false;
      }
      setBusyIds(new Set([set.id]));
      notify('loading', `${doing(target)} question…`);
      try {
        const saved = await save({
          mutate: () => send(withOverride, set, target, reason),
          pickRecord: pick,
          localRecord: statusChangeRecord(set, target, reason),
          successMessage: target === 'APPROVED' ? 'Question approved' : 'Question disapproved',
        });
        return saved !== false;
      } finally {
        setBusyIds(new Set());
      }
    },
    [notify, save, send, withOverride],
  );

  const changeMany = useCallback(
    async (sets: readonly QuestionSet[], target: ApprovalTarget, reason = '') => {
      if (!sets.length) return;
      const eligible = sets.filter((s) => !questionStatusBlockReason(s, target));
      const skipped = sets.length - eligible.length;
      if (!eligible.length) {
        notify(
          'success',
          `All ${counted(sets.length, 'selected question')} skipped — already ${titleCase(target)} or ineligible`,
        );
        return;
      }
      setBulkBusy(true);
      setBusyIds(new Set(eligible.map((s) => s.id)));
      notify('loading', `${doing(target)} ${counted(eligible.length, 'question')}…`);
      try {
        const runner = sharedOverride(eligible.length);
        await saveMany({
          items: [...eligible],
          mutateOne: (set) => send(runner, set, target, reason),
          pickRecord: (data) => pick(data),
          localRecordFor: (set) => statusChangeRecord(set, target, reason),
          successMessage: bulkMessage(target, eligible.length, skipped),
        });
      } finally {
        setBulkBusy(false);
        setBusyIds(new Set());
      }
    },
    [notify, saveMany, send, sharedOverride],
  );

  return { changeOne, changeMany, busyIds, bulkBusy, busy: bulkBusy || busyIds.size > 0 };
}
