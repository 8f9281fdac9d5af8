// Lessons a teacher already holds on approved timetables that fall outside their times.
import { minutesFromText } from './clockMinutes';
import { fixedLessons } from './availabilityRecords';
import { allowsPeriod, type Availability } from './windows';

export interface LessonNames {
  classLabel: (id: string) => string;
  subjectName: (id: string) => string;
}

export interface LessonOutside {
  key: string;
  classLabel: string;
  subjectName: string;
  day: string;
  period: number;
  start: number | null;
  end: number | null;
}

export function lessonsOutside(
  record: Record<string, unknown> | null | undefined,
  availability: Availability,
  names: LessonNames,
): LessonOutside[] {
  if (!availability.restricted) return [];
  const result: LessonOutside[] = [];
  for (const lesson of fixedLessons(record)) {
    const start = minutesFromText(lesson.timeStart);
    const end = minutesFromText(lesson.timeEnd);
    const range = start !== null && end !== null && start < end ? { start, end } : null;
    if (allowsPeriod(availability, lesson.day, range)) continue;
    result.push({
      key: `${lesson.timetable}:${lesson.day}:${lesson.period}`,
      classLabel: lesson.classId ? names.classLabel(lesson.classId) : '',
      subjectName: (lesson.subjectId && names.subjectName(lesson.subjectId)) || lesson.event,
      day: lesson.day,
      period: lesson.period,
      start: range?.start ?? null,
      end: range?.end ?? null,
    });
  }
  return result;
}
