// The rules every grade page applies: who is held by the modify-once lock, what a teacher may
// ask for, and how a grade's review state and history read.
import { formatDate } from '@tvh/common/dates/formatDate';
import type { GradeRecord, HistoryEntry } from './gradeTypes';

export const LOCKED_TEXT =
  'This grade has already been modified once. Request permission from your admin to edit it again.';

export type ReviewStatusKey = 'SUBMISIONS' | 'PENDING' | 'APPROVED' | 'EDITED';

/** The header counts and filter pills of a set's grades. */
export const REVIEW_STATUS_META: Record<
  ReviewStatusKey,
  { label: string; color: 'grey' | 'red' | 'green' | 'blue'; exclude?: boolean }
> = {
  SUBMISIONS: { label: 'Submissions', color: 'grey', exclude: true },
  PENDING: { label: 'Needs Review', color: 'red' },
  APPROVED: { label: 'Approved', color: 'green' },
  EDITED: { label: 'Edited', color: 'blue' },
};

export const REVIEW_STATUS_TONES: Record<string, 'bad' | 'ok' | 'info'> = {
  PENDING: 'bad',
  APPROVED: 'ok',
  EDITED: 'info',
};

export const reviewStatusLabel = (status: unknown) =>
  REVIEW_STATUS_META[String(status) as ReviewStatusKey]?.label ?? String(status ?? '');

/** Whether the signed-in person acts as the administrator, by the stored sign-in record. */
export function actingAsAdmin(storage: Pick<Storage, 'getItem'> = localStorage): boolean {
  try {
    const auth = JSON.parse(storage.getItem('auth') ?? 'null') as { type?: unknown } | null;
    return auth?.type === 'admin';
  } catch {
    return false;
  }
}

/** The administrator is never held by the lock. */
export const isLockedFor = (grade: Pick<GradeRecord, 'modificationLock'>, admin: boolean) =>
  !admin && grade.modificationLock === 'LOCKED';

export const modificationPending = (grade: Pick<GradeRecord, 'modificationRequestStatus'>) =>
  grade.modificationRequestStatus === 'PENDING';

export const deletionPending = (grade: Pick<GradeRecord, 'deletionStatus'>) =>
  grade.deletionStatus === 'PENDING';

/** A locked grade may be asked to be opened again, once at a time. */
export const canRequestModification = (grade: GradeRecord, admin: boolean) =>
  isLockedFor(grade, admin) && !modificationPending(grade);

const HISTORY_ACTIONS: Record<string, string> = {
  ADMIN_REGRADE: 'Admin regrade',
  ADMIN_EDIT: 'Admin edit',
  REGRADE: 'Teacher regrade',
};

export const historyActionLabel = (action: unknown) =>
  HISTORY_ACTIONS[String(action)] ?? 'Teacher edit';

const known = (n: unknown): n is number => typeof n === 'number' && Number.isFinite(n);

/** A history entry as one line: when, what, the change of percentage and the reason. */
export function historyLine(entry: HistoryEntry): string {
  let line = `${formatDate(entry.modifiedAt, true)} — ${historyActionLabel(entry.action)}`;
  if (known(entry.previousPercentage) && known(entry.newPercentage))
    line += ` (${entry.previousPercentage}% → ${entry.newPercentage}%)`;
  if (entry.reason?.trim()) line += ` — "${entry.reason.trim()}"`;
  return line;
}

/**
 * The score of a script: the teacher's total once edited, else the AI's, else the percentage of
 * the points; with the maximum it is out of.
 */
export function scoreOf(grade: GradeRecord, setTotalPoints: number | null | undefined) {
  const max = known(grade.aiMaxPossibleScore)
    ? grade.aiMaxPossibleScore
    : known(setTotalPoints)
      ? setTotalPoints
      : null;
  let score: number;
  if (grade.reviewStatus === 'EDITED' && known(grade.teacherTotalScore))
    score = grade.teacherTotalScore;
  else if (grade.aiUsed && known(grade.aiTotalScore)) score = grade.aiTotalScore;
  else score = Math.round(((grade.percentage ?? 0) / 100) * (max ?? 0));
  return { score, max };
}
