// The labels, colours and date texts every assignment screen shares. Statuses arrive in any
// letter case (records made offline, older server answers), so every lookup folds the case.

export const ASSIGNMENT_TYPES = ['HOMEWORK', 'MCQ', 'ESSAY', 'ACTIVITY', 'FILEUPLOAD', 'PROJECT'];

// What staff read for each type; the stored code stays the server's.
const TYPE_LABELS: Record<string, string> = {
  HOMEWORK: 'Homework',
  MCQ: 'MCQ',
  ESSAY: 'Essay',
  ACTIVITY: 'Activity',
  FILEUPLOAD: 'File upload',
  PROJECT: 'Project',
};

export interface StatusLook {
  label: string;
  color: string;
}

const STATUS: Record<string, StatusLook> = {
  DRAFT: { label: 'Draft', color: '#D97706' },
  PUBLISHED: { label: 'Published', color: '#2563EB' },
  CLOSED: { label: 'Closed', color: '#64748B' },
  ARCHIVED: { label: 'Archived', color: '#94A3B8' },
};

const SUBMISSION: Record<string, StatusLook> = {
  pending: { label: 'Not submitted', color: '#94A3B8' },
  submitted: { label: 'Submitted', color: '#2563EB' },
  graded: { label: 'Graded', color: '#059669' },
  returned: { label: 'Returned', color: '#7C3AED' },
};

const TYPE_ICONS: Record<string, string> = {
  MCQ: '📝',
  ESSAY: '✍',
  HOMEWORK: '📚',
  ACTIVITY: '🎯',
  FILEUPLOAD: '📎',
  PROJECT: '🏗',
};

const folded = (v: unknown) => (typeof v === 'string' ? v.trim() : '');

export function assignmentStatusLook(status: unknown): StatusLook {
  const value = folded(status);
  return STATUS[value.toUpperCase()] ?? { label: value, color: '#64748B' };
}

/** A missing submission reads as not submitted. */
export function submissionStatusLook(status: unknown): StatusLook {
  return SUBMISSION[folded(status).toLowerCase()] ?? SUBMISSION.pending;
}

/** The type as staff read it; a code this computer does not know is shown as it came. */
export const assignmentTypeLabel = (type: unknown): string =>
  TYPE_LABELS[folded(type).toUpperCase()] ?? folded(type);

/** The type choices of the assignment form: the stored code and its label. */
export const ASSIGNMENT_TYPE_OPTIONS: [string, string][] = ASSIGNMENT_TYPES.map((type) => [
  type,
  assignmentTypeLabel(type),
]);

export const typeIcon = (type: unknown): string => TYPE_ICONS[folded(type).toUpperCase()] ?? '📄';

export const sameStatus = (a: unknown, b: string): boolean =>
  folded(a).toUpperCase() === b.toUpperCase();

const DAY_MS = 86_400_000;

/** A time from an ISO text, a date text, or milliseconds (also as digits-only text). */
export function timeOf(value: unknown): number | null {
  if (value === null || value === undefined || value === '') return null;
  const raw = typeof value === 'string' && /^\d+$/.test(value.trim()) ? Number(value) : value;
  if (typeof raw !== 'string' && typeof raw !== 'number') return null;
  const t = new Date(raw).getTime();
  return Number.isFinite(t) ? t : null;
}

/** Days from now to the due time, rounded: the due labels count whole days this way. */
function daysUntil(due: unknown, now: number): number | null {
  const t = timeOf(due);
  return t === null ? null : Math.round((t - now) / DAY_MS);
}

/** "Due in 2d", "Due today", "Due tomorrow", "3d overdue", or "—" with no due date. */
export function dueLabel(due: unknown, now: number): string {
  const days = daysUntil(due, now);
  if (days === null) return '—';
  if (days < 0) return `${Math.abs(days)}d overdue`;
  if (days === 0) return 'Due today';
  if (days === 1) return 'Due tomorrow';
  return `Due in ${days}d`;
}

/** The class view's due label: "Overdue yesterday" for the day before. */
export function classDueLabel(due: unknown, now: number): string {
  return daysUntil(due, now) === -1 ? 'Overdue yesterday' : dueLabel(due, now);
}

const OPENS = new Intl.DateTimeFormat('en-GB', {
  weekday: 'short',
  day: 'numeric',
  month: 'short',
  hour: '2-digit',
  minute: '2-digit',
  hour12: false,
});

export const OPENS_TITLE = 'Students see it from then';

/** "Opens Tue 3 Mar, 08:00" for an opening time still ahead; null otherwise. */
export function opensLabel(opensAt: unknown, now: number): string | null {
  const t = timeOf(opensAt);
  if (t === null || t <= now) return null;
  const parts = Object.fromEntries(OPENS.formatToParts(t).map((p) => [p.type, p.value]));
  return `Opens ${parts.weekday} ${parts.day} ${parts.month}, ${parts.hour}:${parts.minute}`;
}

/** Published, with a due time that has passed. */
export function isOverdue(a: { status?: unknown; dueDate?: unknown }, now: number): boolean {
  const t = timeOf(a.dueDate);
  return sameStatus(a.status, 'PUBLISHED') && t !== null && t < now;
}
