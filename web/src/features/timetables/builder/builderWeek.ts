// The class timetable's week as the builder edits it, and the shape it is saved in.

type Plain = Record<string, unknown>;

export interface Ref {
  id: string;
  name?: string | null;
  firstName?: string | null;
  lastName?: string | null;
}

export interface Lesson {
  event?: string | null;
  type?: 'lecture' | 'custom' | null;
  note?: string | null;
  subject?: Ref | null;
  teacher?: Ref | null;
  facility?: Ref | null;
}

export interface GridPeriod {
  number: number;
  name?: string | null;
  timeStart?: string | null;
  timeEnd?: string | null;
  fixed?: boolean | null;
  locked?: boolean | null;
  events: Lesson[];
}

export interface GridDay {
  day: string;
  periods: GridPeriod[];
}

const refOf = (value: unknown): Ref | null => {
  if (typeof value === 'string' && value) return { id: value };
  if (value && typeof value === 'object') {
    const v = value as Plain;
    if (typeof v.id === 'string' && v.id) return { ...(v as Plain), id: v.id } as Ref;
  }
  return null;
};

function readList(value: unknown): unknown[] {
  if (typeof value === 'string') {
    try {
      return readList(JSON.parse(value));
    } catch {
      return [];
    }
  }
  return Array.isArray(value) ? value : [];
}

/** The week of a timetable, from the server's answer or the local copy's JSON text. */
export function readGrid(value: unknown): GridDay[] {
  return readList(value)
    .filter((d): d is Plain => !!d && typeof d === 'object')
    .map((d) => ({
      day: String(d.day ?? '').toUpperCase(),
      periods: readList(d.periods)
        .filter((p): p is Plain => !!p && typeof p === 'object')
        .map((p, index) => ({
          // A period is numbered by its place in the day, from 0, as the server keys lessons,
          // commitments and bookings: a record stored with other numbers still lines up.
          number: index,
          name: typeof p.name === 'string' ? p.name : null,
          timeStart: typeof p.timeStart === 'string' ? p.timeStart : null,
          timeEnd: typeof p.timeEnd === 'string' ? p.timeEnd : null,
          fixed: p.fixed === true || p.fixed === 1,
          locked: p.locked === true || p.locked === 1,
          events: readList(p.events)
            .filter((e): e is Plain => !!e && typeof e === 'object')
            .map((e) => ({
              event: typeof e.event === 'string' ? e.event : null,
              type: e.type === 'lecture' || e.type === 'custom' ? e.type : null,
              note: typeof e.note === 'string' ? e.note : null,
              subject: refOf(e.subject),
              teacher: refOf(e.teacher),
              facility: refOf(e.facility),
            })),
        })),
    }));
}

export const hasAnyPeriod = (grid: readonly GridDay[]) => grid.some((d) => d.periods.length > 0);

export const isEmptyLesson = (e: Lesson | null | undefined) =>
  !e || (!e.subject && !e.teacher && !e.facility && !(e.event ?? '').trim());

export function findPeriod(grid: readonly GridDay[], day: string, number: number) {
  return grid.find((d) => d.day === day)?.periods.find((p) => p.number === number) ?? null;
}

/** The week with the lesson at `index` of one period set, or removed when empty. */
export function withLesson(
  grid: readonly GridDay[],
  day: string,
  number: number,
  lesson: Lesson | null,
  index = 0,
): GridDay[] {
  return grid.map((d) =>
    d.day !== day
      ? d
      : {
          ...d,
          periods: d.periods.map((p) => {
            if (p.number !== number) return p;
            const events = [...p.events];
            if (isEmptyLesson(lesson)) events.splice(index, 1);
            else events[index] = lesson!;
            return { ...p, events: events.filter((e) => !isEmptyLesson(e)) };
          }),
        },
  );
}

const idOrNull = (r: Ref | null | undefined) => r?.id ?? null;

/** The week as the server takes it: references as ids, every missing value as null. */
export function serialiseWeek(grid: readonly GridDay[]) {
  return grid.map((d) => ({
    day: d.day,
    periods: d.periods.map((p) => ({
      number: p.number,
      name: p.name ?? null,
      timeStart: p.timeStart ?? null,
      timeEnd: p.timeEnd ?? null,
      fixed: p.fixed ?? null,
      locked: p.locked ?? null,
      events: p.events.map((e) => ({
        event: e.event ?? null,
        type: e.type ?? null,
        note: e.note ?? null,
        subject: idOrNull(e.subject),
        teacher: idOrNull(e.teacher),
        facility: idOrNull(e.facility),
      })),
    })),
  }));
}
