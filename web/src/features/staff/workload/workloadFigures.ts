// The teaching-load figures: rows from the server or, without it, from the lessons approved
// timetables left on this computer's teacher availability records; the statistics over them,
// the over/under marks of the bars, and a teacher's week.
import {
  availabilityTeacherId,
  fixedLessons,
  type FixedLesson,
} from '@tvh/common/timeWindows/availabilityRecords';
import { lessonLoad, type DayHours } from '@tvh/common/timeWindows/lessonLoad';

type Plain = Record<string, unknown>;

export interface WorkloadTeacher {
  id: string;
  firstName?: string | null;
  lastName?: string | null;
  [field: string]: unknown;
}

export interface WorkloadRow {
  teacher: WorkloadTeacher;
  totalPeriods: number;
  totalHours: number;
  byDay: DayHours[];
}

export interface WorkloadStats {
  teacherCount: number;
  avgPeriods: number;
  maxPeriods: number;
  minPeriods: number;
}

export interface WeekLesson {
  period: number | null;
  className?: string | null;
  timeStart?: string | null;
  timeEnd?: string | null;
  event?: string | null;
  subject?: { id: string; name?: string | null } | null;
  facility?: { id: string; name?: string | null } | null;
}

export interface TeacherWeek {
  teacher?: WorkloadTeacher | null;
  totalPeriods: number;
  days: Array<{ day: string; periods: WeekLesson[] }>;
}

const SCHOOL_WEEK = ['MONDAY', 'TUESDAY', 'WEDNESDAY', 'THURSDAY', 'FRIDAY'];

const isDeleted = (r: Plain) => r._deleted === true || r._deleted === 1 || r._deleted === '1';
const str = (v: unknown) => (typeof v === 'string' ? v : null);

function lessonsOf(teacherId: string, availability: readonly Plain[]): FixedLesson[] {
  const record = availability.find((a) => !isDeleted(a) && availabilityTeacherId(a) === teacherId);
  return fixedLessons(record);
}

/** Each teacher's load from the local lessons, the busiest first. */
export function deviceWorkloadRows(
  teachers: readonly Plain[],
  availability: readonly Plain[],
): WorkloadRow[] {
  return teachers
    .filter((t) => typeof t.id === 'string' && t.id !== '' && !isDeleted(t))
    .map((t) => ({
      teacher: { id: t.id as string, firstName: str(t.firstName), lastName: str(t.lastName) },
      ...lessonLoad(lessonsOf(t.id as string, availability)),
    }))
    .sort((a, b) => b.totalPeriods - a.totalPeriods);
}

export function workloadStats(rows: readonly WorkloadRow[]): WorkloadStats | null {
  if (rows.length === 0) return null;
  const periods = rows.map((r) => r.totalPeriods);
  const mean = periods.reduce((a, b) => a + b, 0) / periods.length;
  return {
    teacherCount: rows.length,
    avgPeriods: Math.round(mean * 10) / 10,
    maxPeriods: Math.max(...periods),
    minPeriods: Math.min(...periods),
  };
}

/** Far above or below the school's average; nothing is marked while the average is 0. */
export function loadMark(totalPeriods: number, avgPeriods: number): 'over' | 'under' | null {
  if (!(avgPeriods > 0)) return null;
  if (totalPeriods > 1.3 * avgPeriods) return 'over';
  if (totalPeriods < 0.7 * avgPeriods) return 'under';
  return null;
}

/** The bar's width in percent of the busiest teacher's periods. */
export const barPercent = (totalPeriods: number, maxPeriods: number) =>
  maxPeriods > 0 ? (totalPeriods / maxPeriods) * 100 : 0;

const periodNumber = (l: FixedLesson) => (Number.isFinite(l.period) ? l.period : 0);

/** A teacher's Monday-to-Friday from the local lessons; the device knows no class names. */
export function deviceWeek(
  teacher: WorkloadTeacher,
  availability: readonly Plain[],
  subjects: readonly Plain[],
): TeacherWeek {
  const lessons = lessonsOf(teacher.id, availability);
  const subjectName = new Map(subjects.map((s) => [s.id, str(s.name)]));
  return {
    teacher,
    totalPeriods: lessons.length,
    days: SCHOOL_WEEK.map((day) => ({
      day,
      periods: lessons
        .filter((l) => l.day === day)
        .sort((a, b) => periodNumber(a) - periodNumber(b))
        .map((l) => ({
          period: Number.isFinite(l.period) ? l.period : null,
          timeStart: l.timeStart,
          timeEnd: l.timeEnd,
          event: l.event || null,
          subject: l.subjectId
            ? { id: l.subjectId, name: subjectName.get(l.subjectId) ?? null }
            : null,
        })),
    })),
  };
}
