// The period board's rows: lessons grouped under their teachers, and how a marked lesson
// comes back into the list.
import { staffDisplayName } from '@tvh/common/naming/personName';

export interface BoardLesson {
  id: string;
  day?: string | null;
  period?: number | null;
  date?: string | null;
  event?: string | null;
  timeStart?: string | null;
  timeEnd?: string | null;
  status?: string | null;
  teacher?: { id: string; firstName?: string | null; lastName?: string | null } | null;
  classSection?: { id: string; section?: string | null } | null;
  subject?: { id: string; name?: string | null } | null;
  facility?: { id: string; name?: string | null } | null;
}

export interface TeacherGroup {
  teacherId: string;
  name: string;
  lessons: BoardLesson[];
}

export const BOARD_STATUSES: ReadonlyArray<readonly [string, string]> = [
  ['SCHEDULED', 'Not marked'],
  ['PRESENT', 'Present'],
  ['ABSENT', 'Absent'],
  ['EXCUSED', 'Excused'],
  ['CANCELLED', 'Cancelled'],
];

/** The marks the board offers, in button order. */
export const BOARD_MARKS = BOARD_STATUSES.slice(1);

const fullName = (l: BoardLesson) =>
  `${l.teacher?.firstName ?? ''} ${l.teacher?.lastName ?? ''}`.trim();

/** Lessons per teacher (teachers by first and last name), each teacher's by period. */
export function groupByTeacher(lessons: readonly BoardLesson[]): TeacherGroup[] {
  const groups = new Map<string, { sortName: string; group: TeacherGroup }>();
  for (const lesson of lessons) {
    const id = lesson.teacher?.id ?? '';
    let entry = groups.get(id);
    if (!entry) {
      entry = {
        sortName: fullName(lesson),
        group: { teacherId: id, name: staffDisplayName(lesson.teacher), lessons: [] },
      };
      groups.set(id, entry);
    }
    entry.group.lessons.push(lesson);
  }
  return [...groups.values()]
    .sort((a, b) => a.sortName.localeCompare(b.sortName))
    .map(({ group }) => ({
      ...group,
      lessons: [...group.lessons].sort((a, b) => (a.period ?? 0) - (b.period ?? 0)),
    }));
}

/** The list after a mark: the lesson replaced, or gone when it no longer matches the filter. */
export function afterMark(
  lessons: readonly BoardLesson[],
  marked: BoardLesson,
  statusFilter: string,
): BoardLesson[] {
  if (statusFilter && marked.status !== statusFilter)
    return lessons.filter((l) => l.id !== marked.id);
  return lessons.map((l) => (l.id === marked.id ? marked : l));
}

/** "Mathematics", else the lesson's event, else "Class". */
export const lessonTitle = (l: BoardLesson) => l.subject?.name || l.event || 'Class';

/** "A · 9:00 AM": the section, and the start time when known. */
export function lessonPlace(l: BoardLesson): string {
  const section = l.classSection?.section ?? '';
  return l.timeStart ? `${section} · ${l.timeStart}` : section;
}

export function emptyBoardText(statusFilter: string): string {
  return `No scheduled periods for this day${statusFilter ? ' matching that status' : ''}.`;
}
