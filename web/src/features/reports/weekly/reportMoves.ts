// The administrator's status moves: the mutation, the change made here when offline, and the
// words of each, single and bulk.
import type { DocumentNode } from 'graphql';
import {
  ACKNOWLEDGE_WEEKLY_REPORT,
  REVIEW_WEEKLY_REPORT,
  SEND_WEEKLY_REPORT,
} from '../api/weeklyReportDocuments';

export type MoveName = 'review' | 'acknowledge' | 'send';

export interface MoveSpec {
  document: DocumentNode;
  /** Who makes the move, beside the report id or ids: always the school account. */
  mover: (schoolId: string) => Record<string, unknown>;
  offline: (at: string) => Record<string, unknown>;
  success: string;
  failure: string;
  noneEligible: string;
  bulkOnline: (moved: number, skipped: number) => string;
  bulkOffline: (n: number) => string;
  bulkFailure: string;
}

const skippedWrongStatus = (k: number) => (k > 0 ? `, ${k} skipped (wrong status)` : '');

export const MOVES: Readonly<Record<MoveName, MoveSpec>> = {
  review: {
    document: REVIEW_WEEKLY_REPORT,
    mover: (school) => ({ reviewerId: school, reviewerModel: 'School' }),
    offline: (at) => ({ status: 'REVIEWED', reviewedAt: at }),
    success: 'Report approved',
    failure: 'Failed to approve report',
    noneEligible:
      'None of the selected reports are in "submitted" status. Only submitted reports can be reviewed.',
    bulkOnline: (n, k) => `${n} report(s) approved${skippedWrongStatus(k)}`,
    bulkOffline: (n) => `${n} report(s) marked reviewed offline — will sync when online`,
    bulkFailure: 'Bulk review failed',
  },
  acknowledge: {
    document: ACKNOWLEDGE_WEEKLY_REPORT,
    mover: (school) => ({ acknowledgerId: school, acknowledgerModel: 'School' }),
    offline: (at) => ({ status: 'ACKNOWLEDGED', acknowledgedAt: at }),
    success: 'Report acknowledged',
    failure: 'Failed to acknowledge report',
    noneEligible:
      'None of the selected reports are in "reviewed" status. Only reviewed reports can be acknowledged.',
    bulkOnline: (n, k) => `${n} report(s) acknowledged${skippedWrongStatus(k)}`,
    bulkOffline: (n) => `${n} report(s) acknowledged offline — will sync when online`,
    bulkFailure: 'Bulk acknowledge failed',
  },
  send: {
    document: SEND_WEEKLY_REPORT,
    mover: () => ({}),
    offline: (at) => ({ isSent: true, isSentAt: at }),
    success: 'Report sent to parents',
    failure: 'Failed to send report',
    noneEligible:
      'None of the selected reports are ready to send. Reports must be reviewed or acknowledged first.',
    bulkOnline: (n, k) =>
      k > 0
        ? `${n} report(s) sent, ${k} skipped (not yet reviewed/acknowledged)`
        : `${n} report(s) sent to parents`,
    bulkOffline: (n) => `${n} report(s) marked sent offline — will sync when online`,
    bulkFailure: 'Bulk send failed',
  },
};
