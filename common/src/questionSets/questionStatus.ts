// Whether a status change may go ahead, and how lists name a status.
import { titleCase } from '../naming/textCase';
import { QUESTION_STATUS_BADGES, type QuestionSet, type QuestionStatus } from './questionSetTypes';

/** "has responses", "already Approved", or null when the change may go ahead. */
export function questionStatusBlockReason(
  set: Pick<QuestionSet, 'status' | 'noOfGrades'>,
  target: QuestionStatus,
): string | null {
  if (target === 'DISAPPROVED' && Number(set.noOfGrades ?? 0) > 0) return 'has responses';
  if (set.status === target) return `already ${titleCase(target)}`;
  return null;
}

export function statusBadgeOf(status: unknown) {
  return (
    QUESTION_STATUS_BADGES[status as QuestionStatus] ?? {
      label: titleCase(String(status ?? '')),
      tone: 'finalized' as const,
    }
  );
}
