// The overview's two documents: the CSV file of the rows shown and the printable report.
import type { CsvColumn } from '@/ui/csv/toCsv';
import { escapeHtml } from '@/ui/printing';
import { titleCase } from '@tvh/common/naming/textCase';

/* eslint-disable @typescript-eslint/no-explicit-any -- store rows are loose JSON */
type Loose = Record<string, any>;

export const CSV_COLUMNS: readonly CsvColumn[] = [
  { key: 'title', label: 'Title' },
  { key: 'type', label: 'Type' },
  { key: 'status', label: 'Status' },
  { key: 'subject', label: 'Subject' },
  { key: 'teacher', label: 'Teacher' },
  { key: 'class', label: 'Class' },
  { key: 'term', label: 'Term' },
  { key: 'dueDate', label: 'Due Date' },
  { key: 'totalPoints', label: 'Total Points' },
  { key: 'submissions', label: 'Submissions' },
  { key: 'graded', label: 'Graded' },
  { key: 'averageScore', label: 'Avg Score (%)' },
];

const two = (n: number) => String(n).padStart(2, '0');

/** "assignments_<YYYY-MM-DD>.csv" for the local day. */
export function csvFileName(now: Date): string {
  return `assignments_${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}.csv`;
}

export const teacherName = (t: Loose | null | undefined): string =>
  [t?.firstName, t?.lastName].filter(Boolean).join(' ');

/** The class name in title case and the section. */
export function classNameOf(c: Loose | null | undefined): string {
  if (!c) return '';
  return [titleCase(c.class?.name ?? ''), c.section].filter(Boolean).join(' ');
}

export function csvRecord(a: Loose): Record<string, unknown> {
  return {
    title: a.title,
    type: a.assignmentType,
    status: a.status,
    subject: a.subject?.name ?? '',
    teacher: teacherName(a.teacher),
    class: classNameOf(a.class),
    term: a.term?.name ?? '',
    dueDate: typeof a.dueDate === 'string' ? a.dueDate.slice(0, 10) : '',
    totalPoints: a.totalPoints,
    submissions: a.submissionCount ?? 0,
    graded: a.gradedCount ?? 0,
    averageScore: a.averageScore,
  };
}

const DAY_LONG = new Intl.DateTimeFormat('en-GB', {
  day: 'numeric',
  month: 'long',
  year: 'numeric',
});

const MISSING = '—';
const shown = (v: unknown) =>
  v === null || v === undefined || v === '' ? MISSING : escapeHtml(String(v));

export interface ReportRow {
  title: unknown;
  type: unknown;
  status: unknown;
  subject: unknown;
  teacher: unknown;
  class: unknown;
  due: unknown;
  points: unknown;
  submitted: unknown;
  average: unknown;
}

const STYLE = `
@page { margin: 32px 40px 80px; }
body { font-family: Georgia, serif; font-size: 12px; color: #0f172a; margin: 0; }
h1 { font-size: 18px; margin: 0 0 4px; }
h2 { font-size: 12px; color: #64748b; font-weight: normal; margin: 0 0 16px; }
table { width: 100%; border-collapse: collapse; }
th { text-transform: uppercase; font-size: 11px; background: #f1f5f9; text-align: left; padding: 6px; }
td { padding: 6px; border-bottom: 1px solid #e2e8f0; }
footer { position: fixed; bottom: 0; left: 0; right: 0; display: flex; justify-content: space-between;
  font-size: 10px; color: #64748b; border-top: 1px solid #e2e8f0; padding-top: 6px; }
`;

const HEADS = [
  'Title',
  'Type',
  'Status',
  'Subject',
  'Teacher',
  'Class',
  'Due',
  'Pts',
  'Submitted',
  'Avg',
];

/** The report's whole page; every value is written as text. */
export function assignmentsReportHtml(
  schoolName: string | null | undefined,
  rows: readonly ReportRow[],
  now: Date,
): string {
  const school = escapeHtml(schoolName || 'School');
  const body = rows
    .map(
      (r) =>
        `<tr>${[
          r.title,
          r.type,
          r.status,
          r.subject,
          r.teacher,
          r.class,
          r.due,
          r.points,
          r.submitted,
          r.average,
        ]
          .map((v) => `<td>${shown(v)}</td>`)
          .join('')}</tr>`,
    )
    .join('');
  return `<!doctype html><html><head><meta charset="utf-8"><title>Assignments Report — ${school}</title><style>${STYLE}</style></head><body>
<h1>${school} — Assignments Report</h1>
<h2>Generated ${escapeHtml(DAY_LONG.format(now))}</h2>
<table><thead><tr>${HEADS.map((h) => `<th>${h}</th>`).join('')}</tr></thead><tbody>${body}</tbody></table>
<footer><span>${school}</span><span>Powered by tarvenHall</span></footer>
</body></html>`;
}
