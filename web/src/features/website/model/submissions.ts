// How a visitor's application or message is shown in the inbox.
import { formatDate } from '@tvh/common/dates/formatDate';
import type { KitBadgeTone } from '@/ui/kit';

export interface SiteSubmission {
  id: string;
  type: 'ADMISSION' | 'CONTACT';
  name: string | null;
  email: string | null;
  phone: string | null;
  subject: string | null;
  message: string | null;
  childFirstName: string | null;
  childLastName: string | null;
  childDob: string | null;
  childSex: string | null;
  classSought: string | null;
  previousSchool: string | null;
  status: string;
  staffNote: string | null;
  createdAt: string;
}

export type SubmissionStatus = 'NEW' | 'CONTACTED' | 'ADMITTED' | 'DECLINED' | 'ARCHIVED';

export const SUBMISSION_STATUSES: ReadonlyArray<readonly [SubmissionStatus, string, KitBadgeTone]> =
  [
    ['NEW', 'New', 'warn'],
    ['CONTACTED', 'Contacted', 'ok'],
    ['ADMITTED', 'Admitted', 'ok'],
    ['DECLINED', 'Declined', 'muted'],
    ['ARCHIVED', 'Archived', 'muted'],
  ];

export const isSubmissionStatus = (v: string): v is SubmissionStatus =>
  SUBMISSION_STATUSES.some(([value]) => value === v);

export function statusLabel(status: string): [string, KitBadgeTone] {
  const found = SUBMISSION_STATUSES.find(([value]) => value === status);
  return found ? [found[1], found[2]] : [status, 'muted'];
}

export function submissionTitle(s: SiteSubmission): string {
  if (s.type === 'ADMISSION')
    return `Application: ${[s.childFirstName, s.childLastName].filter(Boolean).join(' ')}`;
  return s.subject || 'Message';
}

/** "For JSS 1 · born … · female · from …": each part only when given. */
export function applicationLine(s: SiteSubmission): string {
  let line = `For ${s.classSought ?? ''}`;
  if (s.childDob) line += ` · born ${formatDate(s.childDob)}`;
  if (s.childSex) line += ` · ${s.childSex}`;
  if (s.previousSchool) line += ` · from ${s.previousSchool}`;
  return line;
}
