// Teacher and facility availability as the local stores hold it: flags arrive as 0/1, booleans
// or texts, window lists as JSON text or lists, and the teacher as an id or a reference.
import { normaliseWindows, type Availability } from './windows';

type Plain = Record<string, unknown>;

export const isTrueFlag = (value: unknown): boolean =>
  value === true || value === 1 || value === '1' || value === 'true';

function readList(value: unknown): unknown[] {
  if (typeof value === 'string') {
    try {
      const parsed: unknown = JSON.parse(value);
      return Array.isArray(parsed) ? parsed : [];
    } catch {
      return [];
    }
  }
  return Array.isArray(value) ? value : [];
}

const refId = (value: unknown): string => {
  if (value && typeof value === 'object') return refId((value as Plain).id);
  return typeof value === 'string' || typeof value === 'number' ? String(value) : '';
};

export function availabilityTeacherId(record: Plain | null | undefined): string {
  if (!record) return '';
  return refId(record.teacherId) || refId(record.teacher_id) || refId(record.teacher);
}

export function windowsOf(value: unknown) {
  return normaliseWindows(
    readList(value).filter((w): w is { day: unknown; start: unknown; end: unknown } => {
      return !!w && typeof w === 'object';
    }),
  );
}

export function teacherAvailability(record: Plain | null | undefined): Availability {
  return {
    restricted: isTrueFlag(record?.timesRestricted),
    windows: windowsOf(record?.timesWindows),
  };
}

export function facilityAvailability(record: Plain | null | undefined): Availability {
  return {
    restricted: isTrueFlag(record?.lessonRestricted),
    windows: windowsOf(record?.lessonWindows),
  };
}

export interface FixedLesson {
  day: string;
  period: number;
  timeStart: string;
  timeEnd: string;
  timetable: string;
  classId: string;
  subjectId: string;
  facilityId: string;
  event: string;
}

/** The lessons a teacher holds on approved timetables; entries without a day or a source don't count. */
export function fixedLessons(record: Plain | null | undefined): FixedLesson[] {
  return readList(record?.fixedSchedules)
    .filter((e): e is Plain => !!e && typeof e === 'object')
    .map((e) => ({
      day: String(e.day ?? '').toUpperCase(),
      period: Number(e.period),
      timeStart: typeof e.timeStart === 'string' ? e.timeStart : '',
      timeEnd: typeof e.timeEnd === 'string' ? e.timeEnd : '',
      timetable: refId(e.sourceTimetable),
      classId: refId(e.class),
      subjectId: refId(e.subject),
      facilityId: refId(e.facility),
      event: typeof e.event === 'string' ? e.event : '',
    }))
    .filter((l) => l.day !== '' && l.timetable !== '');
}
