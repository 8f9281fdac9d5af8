import type { App } from '../../appTypes.js';
import type { Json, RecordData, StoredRecord } from '../../records.js';
import { idOf } from '../platform/schoolRecords.js';
import { dateKey, performanceOf } from './weeklyReportWeek.js';
import { homeworkDate } from './homeworkWeek.js';
import { finiteNumber } from '../platform/input.js';

// One student's first half of a term (or a chosen window) as the mid-term generators see it:
// the window's grade records per subject with the CASS components, the class's averages and the
// student's rank, the trend over the window's weekly reports, the previous term's average, the
// homework and the attendance days.

const DAY_MS = 86_400_000;

export interface Window {
  start: string;
  end: string;
}

const mean = (values: number[]) =>
  values.length ? values.reduce((a, b) => a + b, 0) / values.length : null;
const round1 = (v: number) => Math.round(v * 10) / 10;

const inWindow = (value: unknown, w: Window) => {
  const key = dateKey(value);
  return key !== null && key >= w.start && key <= w.end;
};

/** The covered window as the server sends it: one object, or null when neither end is known. */
export function sentPeriodOf(record: RecordData): { startDate: Json; endDate: Json } | null {
  const start = record.midtermPeriodStart ?? null;
  const end = record.midtermPeriodEnd ?? null;
  return start || end ? { startDate: start, endDate: end } : null;
}

/** The first half of the term, or the given window when both ends are dates. */
export function windowOf(term: RecordData, start: unknown, end: unknown): Window | null {
  const from = dateKey(start);
  const to = dateKey(end);
  if (from && to) return from <= to ? { start: from, end: to } : null;
  const termStart = dateKey(term.start ?? term.startDate);
  const termEnd = dateKey(term.end ?? term.endDate);
  if (!termStart || !termEnd || termEnd < termStart) return null;
  const a = Date.parse(`${termStart}T00:00:00Z`);
  const b = Date.parse(`${termEnd}T00:00:00Z`);
  const half = Math.floor((b - a) / DAY_MS / 2);
  return { start: termStart, end: new Date(a + half * DAY_MS).toISOString().slice(0, 10) };
}

/** The school's term that ended last before this one began. */
function previousTerm(app: App, school: string, term: StoredRecord): StoredRecord | null {
  const begins = dateKey(term.data.start ?? term.data.startDate);
  if (!begins) return null;
  const earlier = app.records
    .list('terms', { school })
    .filter((t) => t.id !== term.id && (dateKey(t.data.end ?? t.data.endDate) ?? '9') < begins);
  earlier.sort((x, y) =>
    String(dateKey(y.data.end ?? y.data.endDate)).localeCompare(
      String(dateKey(x.data.end ?? x.data.endDate)),
    ),
  );
  return earlier[0] ?? null;
}

interface Mark {
  student: string;
  subject: string;
  percentage: number;
  cass: string | null;
  date: string | null;
}

function marksOf(app: App, school: string, keep: (g: RecordData) => boolean): Mark[] {
  const out: Mark[] = [];
  for (const { data: g } of app.records.list('grade_records', { school })) {
    const student = idOf(g.student);
    const subject = idOf(g.subject);
    const percentage = finiteNumber(g.percentage);
    if (!student || !subject || percentage === null || !keep(g)) continue;
    out.push({
      student,
      subject,
      percentage,
      cass: idOf(g.cass),
      date: dateKey(g.date ?? g.createdAt),
    });
  }
  return out;
}

const averageBy = (marks: Mark[], student: string, subject: string) =>
  mean(
    marks.filter((m) => m.student === student && m.subject === subject).map((m) => m.percentage),
  );

function trendOf(app: App, school: string, student: string, subject: string, w: Window): string {
  const weeks = app.records
    .list('weekly_reports', { school })
    .map((r) => r.data)
    .filter((r) => idOf(r.student) === student && inWindow(r.weekStart, w))
    .sort((a, b) => String(a.weekStart).localeCompare(String(b.weekStart)))
    .map((r) =>
      (Array.isArray(r.academicProgress) ? r.academicProgress : [])
        .map((e) => (e && typeof e === 'object' ? (e as RecordData) : {}))
        .find((e) => idOf(e.subject ?? e.id) === subject),
    )
    .map((e) => finiteNumber(e?.averageGrade))
    .filter((g): g is number => g !== null);
  if (weeks.length < 2) return 'INSUFFICIENT_DATA';
  const change = weeks[weeks.length - 1] - weeks[0];
  if (change >= 5) return 'IMPROVING';
  if (change <= -5) return 'DECLINING';
  return 'STABLE';
}

function homeworkOf(
  app: App,
  school: string,
  student: string,
  section: string,
  subject: string,
  w: Window,
) {
  let assigned = 0;
  let submitted = 0;
  const scores: number[] = [];
  for (const { data: a } of app.records.list('assignments', { school })) {
    const set = homeworkDate(app, a);
    if (idOf(a.subject) !== subject || idOf(a.class) !== section || !inWindow(set, w)) continue;
    assigned += 1;
    const entry = (list: unknown) =>
      (Array.isArray(list) ? list : []).find(
        (e) => e && typeof e === 'object' && idOf((e as RecordData).student) === student,
      ) as RecordData | undefined;
    const graded = entry(a.gradeEntries);
    if (graded || entry(a.submissions)) submitted += 1;
    const score = finiteNumber(graded?.score);
    const total = finiteNumber(a.totalPoints) ?? 100;
    if (score !== null && total > 0) scores.push((score / total) * 100);
  }
  const average = mean(scores);
  const quality =
    average === null
      ? null
      : average >= 80
        ? 'EXCELLENT'
        : average >= 65
          ? 'GOOD'
          : average >= 50
            ? 'FAIR'
            : 'POOR';
  return {
    totalAssigned: assigned,
    totalSubmitted: submitted,
    averageScore: average === null ? null : round1(average),
    completionRate: assigned ? Math.round((submitted / assigned) * 100) : 0,
    quality,
  };
}

function cassOf(app: App, marks: Mark[]): Json[] {
  const groups = new Map<string, Mark[]>();
  for (const m of marks) if (m.cass) groups.set(m.cass, [...(groups.get(m.cass) ?? []), m]);
  return [...groups].map(([id, list]) => {
    const cass = app.records.get('cass', id)?.data ?? {};
    const dates = list
      .map((m) => m.date)
      .filter((d): d is string => !!d)
      .sort();
    return {
      cass: id,
      name: typeof cass.name === 'string' ? cass.name : null,
      weight: finiteNumber(cass.percentage),
      score: round1(mean(list.map((m) => m.percentage)) ?? 0),
      recordCount: list.length,
      date: dates[dates.length - 1] ?? null,
    };
  });
}

function attendanceOf(app: App, school: string, student: string, w: Window) {
  const days = app.records
    .list('attendance', { school })
    .map((r) => r.data)
    .filter((r) => idOf(r.student) === student && inWindow(r.date, w));
  const count = (...statuses: string[]) =>
    days.filter((d) => statuses.includes(String(d.status))).length;
  const present = count('PRESENT', 'LATE');
  return {
    totalDaysPresent: present,
    totalDaysAbsent: count('ABSENT'),
    totalDaysExcused: count('EXCUSED'),
    totalTardiness: days.filter((d) => d.status === 'LATE' || d.late === true).length,
    totalSchoolDays: days.length,
    attendanceRate: days.length ? Math.round((present / days.length) * 100) : null,
  };
}

const GPA_OF = (average: number) => Math.round((average / 25) * 100) / 100;

/** The generated content of one student's mid-term report. */
export function buildMidTerm(
  app: App,
  school: string,
  student: string,
  section: StoredRecord,
  term: StoredRecord,
  w: Window,
): RecordData {
  const classmates = app.records
    .list('students', { school })
    .filter((s) => idOf(s.data.class) === section.id)
    .map((s) => s.id);
  const inTerm = (g: RecordData) =>
    idOf(g.term) === term.id || (idOf(g.term) === null && inWindow(g.date ?? g.createdAt, w));
  const marks = marksOf(
    app,
    school,
    (g) =>
      classmates.includes(idOf(g.student) ?? '') && inTerm(g) && inWindow(g.date ?? g.createdAt, w),
  );
  const before = previousTerm(app, school, term);
  const earlier = before ? marksOf(app, school, (g) => idOf(g.term) === before.id) : [];
  const subjects = [...new Set(marks.filter((m) => m.student === student).map((m) => m.subject))];
  const academicProgress: Json[] = [];
  const averages: number[] = [];
  for (const subject of subjects) {
    const own = marks.filter((m) => m.student === student && m.subject === subject);
    const average = round1(mean(own.map((m) => m.percentage)) ?? 0);
    averages.push(average);
    const classAverages = classmates
      .map((c) => averageBy(marks, c, subject))
      .filter((a): a is number => a !== null);
    const rank = 1 + classAverages.filter((a) => round1(a) > average).length;
    const previous = averageBy(earlier, student, subject);
    const difference = previous === null ? null : round1(average - previous);
    const performance = performanceOf(average);
    const name = app.records.get('subjects', subject)?.data.name;
    academicProgress.push({
      id: subject,
      subject,
      subjectName: typeof name === 'string' ? name : '',
      cumulativeAverage: average,
      performance,
      trend: trendOf(app, school, student, subject, w),
      manualComment: null,
      autoGeneratedComment: null,
      assessments: {
        totalAssignments: 0,
        totalQuizzes: 0,
        totalTests: own.length,
        averageAssignmentScore: null,
        averageQuizScore: null,
        averageTestScore: average,
      },
      homework: homeworkOf(app, school, student, section.id, subject, w),
      cass: cassOf(app, own),
      classComparison: {
        classAverage: round1(mean(classAverages) ?? average),
        rank,
        classSize: classmates.length,
      },
      comparedToPreviousTerm: {
        previousAverage: previous === null ? null : round1(previous),
        difference,
        direction:
          difference === null
            ? 'NO_PRIOR_DATA'
            : difference > 0
              ? 'IMPROVED'
              : difference < 0
                ? 'DECLINED'
                : 'SAME',
      },
    });
  }
  const attendance = attendanceOf(app, school, student, w);
  const overall = mean(averages);
  return {
    midTermPeriod: { startDate: w.start, endDate: w.end },
    academicProgress,
    overallGpa: overall === null ? null : GPA_OF(overall),
    overallPerformance: performanceOf(overall === null ? null : round1(overall)),
    attendancePercentage: attendance.attendanceRate ?? 0,
    behavioralNotes: { attendance, behavioralPoints: 100, conduct: 'SATISFACTORY', notes: '' },
  };
}
