import type { KitBadgeTone } from '../kit';

export interface Finding {
  key: string;
  code?: string | null;
  severity: string;
  title: string;
  detail?: string | null;
  questionId?: string | null;
  studentId?: string | null;
  subjectId?: string | null;
  checked?: boolean | null;
  checkedByName?: string | null;
  checkedAt?: string | null;
  checkNote?: string | null;
}

export interface PaperItem {
  questionId: string;
  number: number;
  type?: string | null;
  text?: string | null;
  points?: number | null;
  answered?: number | null;
  facility?: number | null;
  discrimination?: number | null;
  options?: Array<{ text: string; count: number; isKey: boolean }> | null;
}

export interface PaperTopic {
  topicId: string;
  title: string;
  planned: boolean;
  marks: number;
  questions?: number[] | null;
}

export interface PaperReport {
  paperId: string;
  label: string;
  status?: string | null;
  blocking: number;
  warnings: number;
  advice: number;
  findings: Finding[];
  candidates: number;
  items: PaperItem[];
  topics: PaperTopic[];
  hasScheme?: boolean;
  note?: string | null;
  overrideNote?: string | null;
}

export interface PaperSummary {
  paperId: string;
  label: string;
  status?: string | null;
  blocking: number;
  warnings: number;
  advice: number;
}

const SEVERITIES: Record<string, { label: string; tone: KitBadgeTone }> = {
  BLOCKING: { label: 'Needs a reason', tone: 'bad' },
  WARNING: { label: 'Check', tone: 'warn' },
  ADVICE: { label: 'Advice', tone: 'muted' },
};

export const severityBadge = (severity: string) =>
  SEVERITIES[severity] ?? { label: severity, tone: 'muted' as const };

/** "21 Mar 2026, 09:30": when a colleague checked a finding. */
export function checkTime(iso: string | null | undefined): string {
  if (!iso) return '';
  const at = new Date(iso);
  if (Number.isNaN(at.getTime())) return '';
  return at.toLocaleString('en-GB', { dateStyle: 'medium', timeStyle: 'short' });
}

/** "Checked by Musa Bello 21 Mar 2026, 09:30: key reprinted". */
export function checkedLine(f: Finding): string {
  const who = f.checkedByName || 'someone';
  const note = f.checkNote ? `: ${f.checkNote}` : '';
  return `Checked by ${who} ${checkTime(f.checkedAt)}${note}`;
}
