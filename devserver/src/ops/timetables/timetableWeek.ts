import type { Json, RecordData } from '../../records.js';
import { idOf } from '../platform/schoolRecords.js';
// A week is kept as the timetable editor sent it (rawText): names and times untrimmed.
import { objectInput, rawText } from '../platform/input.js';

// The week of periods as the server stores it, and how a class timetable built on the school's
// periods follows a new week: lessons stay in the period of the same number, and are dropped
// where that period is gone or has become fixed.

export const WEEKDAYS = ['MONDAY', 'TUESDAY', 'WEDNESDAY', 'THURSDAY', 'FRIDAY'];

export interface StoredEvent {
  event: string;
  type?: string;
  note?: string;
  subject?: string;
  teacher?: string;
  facility?: string;
}

export interface StoredPeriod {
  name: string;
  number: number;
  timeStart: string;
  timeEnd: string;
  fixed: boolean;
  locked?: boolean;
  events: StoredEvent[];
}

export interface StoredDay {
  day: string;
  periods: StoredPeriod[];
}

export interface ConstraintChange {
  day: string;
  kind: string;
  period: number | null;
  previousPeriod: number | null;
  lessonRemoved: boolean;
  lesson: string | null;
  message: string;
}

function readEvent(value: unknown): StoredEvent {
  const e = objectInput(value);
  const event: StoredEvent = { event: rawText(e.event) };
  if (rawText(e.note)) event.note = rawText(e.note);
  if (e.type === 'lecture' || e.type === 'custom') event.type = e.type;
  for (const ref of ['subject', 'teacher', 'facility'] as const) {
    const id = idOf(e[ref]);
    if (id) event[ref] = id;
  }
  return event;
}

/** A week as sent by a client, in the stored shape; days outside Monday to Friday are refused. */
export function readWeek(value: unknown): StoredDay[] | string {
  if (!Array.isArray(value)) return 'The periods must be a list of days.';
  const days: StoredDay[] = [];
  for (const raw of value) {
    const d = objectInput(raw);
    const day = rawText(d.day).toUpperCase();
    if (!WEEKDAYS.includes(day)) return `"${rawText(d.day)}" is not a school day.`;
    if (days.some((x) => x.day === day)) return `${day} is given twice.`;
    const periods = (Array.isArray(d.periods) ? d.periods : []).map((p, index) => {
      const period = objectInput(p);
      const events = (Array.isArray(period.events) ? period.events : []).map(readEvent);
      const stored: StoredPeriod = {
        name: rawText(period.name),
        number: index,
        timeStart: rawText(period.timeStart),
        timeEnd: rawText(period.timeEnd),
        fixed: period.fixed === true,
        events,
      };
      if (typeof period.locked === 'boolean') stored.locked = period.locked;
      return stored;
    });
    days.push({ day, periods });
  }
  return days;
}

/** The stored week of a record; anything unreadable counts as no days. */
export function storedWeek(value: Json | undefined): StoredDay[] {
  const week = readWeek(value ?? []);
  return typeof week === 'string' ? [] : week;
}

const hasLesson = (p: StoredPeriod | undefined) =>
  !!p && !p.fixed && p.events.some((e) => !!e.subject || !!e.teacher || !!e.event);

function lessonName(p: StoredPeriod | undefined): string | null {
  const e = p?.events.find((x) => x.subject || x.teacher || x.event);
  return e ? e.event || e.subject || e.teacher || null : null;
}

/** The timetable's week laid on the new periods. */
export function followWeek(own: StoredDay[], periods: StoredDay[]): StoredDay[] {
  return periods.map((day) => {
    const before = own.find((d) => d.day === day.day);
    return {
      day: day.day,
      periods: day.periods.map((p) => {
        const old = before?.periods.find((x) => x.number === p.number);
        if (p.fixed || !hasLesson(old)) return { ...p, events: p.fixed ? p.events : [] };
        return { ...p, events: old!.events };
      }),
    };
  });
}

/** One change per period that was added, removed, re-timed or made fixed. */
export function weekChanges(own: StoredDay[], periods: StoredDay[]): ConstraintChange[] {
  const changes: ConstraintChange[] = [];
  for (const day of WEEKDAYS) {
    const before = own.find((d) => d.day === day);
    const after = periods.find((d) => d.day === day);
    const oldPeriods = before?.periods ?? [];
    const newPeriods = after?.periods ?? [];
    for (const p of newPeriods) {
      const old = oldPeriods.find((x) => x.number === p.number);
      const at = `Period ${p.number + 1}`;
      const times = `${p.timeStart.toLowerCase()} – ${p.timeEnd.toLowerCase()}`;
      if (!before) {
        changes.push(change(day, 'DAY_ADDED', p.number, null, null, `${at} added (${times}).`));
      } else if (!old) {
        changes.push(change(day, 'PERIOD_ADDED', p.number, null, null, `${at} added (${times}).`));
      } else if (p.fixed && !old.fixed) {
        const lesson = hasLesson(old) ? lessonName(old) : null;
        const message = `${at} is now a fixed period${lesson ? '; its lesson is removed' : ''}.`;
        changes.push(change(day, 'PERIOD_FIXED', p.number, old.number, lesson, message, !!lesson));
      } else if (p.timeStart !== old.timeStart || p.timeEnd !== old.timeEnd) {
        changes.push(
          change(day, 'PERIOD_RETIMED', p.number, old.number, null, `${at} now runs ${times}.`),
        );
      }
    }
    for (const old of oldPeriods) {
      if (newPeriods.some((p) => p.number === old.number)) continue;
      const lesson = hasLesson(old) ? lessonName(old) : null;
      const message = `Period ${old.number + 1} is removed${lesson ? ' with its lesson' : ''}.`;
      changes.push(change(day, 'PERIOD_REMOVED', null, old.number, lesson, message, !!lesson));
    }
  }
  return changes;
}

function change(
  day: string,
  kind: string,
  period: number | null,
  previousPeriod: number | null,
  lesson: string | null,
  message: string,
  lessonRemoved = false,
): ConstraintChange {
  return { day, kind, period, previousPeriod, lessonRemoved, lesson, message };
}

export const asJson = (value: unknown) => JSON.parse(JSON.stringify(value)) as Json;
export type { RecordData };
