// The administrator's view of schemes and their weeks, and the texts of the review.
import { counted } from '@tvh/common/naming/counted';
import type { GetSchemeOfWorksAnswer } from '@/sync/answers.generated';

/** A scheme in the review queue: what the list of schemes answers that the review reads. */
export type SchemeSummary = Pick<
  NonNullable<GetSchemeOfWorksAnswer['schemeOfWorks']>['items'][number],
  'id' | 'displayName' | 'status' | 'totalWeeks' | 'completedWeeks' | 'openConflictCount'
>;

export const REVIEW_STATUS_LABELS: Readonly<Record<string, string>> = {
  DRAFT: 'Draft',
  PENDING_ADMIN_APPROVAL: 'Awaiting Approval',
  REVISION_REQUESTED: 'Revision Requested',
  APPROVED: 'Approved',
};

export const reviewStatusLabel = (status: string) => REVIEW_STATUS_LABELS[status] ?? status;

/** The schemes "Select all" ticks: every one without open conflicts. */
export const approvable = (queue: SchemeSummary[]) =>
  queue.filter((s) => s.openConflictCount === 0).map((s) => s.id);

export const approveQuestion = (k: number) =>
  `Approve ${counted(k, 'scheme')} of work? Their new topics join the curriculum library and the teachers are told.`;

export const approvedText = (n: number) =>
  `${counted(n, 'scheme')} approved. The teachers have been told.`;

/** The refusals of a bulk approval, each named, joined with spaces. */
export function failuresText(
  failed: Array<{ id: string; reason: string }>,
  queue: SchemeSummary[],
): string {
  return failed
    .map((f) => `${queue.find((s) => s.id === f.id)?.displayName ?? 'A scheme'}: ${f.reason}`)
    .join(' ');
}

export const conflictCountText = (n: number) => counted(n, 'conflict');

export const unresolvedText = (n: number) =>
  `${n} unresolved week ${n === 1 ? 'conflict' : 'conflicts'} — resolve in the conflicts queue first.`;
