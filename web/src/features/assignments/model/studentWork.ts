// One student's standing on each assignment of their class, for the student page's tab.
import { timeOf } from './assignmentLabels';
import { workOf } from './submissionSummary';

/* eslint-disable @typescript-eslint/no-explicit-any -- store rows are loose JSON */
type Loose = Record<string, any>;

export interface WorkChip {
  label: string;
  /** The read-only kit's status tone. */
  tone: string;
}

export function submissionChip(a: Loose, studentId: string, now: number): WorkChip {
  const { submission, entry } = workOf(a, studentId);
  if (entry) return { label: 'Graded', tone: 'REVIEWED' };
  if (submission && String(submission.status ?? '').toLowerCase() !== 'pending')
    return { label: submission.isLate ? 'Submitted late' : 'Submitted', tone: 'SUBMITTED' };
  const due = timeOf(a.dueDate);
  if (due !== null && due < now) return { label: 'Overdue', tone: 'ABSENT' };
  return { label: 'Not submitted', tone: '' };
}

/** "8 / 10 (80%)" for a graded student, else "—". */
export function scoreText(a: Loose, studentId: string): string {
  const { entry } = workOf(a, studentId);
  if (!entry) return '—';
  const score = Number(entry.score);
  const max = Number(entry.maxScore) || Number(a.totalPoints) || 100;
  if (!Number.isFinite(score)) return '—';
  const given = Number(entry.percentage);
  const percent = entry.percentage != null && Number.isFinite(given) ? given : (score / max) * 100;
  return `${score} / ${max} (${Math.round(percent)}%)`;
}

/** "SHORT_ANSWER" → "Short Answer", "fileUpload" → "File Upload". */
export function typeWords(type: unknown): string {
  return String(type ?? '')
    .replace(/_/g, ' ')
    .replace(/([a-z])([A-Z])/g, '$1 $2')
    .split(/\s+/)
    .filter(Boolean)
    .map((w) => w[0].toUpperCase() + w.slice(1).toLowerCase())
    .join(' ');
}
