// One student's grade records as the grades table shows, filters, sorts and exports them.
import { gradeLetterFor, type GradeScale } from '@tvh/common/grades/gradeScale';
import { roundTo } from '../progress/progressTrend';
import { idOf, numberOf, textOf, timeOf, type Row } from '../progress/seriesTypes';

export type ReviewStatus = 'APPROVED' | 'PENDING' | 'EDITED';

export const REVIEW_LABELS: Record<ReviewStatus, string> = {
  APPROVED: 'Approved',
  PENDING: 'Needs review',
  EDITED: 'Edited',
};

export interface GradeTableRow {
  id: string;
  when: number | null;
  subject: string;
  assessment: string;
  weight: number | null;
  paper: string;
  sessionId: string;
  sessionYear: string;
  termId: string;
  termName: string;
  termStart: number | null;
  percentage: number | null;
  outOf: number | null;
  score: number | null;
  grade: string;
  questions: number | null;
  attempts: number | null;
  review: ReviewStatus;
  aiUsed: boolean;
  regradedAt: number | null;
  comment: string;
}

export interface GradeLookups {
  cass: ReadonlyMap<string, Row>;
  terms: ReadonlyMap<string, Row>;
  sessions: ReadonlyMap<string, Row>;
}

/** "MID_TERM test" → "Mid term test". */
function sentence(text: string): string {
  const words = text.replace(/_/g, ' ').toLowerCase();
  return words.charAt(0).toUpperCase() + words.slice(1);
}

const isAssignment = (raw: Row) => textOf(raw.type).toLowerCase() === 'assignment';

function assessmentOf(raw: Row, component: Row | undefined): string {
  if (textOf(component?.name)) return textOf(component!.name);
  if (textOf(raw.type)) return sentence(textOf(raw.type));
  if (textOf(raw.questionId) || idOf(raw.question)) return 'Exam';
  return '—';
}

export function toGradeTableRow(raw: Row, lookups: GradeLookups, scale: GradeScale): GradeTableRow {
  const component = lookups.cass.get(textOf(raw.cassId) || idOf(raw.cass));
  const termId = textOf(raw.termId) || idOf(raw.term);
  const term = lookups.terms.get(termId);
  const sessionId = idOf(term?.sessionId ?? term?.session);
  const session = lookups.sessions.get(sessionId);
  const question = (raw.question ?? null) as Row | null;
  const rawPercentage = numberOf(raw.percentage);
  const percentage = rawPercentage === null ? null : roundTo(rawPercentage, 1);
  const assignment = isAssignment(raw);
  const outOf = assignment ? null : (numberOf(question?.totalPoints) ?? numberOf(raw.totalPoints));
  const score = assignment
    ? numberOf(raw.totalPoints)
    : rawPercentage !== null && outOf !== null
      ? roundTo((rawPercentage / 100) * outOf, 1)
      : null;
  const review = textOf(raw.reviewStatus) as ReviewStatus;
  return {
    id: textOf(raw.id),
    when: timeOf(raw.createdAt) ?? timeOf(raw.updatedAt),
    subject: textOf((raw.subject as Row | null)?.name) || '—',
    assessment: assessmentOf(raw, component),
    weight: numberOf(component?.percentage),
    paper: textOf(question?.paper) ? sentence(textOf(question!.paper)) : '',
    sessionId,
    sessionYear: textOf(session?.year),
    termId,
    termName: textOf(term?.name),
    termStart: timeOf(term?.start),
    percentage,
    outOf,
    score,
    // The letter follows the percentage as shown, so "59.5%" never sits beside a "C".
    grade: gradeLetterFor(percentage ?? undefined, scale),
    questions: numberOf(raw.totalQuestions),
    attempts: numberOf(raw.attempts),
    review: review in REVIEW_LABELS ? review : 'APPROVED',
    aiUsed: raw.aiUsed === true || raw.aiUsed === 1,
    regradedAt: timeOf(raw.regradedAt),
    comment: textOf(raw.comment),
  };
}

export interface GradeFilters {
  search: string;
  session: string;
  term: string;
  subject: string;
  assessment: string;
  review: string;
  grade: string;
  /** Day keys (YYYY-MM-DD), whole days in local time. */
  from: string;
  to: string;
}

export const NO_FILTERS: GradeFilters = {
  search: '',
  session: '',
  term: '',
  subject: '',
  assessment: '',
  review: '',
  grade: '',
  from: '',
  to: '',
};

export const anyFilter = (f: GradeFilters) => Object.values(f).some((v) => v !== '');

function localDayStart(key: string): number | null {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(key);
  return m ? new Date(Number(m[1]), Number(m[2]) - 1, Number(m[3])).getTime() : null;
}

export function filterGradeRows(rows: readonly GradeTableRow[], f: GradeFilters) {
  const needle = f.search.trim().toLowerCase();
  const from = localDayStart(f.from);
  const toStart = localDayStart(f.to);
  const to = toStart === null ? null : new Date(toStart).setDate(new Date(toStart).getDate() + 1);
  return rows.filter((r) => {
    if (needle) {
      const hay = [r.subject, r.assessment, r.paper, r.termName, r.sessionYear, r.comment];
      if (!hay.some((h) => h.toLowerCase().includes(needle))) return false;
    }
    if (f.session && r.sessionId !== f.session) return false;
    if (f.term && r.termId !== f.term) return false;
    if (f.subject && r.subject !== f.subject) return false;
    if (f.assessment && r.assessment !== f.assessment) return false;
    if (f.review && r.review !== f.review) return false;
    if (f.grade && r.grade !== f.grade) return false;
    if (from !== null && (r.when === null || r.when < from)) return false;
    if (to !== null && (r.when === null || r.when >= to)) return false;
    return true;
  });
}

export type SortKey =
  | 'date'
  | 'subject'
  | 'assessment'
  | 'sessionTerm'
  | 'score'
  | 'percentage'
  | 'grade'
  | 'questions'
  | 'attempts'
  | 'review'
  | 'comment';

export interface GradeSort {
  key: SortKey;
  descending: boolean;
}

export const DEFAULT_SORT: GradeSort = { key: 'date', descending: true };

/** A click on a header: the same column turns round; a new one starts ascending (Date descending). */
export function nextSort(current: GradeSort, key: SortKey): GradeSort {
  if (current.key === key) return { key, descending: !current.descending };
  return { key, descending: key === 'date' };
}

const num = (v: number | null) => v ?? -1;
const text = (a: string, b: string) => a.localeCompare(b);

function compareBy(key: SortKey, a: GradeTableRow, b: GradeTableRow): number {
  switch (key) {
    case 'date':
      return num(a.when) - num(b.when);
    case 'subject':
      return text(a.subject, b.subject);
    case 'assessment':
      return text(a.assessment, b.assessment);
    case 'sessionTerm':
      return (
        num(numberOf(a.sessionYear)) - num(numberOf(b.sessionYear)) ||
        num(a.termStart) - num(b.termStart) ||
        text(a.termName, b.termName)
      );
    case 'score':
      return num(a.score) - num(b.score);
    case 'percentage':
    case 'grade':
      return num(a.percentage) - num(b.percentage);
    case 'questions':
      return num(a.questions) - num(b.questions);
    case 'attempts':
      return num(a.attempts) - num(b.attempts);
    case 'review':
      return text(REVIEW_LABELS[a.review], REVIEW_LABELS[b.review]);
    case 'comment':
      return text(a.comment, b.comment);
  }
}

export function sortGradeRows(rows: readonly GradeTableRow[], sort: GradeSort) {
  const sign = sort.descending ? -1 : 1;
  return [...rows].sort((a, b) => sign * compareBy(sort.key, a, b) || num(b.when) - num(a.when));
}

export function gradeFigures(rows: readonly GradeTableRow[]) {
  const values = rows.map((r) => r.percentage).filter((v): v is number => v !== null);
  if (!values.length) return { average: null, highest: null, lowest: null };
  return {
    average: roundTo(values.reduce((a, b) => a + b, 0) / values.length, 1),
    highest: Math.max(...values),
    lowest: Math.min(...values),
  };
}

export const GRADE_CSV_FILE = 'student-grades.csv';

export const GRADE_CSV_COLUMNS = [
  'Date',
  'Subject',
  'Assessment',
  'Paper',
  'Session',
  'Term',
  'Score',
  'Out of',
  'Percentage',
  'Grade',
  'Questions',
  'Attempts',
  'Review',
  'AI marked',
  'Comment',
].map((label) => ({ key: label, label }));

const dayKey = (t: number | null) => {
  if (t === null) return '';
  const d = new Date(t);
  const two = (n: number) => String(n).padStart(2, '0');
  return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}`;
};

export function gradeCsvRecord(r: GradeTableRow): Record<string, unknown> {
  return {
    Date: dayKey(r.when),
    Subject: r.subject,
    Assessment: r.assessment,
    Paper: r.paper,
    Session: r.sessionYear,
    Term: r.termName,
    Score: r.score,
    'Out of': r.outOf,
    Percentage: r.percentage,
    Grade: r.grade,
    Questions: r.questions,
    Attempts: r.attempts,
    Review: REVIEW_LABELS[r.review],
    'AI marked': r.aiUsed ? 'Yes' : 'No',
    Comment: r.comment,
  };
}
