import type { App } from '../../appTypes.js';
import type { Json, RecordData } from '../../records.js';
import { idOf } from '../platform/schoolRecords.js';
import { finiteNumber } from '../platform/input.js';
import { homeworkDate } from './homeworkWeek.js';

// One student's school week as the generators see it: attendance, the week's grade records and
// the homework set for the week, turned into a report's content.

const DAY_MS = 86_400_000;
const SCHOOL_DAYS = 5;

/** The date key of a date-like value (the first 10 characters of an ISO text), or null. */
export function dateKey(value: unknown): string | null {
  if (typeof value !== 'string' || value.length < 10) return null;
  const key = value.slice(0, 10);
  return /^\d{4}-\d{2}-\d{2}$/.test(key) && Number.isFinite(Date.parse(key)) ? key : null;
}

export interface Week {
  monday: string;
  friday: string;
  /** The day after the Friday: the first key not in the week. */
  end: string;
}

const keyOfTime = (ms: number) => new Date(ms).toISOString().slice(0, 10);

/** The Monday-to-Friday week holding the date key. */
export function weekOf(key: string): Week {
  const t = Date.parse(`${key}T00:00:00.000Z`);
  const dayIndex = (new Date(t).getUTCDay() + 6) % 7;
  const monday = t - dayIndex * DAY_MS;
  return {
    monday: keyOfTime(monday),
    friday: keyOfTime(monday + 4 * DAY_MS),
    end: keyOfTime(monday + 5 * DAY_MS),
  };
}

const inWeek = (value: unknown, week: Week) => {
  const key = dateKey(value);
  return key !== null && key >= week.monday && key < week.end;
};

const mean = (values: number[]) =>
  values.length ? values.reduce((a, b) => a + b, 0) / values.length : null;

const round1 = (v: number) => Math.round(v * 10) / 10;

export function performanceOf(grade: number | null): string | null {
  if (grade === null) return null;
  if (grade >= 80) return 'EXCELLENT';
  if (grade >= 70) return 'GOOD';
  if (grade >= 50) return 'SATISFACTORY';
  if (grade >= 40) return 'NEEDS_IMPROVEMENT';
  return 'UNSATISFACTORY';
}

const COMMENTS: Record<string, string> = {
  EXCELLENT: 'Excellent work this week.',
  GOOD: 'Good progress this week.',
  SATISFACTORY: 'Satisfactory work this week.',
  NEEDS_IMPROVEMENT: 'Needs more effort in this subject.',
  UNSATISFACTORY: 'Struggled this week; extra support is advised.',
};

function attendanceOf(app: App, school: string, student: string, week: Week) {
  const days = app.records
    .list('attendance', { school })
    .map((r) => r.data)
    .filter((r) => idOf(r.student) === student && inWeek(r.date, week));
  const count = (...statuses: string[]) =>
    days.filter((d) => statuses.includes(String(d.status))).length;
  return {
    daysPresent: count('PRESENT', 'LATE'),
    daysAbsent: count('ABSENT'),
    daysExcused: count('EXCUSED'),
    tardiness: days.filter((d) => d.status === 'LATE' || d.late === true).length,
    totalSchoolDays: SCHOOL_DAYS,
  };
}

interface SubjectWeek {
  grades: number[];
  assessments: Json[];
  assigned: number;
  submitted: number;
  scores: number[];
}

function entryFor(list: unknown, student: string): RecordData | null {
  if (!Array.isArray(list)) return null;
  const found = list.find(
    (e) => e && typeof e === 'object' && idOf((e as RecordData).student) === student,
  );
  return (found as RecordData | undefined) ?? null;
}

function subjectsOf(app: App, school: string, student: string, section: string, week: Week) {
  const subjects = new Map<string, SubjectWeek>();
  const of = (subject: string) => {
    let s = subjects.get(subject);
    if (!s)
      subjects.set(
        subject,
        (s = { grades: [], assessments: [], assigned: 0, submitted: 0, scores: [] }),
      );
    return s;
  };
  for (const { data: g } of app.records.list('grade_records', { school })) {
    const subject = idOf(g.subject);
    const percentage = finiteNumber(g.percentage);
    if (!subject || idOf(g.student) !== student || percentage === null) continue;
    const when = g.date ?? g.createdAt;
    if (!inWeek(when, week)) continue;
    of(subject).grades.push(percentage);
    of(subject).assessments.push({
      type: typeof g.type === 'string' ? g.type : 'ASSESSMENT',
      score: finiteNumber(g.totalPoints),
      percentage,
      date: dateKey(when),
    });
  }
  for (const { data: a } of app.records.list('assignments', { school })) {
    const subject = idOf(a.subject);
    if (!subject || idOf(a.class) !== section || !inWeek(homeworkDate(app, a), week)) continue;
    const s = of(subject);
    s.assigned += 1;
    const graded = entryFor(a.gradeEntries, student);
    if (graded || entryFor(a.submissions, student)) s.submitted += 1;
    const score = finiteNumber(graded?.score);
    const total = finiteNumber(a.totalPoints) ?? 100;
    if (score !== null && total > 0) s.scores.push((score / total) * 100);
  }
  return subjects;
}

function subjectName(app: App, id: string): string {
  const name = app.records.get('subjects', id)?.data.name;
  return typeof name === 'string' ? name : '';
}

function qualityOf(assigned: number, submitted: number, average: number | null): string {
  if (assigned === 0) return 'NO_HOMEWORK';
  if (submitted === 0) return 'NOT_SUBMITTED';
  if (average === null) return 'SATISFACTORY';
  if (average >= 80) return 'EXCELLENT';
  if (average >= 70) return 'GOOD';
  if (average >= 50) return 'SATISFACTORY';
  if (average >= 40) return 'FAIR';
  return 'POOR';
}

/** The generated content of one student's report for the week. */
export function buildWeek(
  app: App,
  school: string,
  student: string,
  section: string,
  week: Week,
): RecordData {
  const attendance = attendanceOf(app, school, student, week);
  const academicProgress: Json[] = [];
  const averages: number[] = [];
  for (const [subject, s] of subjectsOf(app, school, student, section, week)) {
    const grade = mean(s.grades);
    const average = grade === null ? null : round1(grade);
    if (average !== null) averages.push(average);
    const performance = performanceOf(average);
    const homeworkAverage = mean(s.scores);
    academicProgress.push({
      id: subject,
      subject,
      subjectName: subjectName(app, subject),
      averageGrade: average,
      performance,
      autoGeneratedComment: performance ? COMMENTS[performance] : null,
      manualComment: null,
      homework: {
        totalAssigned: s.assigned,
        totalSubmitted: s.submitted,
        averageScore: homeworkAverage === null ? null : round1(homeworkAverage),
        completionRate: s.assigned ? Math.round((s.submitted / s.assigned) * 100) : 0,
        quality: qualityOf(s.assigned, s.submitted, homeworkAverage),
      },
      assessments: s.assessments,
    });
  }
  const overall = mean(averages);
  return {
    attendancePercentage: Math.round((attendance.daysPresent / SCHOOL_DAYS) * 100),
    overallPerformance: performanceOf(overall === null ? null : round1(overall)),
    academicProgress,
    behavioralNotes: {
      attendance,
      behavioralPoints: 100,
      conduct: 'SATISFACTORY',
      notes: '',
    },
  };
}
