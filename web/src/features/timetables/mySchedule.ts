// The teacher's week as My Schedule shows it: the server's schedule, or one built from the
// approved class timetables stored on this computer; and today's lessons joined to their
// check-in records.

type Rec = Record<string, unknown>;

export interface ScheduledSlot {
  timetable?: string | null;
  className?: string | null;
  day?: string | null;
  period?: number | null;
  event?: string | null;
  timeStart?: string | null;
  timeEnd?: string | null;
  durationHours?: number | null;
  classSection?: { id?: string | null; section?: string | null } | null;
  subject?: { id?: string | null; name?: string | null } | null;
  facility?: { id?: string | null; name?: string | null } | null;
  currentWeekTopic?: unknown;
}

export interface TeacherSchedule {
  totalPeriods: number;
  teacher?: { id?: string | null; firstName?: string | null; lastName?: string | null } | null;
  term?: { id?: string | null; name?: string | null } | null;
  days: Array<{ day: string; periods: ScheduledSlot[] }>;
  fromThisComputer?: boolean;
}

export interface PeriodAttendanceRecord {
  id: string;
  period?: number | null;
  status?: string | null;
  classSection?: { id?: string | null } | null;
}

export interface LocalStores {
  timetables: readonly Rec[];
  classSections: readonly Rec[];
  classes: readonly Rec[];
  subjects: readonly Rec[];
}

export const WEEKDAYS = ['MONDAY', 'TUESDAY', 'WEDNESDAY', 'THURSDAY', 'FRIDAY'] as const;
const UTC_WEEKDAYS = [null, ...WEEKDAYS, null] as const;

const isDeleted = (r: Rec) => r._deleted === 1 || r._deleted === true || r.deleted === true;

/** The id of a reference given as an id or as an object holding one. */
function refId(value: unknown): string | null {
  if (typeof value === 'string' && value) return value;
  if (typeof value === 'number') return String(value);
  if (value && typeof value === 'object') return refId((value as Rec).id);
  return null;
}

const str = (v: unknown) => (typeof v === 'string' ? v : null);
const list = (v: unknown): Rec[] =>
  Array.isArray(v) ? v.filter((x): x is Rec => !!x && typeof x === 'object') : [];

function byId(rows: readonly Rec[]): Map<string, Rec> {
  const out = new Map<string, Rec>();
  for (const r of rows) {
    const id = refId(r.id);
    if (id) out.set(id, r);
  }
  return out;
}

function periodNumber(slot: { period?: unknown }): number {
  const n = Number(slot.period);
  return Number.isFinite(n) ? n : 0;
}

/** The teacher's week built from the approved timetables stored on this computer. */
export function scheduleFromStores(stores: LocalStores, teacherId: string): TeacherSchedule {
  const sections = byId(stores.classSections);
  const classes = byId(stores.classes);
  const subjects = byId(stores.subjects);
  const days = new Map<string, ScheduledSlot[]>(WEEKDAYS.map((d) => [d, []]));
  for (const row of stores.timetables) {
    if (isDeleted(row)) continue;
    if (row.status !== undefined && row.status !== null && row.status !== 'APPROVED') continue;
    const sectionId = refId(row.classId) ?? refId(row.class);
    const section = sectionId ? sections.get(sectionId) : undefined;
    const classRow = section
      ? classes.get(refId(section.classId) ?? refId(section.class) ?? '')
      : undefined;
    const sectionName = str(section?.section);
    const className = [str(classRow?.name), sectionName].filter(Boolean).join(' ');
    const week = Array.isArray(row.schedule) ? list(row.schedule) : list(row.constraints);
    for (const day of week) {
      const dayName = String(day.day ?? '').toUpperCase();
      const slots = days.get(dayName);
      if (!slots) continue;
      for (const period of list(day.periods)) {
        for (const lesson of list(period.events)) {
          if (refId(lesson.teacher) !== teacherId) continue;
          const subjectId = refId(lesson.subject);
          slots.push({
            timetable: refId(row.id),
            className,
            day: dayName,
            period: period.number === undefined ? null : Number(period.number),
            event: str(lesson.event),
            timeStart: str(period.timeStart),
            timeEnd: str(period.timeEnd),
            classSection: { id: sectionId, section: sectionName },
            subject: subjectId ? { id: subjectId, name: str(subjects.get(subjectId)?.name) } : null,
            facility: null,
            currentWeekTopic: null,
          });
        }
      }
    }
  }
  let total = 0;
  const out = WEEKDAYS.map((day) => {
    const periods = [...(days.get(day) ?? [])].sort((a, b) => periodNumber(a) - periodNumber(b));
    total += periods.length;
    return { day, periods };
  });
  return {
    totalPeriods: total,
    teacher: { id: teacherId },
    term: null,
    days: out,
    fromThisComputer: true,
  };
}

/** Today's weekday by the UTC date (none at the weekend), and that date's UTC midnight. */
export function todayOf(now: Date): { weekday: string | null; date: string } {
  const midnight = new Date(Date.UTC(now.getUTCFullYear(), now.getUTCMonth(), now.getUTCDate()));
  return { weekday: UTC_WEEKDAYS[now.getUTCDay()] ?? null, date: midnight.toISOString() };
}

export interface TodaySlot {
  slot: ScheduledSlot;
  record: PeriodAttendanceRecord | null;
  checkedIn: boolean;
}

/** Today's lessons of the schedule, each with its check-in record when the day has one. */
export function todaysClasses(
  schedule: TeacherSchedule | null,
  weekday: string | null,
  records: readonly PeriodAttendanceRecord[],
): TodaySlot[] {
  if (!schedule || !weekday) return [];
  const day = schedule.days.find((d) => String(d.day).toUpperCase() === weekday);
  return (day?.periods ?? []).map((slot) => {
    const record =
      records.find(
        (r) =>
          periodNumber(r) === periodNumber(slot) &&
          (r.classSection?.id ?? null) === (slot.classSection?.id ?? null),
      ) ?? null;
    return { slot, record, checkedIn: record?.status === 'PRESENT' };
  });
}

const DAY_NAMES: Record<string, string> = {
  MONDAY: 'Monday',
  TUESDAY: 'Tuesday',
  WEDNESDAY: 'Wednesday',
  THURSDAY: 'Thursday',
  FRIDAY: 'Friday',
};

export const dayName = (day: string) => DAY_NAMES[String(day).toUpperCase()] ?? day;

/** Hours as a figure read at a glance: at most one decimal ("13.3", "6"). */
export const hoursFigure = (hours: number) => String(Math.round(hours * 10) / 10);
