import type { App } from '../../appTypes.js';
import type { Json, RecordData, StoredRecord } from '../../records.js';
import { subjectTermTotals, termTotalsOf } from '@tvh/common/grades/termFigure';
import { gradeLetterFor } from '@tvh/common/grades/gradeScale';
import { idOf } from '../platform/schoolRecords.js';
import { dateKey, performanceOf } from './weeklyReportWeek.js';
// Stored values only (rawText), trimmed when they were written.
import { finiteNumber, rawText } from '../platform/input.js';

// One class's term as the terminal generators and the publishing checks see it: the term's CASS
// components, each classmate's grades per subject under the school's CASS rules, the subject
// totals, class averages, positions and statistics, attendance over the window, and which
// components are still without a usable score.

const PASS_MARK = 50;

const mean = (values: number[]) =>
  values.length ? values.reduce((a, b) => a + b, 0) / values.length : null;
const round1 = (v: number) => Math.round(v * 10) / 10;

export interface TermWindow {
  start: string;
  end: string;
}

/** The whole term, or the given window when both ends are dates. */
export function termWindowOf(term: RecordData, start: unknown, end: unknown): TermWindow | null {
  const from = dateKey(start);
  const to = dateKey(end);
  if (from && to) return from <= to ? { start: from, end: to } : null;
  const termStart = dateKey(term.start ?? term.startDate);
  const termEnd = dateKey(term.end ?? term.endDate);
  if (!termStart || !termEnd || termEnd < termStart) return null;
  return { start: termStart, end: termEnd };
}

/** The term's score components: those naming the term, and those the term lists. */
export function termComponents(app: App, school: string, term: StoredRecord): StoredRecord[] {
  const listed = new Set(
    (Array.isArray(term.data.cass) ? term.data.cass : []).map(idOf).filter(Boolean),
  );
  return app.records
    .list('cass', { school })
    .filter((c) => !c.deleted && (idOf(c.data.term) === term.id || listed.has(c.id)));
}

/** A score a teacher has finished with: a review still open leaves it not yet entered. */
const settled = (g: RecordData) =>
  g.reviewStatus === undefined || g.reviewStatus === null || g.reviewStatus === 'APPROVED';

export function classmatesOf(app: App, school: string, section: string): StoredRecord[] {
  return app.records
    .list('students', { school })
    .filter((s) => !s.deleted && idOf(s.data.class) === section);
}

/** The term's CASS grade records of the given students. */
function cassGradesOf(app: App, school: string, term: string, students: Set<string>) {
  return app.records
    .list('grade_records', { school })
    .filter(
      (g) =>
        !g.deleted &&
        idOf(g.data.cass) !== null &&
        idOf(g.data.term) === term &&
        students.has(idOf(g.data.student) ?? ''),
    );
}

export interface NotEnteredItem {
  subjectName: string;
  cassName: string;
  pending: boolean;
}

/**
 * The class's subjects this term (those any classmate has a CASS score in), each paired with
 * the term's components, where the student has no settled score.
 */
export function notEnteredFor(app: App, school: string, report: RecordData): NotEnteredItem[] {
  const student = idOf(report.student);
  const section = idOf(report.class);
  const termId = idOf(report.term);
  const term = termId ? app.records.get('terms', termId) : null;
  if (!student || !term || term.deleted) return [];
  const classmates = new Set(section ? classmatesOf(app, school, section).map((s) => s.id) : []);
  classmates.add(student);
  const grades = cassGradesOf(app, school, term.id, classmates);
  const subjects = [...new Set(grades.map((g) => idOf(g.data.subject) ?? ''))].filter(Boolean);
  const components = termComponents(app, school, term);
  const items: NotEnteredItem[] = [];
  for (const subject of subjects) {
    const subjectName = rawText(app.records.get('subjects', subject)?.data.name) || 'Subject';
    for (const c of components) {
      const own = grades.find(
        (g) =>
          idOf(g.data.student) === student &&
          idOf(g.data.subject) === subject &&
          idOf(g.data.cass) === c.id,
      );
      if (own && settled(own.data)) continue;
      items.push({ subjectName, cassName: rawText(c.data.name) || 'Score', pending: !!own });
    }
  }
  return items.sort(
    (a, b) => a.subjectName.localeCompare(b.subjectName) || a.cassName.localeCompare(b.cassName),
  );
}

interface SubjectTotal {
  subject: string;
  total: number;
}

/**
 * Each student's subject totals (settled scores only), worked out as the report card works
 * them out, so the stored averages, positions and class figures are the card's.
 */
function totalsOf(
  app: App,
  school: string,
  term: StoredRecord,
  students: string[],
  rules: unknown,
): Map<string, SubjectTotal[]> {
  const grades = cassGradesOf(app, school, term.id, new Set(students)).filter((g) =>
    settled(g.data),
  );
  const components = termComponents(app, school, term).map((c) => ({ id: c.id, ...c.data }));
  const byStudent = new Map<string, RecordData[]>(students.map((s) => [s, []]));
  for (const g of grades)
    byStudent
      .get(idOf(g.data.student) ?? '')
      ?.push({ ...g.data, subject: idOf(g.data.subject), cass: { id: idOf(g.data.cass) } });
  const out = new Map<string, SubjectTotal[]>();
  for (const [student, own] of byStudent)
    out.set(
      student,
      subjectTermTotals(own, components, rules)
        .filter((t) => t.id !== '')
        .map((t) => ({ subject: t.id, total: t.total })),
    );
  return out;
}

/** The school's term that ended last before this one began. */
function previousTerm(app: App, school: string, term: StoredRecord): StoredRecord | null {
  const begins = dateKey(term.data.start ?? term.data.startDate);
  if (!begins) return null;
  const endOf = (t: StoredRecord) => dateKey(t.data.end ?? t.data.endDate) ?? '';
  const earlier = app.records
    .list('terms', { school })
    .filter((t) => !t.deleted && t.id !== term.id && endOf(t) !== '' && endOf(t) < begins)
    .sort((x, y) => endOf(y).localeCompare(endOf(x)));
  return earlier[0] ?? null;
}

function attendanceOf(app: App, school: string, student: string, w: TermWindow) {
  const days = app.records
    .list('attendance', { school })
    .map((r) => r.data)
    .filter((r) => {
      const key = dateKey(r.date);
      return idOf(r.student) === student && key !== null && key >= w.start && key <= w.end;
    });
  const present = days.filter((d) => d.status === 'PRESENT' || d.status === 'LATE').length;
  const absent = days.filter((d) => d.status === 'ABSENT').length;
  return {
    attendance: days.length,
    daysPresent: present,
    daysAbsent: absent,
    totalDays: days.length,
  };
}

/** The card's percentage; null without a subject to place the student on. */
const overallOf = (totals: SubjectTotal[] | undefined) =>
  totals?.length ? termTotalsOf(totals.map((t) => t.total)).percentage : null;

function directionOf(difference: number | null) {
  if (difference === null) return 'NO_PRIOR_DATA';
  if (difference > 0) return 'IMPROVED';
  if (difference < 0) return 'DECLINED';
  return 'SAME';
}

const trendOf = (difference: number | null) =>
  difference === null
    ? 'INSUFFICIENT_DATA'
    : difference >= 5
      ? 'IMPROVING'
      : difference <= -5
        ? 'DECLINING'
        : 'STABLE';

/** The generated content of one student's terminal report. */
export function buildTerminal(
  app: App,
  school: string,
  student: string,
  section: StoredRecord,
  term: StoredRecord,
  w: TermWindow,
): RecordData {
  const schoolData = app.records.get('schools', school)?.data ?? {};
  const rules = schoolData.cassScoreRules;
  const scale = (schoolData.reportPreferences as RecordData | undefined)?.gradeSystem;
  const classmates = classmatesOf(app, school, section.id).map((s) => s.id);
  if (!classmates.includes(student)) classmates.push(student);
  const totals = totalsOf(app, school, term, classmates, rules);
  const before = previousTerm(app, school, term);
  const earlier = before ? totalsOf(app, school, before, [student], rules).get(student) : [];

  const own = totals.get(student) ?? [];
  const academicProgress: Json[] = [];
  let above = 0;
  let below = 0;
  for (const { subject, total } of own) {
    const average = round1(total);
    const classTotals = classmates
      .map((c) => totals.get(c)?.find((t) => t.subject === subject)?.total)
      .filter((t): t is number => t !== undefined);
    const classAverage = round1(mean(classTotals) ?? average);
    if (average > classAverage) above += 1;
    if (average < classAverage) below += 1;
    const previous = earlier?.find((t) => t.subject === subject)?.total ?? null;
    const difference = previous === null ? null : round1(average - previous);
    academicProgress.push({
      subject,
      subjectName: rawText(app.records.get('subjects', subject)?.data.name),
      cumulativeAverage: average,
      grade: gradeLetterFor(average, scale) || null,
      performance: performanceOf(average),
      trend: trendOf(difference),
      teacherComment: null,
      classComparison: {
        classAverage,
        rank: 1 + classTotals.filter((t) => round1(t) > average).length,
        classSize: classmates.length,
      },
      comparedToPreviousTerm: {
        previousAverage: previous === null ? null : round1(previous),
        difference,
        direction: directionOf(difference),
      },
    });
  }
  academicProgress.sort((a, b) =>
    rawText((a as RecordData).subjectName).localeCompare(rawText((b as RecordData).subjectName)),
  );

  const overall = overallOf(own);
  const overalls = classmates
    .map((c) => overallOf(totals.get(c)))
    .filter((o): o is number => o !== null);
  const previousOverall = overallOf(earlier ?? []);
  const overallDifference =
    overall === null || previousOverall === null ? null : overall - previousOverall;
  return {
    overallAverage: overall === null ? null : round1(overall),
    // Unranked until the student has a score: nobody is placed ahead of the class on nothing.
    position:
      overall === null ? null : 1 + overalls.filter((o) => round1(o) > round1(overall)).length,
    academicProgress,
    stats: {
      classAverage: overalls.length ? round1(mean(overalls) ?? 0) : null,
      highestScoreInClass: overalls.length ? round1(Math.max(...overalls)) : null,
      lowestScoreInClass: overalls.length ? round1(Math.min(...overalls)) : null,
      passRate: overalls.length
        ? Math.round((overalls.filter((o) => o >= PASS_MARK).length / overalls.length) * 100)
        : null,
      subjectsAboveClassAverage: above,
      subjectsBelowClassAverage: below,
      overallTrend: trendOf(overallDifference === null ? null : round1(overallDifference)),
    },
    attendance: attendanceOf(app, school, student, w),
    remarks: { academicSummary: null, behavioralNote: null },
  };
}

/** The term's disciplinary records of the student, newest first. */
export function disciplinaryRecordIds(
  app: App,
  school: string,
  student: string | null,
  term: string | null,
): string[] {
  if (!student || !term) return [];
  return app.records
    .list('disciplinary_records', { school })
    .filter((r) => !r.deleted && idOf(r.data.student) === student && idOf(r.data.term) === term)
    .sort((a, b) => String(b.data.date ?? '').localeCompare(String(a.data.date ?? '')))
    .map((r) => r.id);
}

/** The CASS grade records behind the report: the student's, for its term. */
export function reportGradeIds(
  app: App,
  school: string,
  student: string | null,
  term: string | null,
): string[] {
  if (!student || !term) return [];
  return cassGradesOf(app, school, term, new Set([student])).map((g) => g.id);
}

/** The report's window label, for a PDF line. */
export const percentText = (v: unknown) => {
  const n = finiteNumber(v);
  return n === null ? '—' : `${round1(n)}%`;
};
