// How much teaching a list of timetabled lessons adds up to. The server's workload answers and
// the device's own figures both count here, so a lesson weighs the same hours on either side.
import { minutesFromText } from './clockMinutes';

export interface TimedLesson {
  day: string;
  timeStart: string;
  timeEnd: string;
}

export interface DayHours {
  day: string;
  hours: number;
}

export interface LessonLoad {
  totalPeriods: number;
  totalHours: number;
  byDay: DayHours[];
}

const twoPlaces = (n: number) => Math.round(n * 100) / 100;

/** The lesson's length in hours; 0 when a time does not read or the lesson ends before it starts. */
export function lessonHours(lesson: Pick<TimedLesson, 'timeStart' | 'timeEnd'>): number {
  const start = minutesFromText(lesson.timeStart);
  const end = minutesFromText(lesson.timeEnd);
  if (start === null || end === null || end <= start) return 0;
  return (end - start) / 60;
}

/** Periods, hours and hours per weekday (in the order the days first occur), to two places. */
export function lessonLoad(lessons: readonly TimedLesson[]): LessonLoad {
  const perDay = new Map<string, number>();
  let total = 0;
  for (const lesson of lessons) {
    const hours = lessonHours(lesson);
    total += hours;
    perDay.set(lesson.day, (perDay.get(lesson.day) ?? 0) + hours);
  }
  return {
    totalPeriods: lessons.length,
    totalHours: twoPlaces(total),
    byDay: [...perDay].map(([day, hours]) => ({ day, hours: twoPlaces(hours) })),
  };
}
