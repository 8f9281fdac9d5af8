// Formatting of the teachers' view-only pages. A missing value always shows as "—".
import { titleCase } from '@tvh/common/naming/textCase';
import { formatDate } from '@tvh/common/dates/formatDate';

export const MISSING = '—';

const blank = (v: unknown) => v === null || v === undefined || v === '';

/** "Okafor Ada": last name first; "Unknown student" without a name. */
export function studentName(
  student: { firstName?: unknown; lastName?: unknown } | null | undefined,
): string {
  const last = blank(student?.lastName) ? '' : titleCase(String(student!.lastName));
  const first = blank(student?.firstName) ? '' : titleCase(String(student!.firstName));
  const name = `${last} ${first}`.trim();
  return name || 'Unknown student';
}

export function readOnlyDate(value: unknown): string {
  if (blank(value)) return MISSING;
  const date = value instanceof Date ? value : new Date(value as string | number);
  if (Number.isNaN(date.getTime())) return MISSING;
  return formatDate(date);
}

const numeric = (value: unknown): number | null => {
  if (blank(value)) return null;
  const n = Number(value);
  return Number.isFinite(n) ? n : null;
};

export function percent(value: unknown, decimals = 0): string {
  const n = numeric(value);
  return n === null ? MISSING : `${n.toFixed(decimals)}%`;
}

export function decimal(value: unknown, decimals = 1): string {
  const n = numeric(value);
  return n === null ? MISSING : n.toFixed(decimals);
}

/** NEEDS_IMPROVEMENT → "Needs Improvement", actionTaken → "Action Taken". */
export function enumWords(value: unknown): string {
  if (blank(value)) return MISSING;
  return String(value)
    .replace(/_/g, ' ')
    .replace(/([a-z])([A-Z])/g, '$1 $2')
    .split(' ')
    .filter(Boolean)
    .map((w) => w.charAt(0).toUpperCase() + w.slice(1).toLowerCase())
    .join(' ');
}

export type StatusTone = 'green' | 'amber' | 'red' | 'blue' | 'plain';

const TONES: Record<string, StatusTone> = {
  REVIEWED: 'green',
  ACKNOWLEDGED: 'green',
  SENT: 'green',
  PUBLISHED: 'green',
  RESOLVED: 'green',
  PRESENT: 'green',
  OPEN: 'amber',
  LATE: 'amber',
  MODERATE: 'amber',
  ESCALATED: 'red',
  ABSENT: 'red',
  MAJOR: 'red',
  SEVERE: 'red',
  SUBMITTED: 'blue',
  EXCUSED: 'blue',
};

export function statusTone(value: unknown): StatusTone {
  return TONES[String(value ?? '')] ?? 'plain';
}
