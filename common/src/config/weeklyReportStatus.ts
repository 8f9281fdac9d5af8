// The weekly report's statuses and the moves each allows. The screens offer only these moves and
// the devserver refuses any other, so both read this one table.

export const WEEKLY_REPORT_STATUSES = [
  'AUTO_GENERATED',
  'DRAFT',
  'SUBMITTED',
  'REVIEWED',
  'ACKNOWLEDGED',
] as const;

export type WeeklyReportStatus = (typeof WEEKLY_REPORT_STATUSES)[number];

export const WEEKLY_REPORT_STATUS_LABELS: Readonly<Record<WeeklyReportStatus, string>> = {
  AUTO_GENERATED: 'Auto-Generated',
  DRAFT: 'Draft',
  SUBMITTED: 'Submitted',
  REVIEWED: 'Reviewed',
  ACKNOWLEDGED: 'Acknowledged',
};

export type WeeklyReportMove =
  | 'submit'
  | 'review'
  | 'acknowledge'
  | 'send'
  | 'delete'
  | 'regenerate';

/**
 * The statuses each move starts from. Sending also needs the report not yet sent; regenerating
 * (generation with overwrite or force) replaces only what no one has handed in yet.
 */
export const WEEKLY_REPORT_MOVES: Readonly<
  Record<WeeklyReportMove, readonly WeeklyReportStatus[]>
> = {
  submit: ['AUTO_GENERATED', 'DRAFT'],
  review: ['SUBMITTED'],
  acknowledge: ['REVIEWED'],
  send: ['REVIEWED', 'ACKNOWLEDGED'],
  delete: ['AUTO_GENERATED', 'DRAFT'],
  regenerate: ['AUTO_GENERATED', 'DRAFT'],
};

/** What a move leaves: the new status, or null where the status stays (sending). */
export const WEEKLY_REPORT_MOVE_RESULT: Readonly<
  Record<WeeklyReportMove, WeeklyReportStatus | null>
> = {
  submit: 'SUBMITTED',
  review: 'REVIEWED',
  acknowledge: 'ACKNOWLEDGED',
  send: null,
  delete: null,
  regenerate: 'AUTO_GENERATED',
};

export interface MovableReport {
  status?: unknown;
  isSent?: unknown;
}

const isSent = (v: unknown) => v === true || v === 1 || v === '1' || v === 'true';

/** Whether the report may make the move now. */
export function weeklyReportAllows(move: WeeklyReportMove, report: MovableReport): boolean {
  const status = typeof report.status === 'string' ? report.status : 'AUTO_GENERATED';
  if (!(WEEKLY_REPORT_MOVES[move] as readonly string[]).includes(status)) return false;
  return move !== 'send' || !isSent(report.isSent);
}

/** Subject and overall performance, conduct, and homework quality, as stored. */
export const PERFORMANCE_LEVELS = [
  'EXCELLENT',
  'GOOD',
  'SATISFACTORY',
  'NEEDS_IMPROVEMENT',
  'UNSATISFACTORY',
] as const;

export const CONDUCT_LEVELS = [
  'EXEMPLARY',
  'SATISFACTORY',
  'NEEDS_IMPROVEMENT',
  'CONCERNING',
] as const;

/** How every rating above reads on screens and documents. */
export const RATING_LABELS: Readonly<Record<string, string>> = {
  EXCELLENT: 'Excellent',
  EXEMPLARY: 'Exemplary',
  GOOD: 'Good',
  SATISFACTORY: 'Satisfactory',
  FAIR: 'Fair',
  NEEDS_IMPROVEMENT: 'Needs improvement',
  UNSATISFACTORY: 'Unsatisfactory',
  CONCERNING: 'Concerning',
  POOR: 'Poor',
  NO_HOMEWORK: 'No homework',
  NOT_SUBMITTED: 'Not submitted',
};

export const HOMEWORK_QUALITIES = [
  'EXCELLENT',
  'GOOD',
  'SATISFACTORY',
  'NEEDS_IMPROVEMENT',
  'POOR',
  'FAIR',
  'NO_HOMEWORK',
  'NOT_SUBMITTED',
] as const;
