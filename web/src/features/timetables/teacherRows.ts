// The teachers of the availability page with their saved times and lessons outside them, and
// how the school overview counts each period.
import { allowsPeriod, windowDays, type Availability } from '@tvh/common/timeWindows/windows';
import {
  availabilityTeacherId,
  fixedLessons,
  teacherAvailability,
} from '@tvh/common/timeWindows/availabilityRecords';
import {
  lessonsOutside,
  type LessonNames,
  type LessonOutside,
} from '@tvh/common/timeWindows/lessonsOutside';
import { minutesFromText } from '@tvh/common/timeWindows/clockMinutes';
import { periodRange, type Period } from '@tvh/common/timeWindows/periods';
import { dayShort } from '../../ui/availability';
import { staffDisplayName } from '@tvh/common/naming/personName';

type Plain = Record<string, unknown>;

export interface TeacherRow {
  teacherId: string;
  name: string;
  contract: string;
  record: Plain | null;
  availability: Availability;
  outside: LessonOutside[];
}

const isTrue = (v: unknown) => v === true || v === 1 || v === '1' || v === 'true';
const isFalse = (v: unknown) => v === false || v === 0 || v === '0' || v === 'false';

export function teacherRows(
  teachers: readonly Plain[],
  records: readonly Plain[],
  names: LessonNames,
): TeacherRow[] {
  const byTeacher = new Map(records.map((r) => [availabilityTeacherId(r), r]));
  return teachers
    .filter((t) => !isTrue(t.deleted) && !isTrue(t._deleted))
    .filter((t) => t.status !== 'DISAPPROVED' && !isFalse(t.isActive))
    .map((t) => {
      const teacherId = String(t.id);
      const record = byTeacher.get(teacherId) ?? null;
      const availability = teacherAvailability(record);
      return {
        teacherId,
        name: staffDisplayName(t) || 'Teacher',
        contract: typeof t.employmentType === 'string' ? t.employmentType : '',
        record,
        availability,
        outside: lessonsOutside(record, availability, names),
      };
    })
    .sort((a, b) => a.name.localeCompare(b.name));
}

export function availabilityText(a: Availability): string {
  if (!a.restricted) return 'Any time';
  if (a.windows.length === 0) return 'No times yet';
  const minutes = a.windows.reduce((n, w) => n + (w.end - w.start), 0);
  const hours = Math.round((minutes / 60) * 10) / 10;
  return `${windowDays(a.windows).map(dayShort).join(', ')} · ${hours} h a week`;
}

export const initialsOf = (name: string) =>
  name
    .split(/\s+/)
    .filter((w) => w && !w.endsWith('.'))
    .slice(0, 2)
    .map((w) => w[0].toUpperCase())
    .join('') || '?';

export interface PeriodCount {
  free: TeacherRow[];
  teaching: Array<{ row: TeacherRow; classLabel: string }>;
  notAvailable: TeacherRow[];
}

/** How the teachers stand in one period of a day. */
export function countPeriod(
  rows: readonly TeacherRow[],
  day: string,
  period: Period,
  names: LessonNames,
): PeriodCount {
  const range = periodRange(period);
  const out: PeriodCount = { free: [], teaching: [], notAvailable: [] };
  for (const row of rows) {
    if (!allowsPeriod(row.availability, day, range)) {
      out.notAvailable.push(row);
      continue;
    }
    const lesson = range
      ? fixedLessons(row.record).find((l) => {
          if (l.day !== day) return false;
          const s = minutesFromText(l.timeStart);
          const e = minutesFromText(l.timeEnd);
          return s !== null && e !== null && s < range.end && range.start < e;
        })
      : undefined;
    if (lesson)
      out.teaching.push({
        row,
        classLabel: lesson.classId ? names.classLabel(lesson.classId) : '',
      });
    else out.free.push(row);
  }
  return out;
}
