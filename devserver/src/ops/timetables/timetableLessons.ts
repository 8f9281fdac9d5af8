import type { App } from '../../appTypes.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { idOf } from '../platform/schoolRecords.js';
import { asJson, storedWeek, type StoredDay } from './timetableWeek.js';

// The lessons a class timetable books, the clashes between class timetables (one teacher in
// one day and period on two of them), and the lessons an approved timetable lays on each
// teacher's week and each facility's bookings.

export interface Lesson {
  day: string;
  period: number;
  timeStart: string;
  timeEnd: string;
  event: string;
  subject: string | null;
  teacher: string | null;
  facility: string | null;
}

export interface Clash {
  teacher: string;
  day: string;
  period: number;
  /** This timetable's lesson. */
  mine: Lesson;
  /** The other timetable and its lesson in the same slot. */
  other: StoredRecord;
  theirs: Lesson;
}

export function weekLessons(week: StoredDay[]): Lesson[] {
  return week.flatMap((d) =>
    d.periods
      .filter((p) => !p.fixed)
      .flatMap((p) =>
        p.events.map((e) => ({
          day: d.day,
          period: p.number,
          timeStart: p.timeStart,
          timeEnd: p.timeEnd,
          event: e.event,
          subject: e.subject ?? null,
          teacher: e.teacher ?? null,
          facility: e.facility ?? null,
        })),
      ),
  );
}

export const lessonsOf = (timetable: StoredRecord) =>
  weekLessons(storedWeek(timetable.data.constraints));

export const sectionOf = (timetable: StoredRecord) => idOf(timetable.data.class) ?? '';

/** Class timetables that still claim their slots: every live one not DISAPPROVED. */
export function claimingTimetables(app: App, school: string): StoredRecord[] {
  return app.records.list('timetables', { school }).filter((t) => t.data.status !== 'DISAPPROVED');
}

/** Each slot where a teacher of this timetable also teaches on another claiming timetable. */
export function clashesOf(app: App, school: string, timetable: StoredRecord): Clash[] {
  const mine = lessonsOf(timetable).filter((l) => l.teacher);
  if (mine.length === 0) return [];
  const clashes: Clash[] = [];
  for (const other of claimingTimetables(app, school)) {
    if (other.id === timetable.id) continue;
    const theirs = lessonsOf(other);
    for (const lesson of mine) {
      const hit = theirs.find(
        (l) => l.teacher === lesson.teacher && l.day === lesson.day && l.period === lesson.period,
      );
      if (!hit) continue;
      if (
        clashes.some(
          (c) => c.teacher === lesson.teacher && c.day === hit.day && c.period === hit.period,
        )
      )
        continue;
      clashes.push({
        teacher: lesson.teacher!,
        day: lesson.day,
        period: lesson.period,
        mine: lesson,
        other,
        theirs: hit,
      });
    }
  }
  return clashes;
}

export const clashSlots = (clashes: Clash[]) =>
  clashes.map((c) => ({ teacher: c.teacher, day: c.day, period: c.period }));

export function availabilityOf(app: App, school: string, teacher: string): StoredRecord | null {
  return (
    app.records
      .list('teacher_availability', { school })
      .find((r) => idOf(r.data.teacher) === teacher) ?? null
  );
}

/** The teacher's availability record, made (unrestricted, without lessons) when missing. */
export function ensureAvailability(app: App, school: string, teacher: string): StoredRecord {
  return (
    availabilityOf(app, school, teacher) ??
    app.writer.create('teacher_availability', school, {
      teacher,
      timesRestricted: false,
      timesWindows: [],
      fixedSchedules: [],
    })
  );
}

/**
 * Teachers' fixed lessons and facilities' bookings from this timetable, laid out again from
 * its week: an approved timetable holds its lessons, any other holds none.
 */
export function refreshHeldLessons(
  app: App,
  school: string,
  timetable: StoredRecord,
  week: StoredDay[] = storedWeek(timetable.data.constraints),
) {
  const lessons =
    timetable.data.status === 'APPROVED'
      ? weekLessons(week).map((l) => ({
          ...l,
          type: l.subject ? 'lecture' : 'custom',
          class: sectionOf(timetable),
          sourceTimetable: timetable.id,
        }))
      : [];
  // A teacher without an availability record gets one, so the lessons reach their week.
  for (const teacher of new Set(lessons.map((l) => l.teacher).filter((t): t is string => !!t)))
    ensureAvailability(app, school, teacher);
  const follow = (store: string, field: string, holder: 'teacher' | 'facility') => {
    for (const rec of app.records.list(store, { school })) {
      const owner = holder === 'teacher' ? idOf(rec.data.teacher) : rec.id;
      const list = Array.isArray(rec.data[field]) ? (rec.data[field] as RecordData[]) : [];
      const kept = list.filter((e) => idOf(e.sourceTimetable) !== timetable.id);
      const mine = lessons.filter((l) => l[holder] === owner);
      if (kept.length === list.length && mine.length === 0) continue;
      app.writer.update(rec, { [field]: asJson([...kept, ...mine]) });
    }
  };
  follow('teacher_availability', 'fixedSchedules', 'teacher');
  follow('facilities', 'fixedBookings', 'facility');
}

/** One side of a clashed slot as the conflict queue shows it. */
function side(timetable: StoredRecord, lesson: Lesson): RecordData {
  return {
    timeStart: lesson.timeStart,
    timeEnd: lesson.timeEnd,
    sourceTimetable: timetable.id,
    classSection: sectionOf(timetable) || null,
    subject: lesson.subject,
    facility: lesson.facility,
  };
}

const slotKey = (s: { day?: unknown; period?: unknown }) => `${String(s.day)}:${String(s.period)}`;

/**
 * Puts the clashes in the conflict queue: each teacher's availability record keeps its clashed
 * slots, the timetable already holding the slot as `existing`, this one as `incoming`.
 */
export function recordClashes(
  app: App,
  school: string,
  timetable: StoredRecord,
  clashes: Clash[],
  now: string,
) {
  const byTeacher = new Map<string, Clash[]>();
  for (const c of clashes) byTeacher.set(c.teacher, [...(byTeacher.get(c.teacher) ?? []), c]);
  for (const [teacher, list] of byTeacher) {
    const rec = ensureAvailability(app, school, teacher);
    const slots = Array.isArray(rec.data.conflictSlots)
      ? (rec.data.conflictSlots as RecordData[])
      : [];
    const fresh = list.map((c) => ({
      day: c.day,
      period: c.period,
      detectedAt: now,
      existing: side(c.other, c.theirs),
      incoming: side(timetable, c.mine),
    }));
    const kept = slots.filter((s) => !fresh.some((f) => slotKey(f) === slotKey(s)));
    app.writer.update(rec, { syncStatus: 'CONFLICT', conflictSlots: asJson([...kept, ...fresh]) });
  }
}

/** Whether a stored clashed slot still books its teacher twice. */
export function stillClashing(app: App, teacher: string, slot: RecordData): boolean {
  const sides = [slot.existing, slot.incoming].map((s) =>
    s && typeof s === 'object' && !Array.isArray(s)
      ? idOf((s as RecordData).sourceTimetable)
      : null,
  );
  return sides.every((id) => {
    const t = id ? app.records.get('timetables', id) : null;
    return (
      !!t &&
      !t.deleted &&
      t.data.status !== 'DISAPPROVED' &&
      lessonsOf(t).some(
        (l) => l.teacher === teacher && l.day === slot.day && l.period === Number(slot.period),
      )
    );
  });
}

/** Drops the teacher's queued slots that no longer clash; the record is SYNCED once none is left. */
export function settleClashes(app: App, school: string, teacher: string) {
  const rec = availabilityOf(app, school, teacher);
  if (!rec || !Array.isArray(rec.data.conflictSlots)) return;
  const slots = rec.data.conflictSlots as RecordData[];
  const open = slots.filter((s) => stillClashing(app, teacher, s));
  if (open.length === slots.length) return;
  app.writer.update(rec, {
    conflictSlots: asJson(open),
    syncStatus: open.length > 0 ? 'CONFLICT' : 'SYNCED',
  });
}
