import { badInput } from '../../graphql/errors.js';
import type { Json, RecordData } from '../../records.js';
import { EXTRACURRICULAR, RATING_GROUPS } from '@tvh/common/reportRatings/ratingTraits';
import { type Input } from '../platform/schoolRecords.js';
import { objectInput } from '../platform/input.js';

// What a terminal report's ratings, extracurricular activities, attendance and remarks may
// hold: the class teacher's ratings operation and the report's write rule (a pushed report)
// check them alike.

const MAX_NOTE = 2000;

function ratingsOf(value: unknown, traits: readonly string[], title: string): RecordData {
  const given = objectInput(value);
  const out: RecordData = {};
  for (const [key, v] of Object.entries(given)) {
    if (key === '__typename') continue;
    if (!traits.includes(key)) throw badInput(`${title} has no trait "${key}".`);
    if (v === null) out[key] = null;
    else if (Number.isInteger(v) && (v as number) >= 0 && (v as number) <= 5)
      out[key] = v as number;
    else throw badInput(`A rating of ${title.toLowerCase()} must be a whole number from 1 to 5.`);
  }
  return out;
}

function activitiesOf(value: unknown): RecordData {
  const out: RecordData = {};
  for (const [key, v] of Object.entries(objectInput(value))) {
    if (key === '__typename') continue;
    const activity = EXTRACURRICULAR.find((a) => a.key === key);
    if (!activity) throw badInput(`There is no extracurricular activity "${key}".`);
    if (v === null || v === '') out[key] = null;
    else if ((activity.options as readonly unknown[]).includes(v)) out[key] = v as string;
    else throw badInput(`${activity.title} must be one of: ${activity.options.join(', ')}.`);
  }
  return out;
}

function count(value: unknown, what: string): number | null {
  if (value === null || value === undefined) return null;
  if (!Number.isInteger(value) || (value as number) < 0)
    throw badInput(`${what} must be a whole number of 0 or more.`);
  return value as number;
}

function attendanceOf(value: unknown, stored: Json | undefined): RecordData {
  const given = objectInput(value);
  const out: RecordData = { ...objectInput(stored) } as RecordData;
  for (const key of ['attendance', 'daysPresent', 'daysAbsent'] as const)
    if (key in given) out[key] = count(given[key], key);
  const total = out.attendance;
  if (typeof total === 'number' && typeof out.daysPresent === 'number' && out.daysPresent > total)
    throw badInput("Days present can't be more than the total attendance.");
  return out;
}

function remarksOf(value: unknown, stored: Json | undefined): RecordData {
  const given = objectInput(value);
  const out: RecordData = { ...objectInput(stored) } as RecordData;
  for (const key of ['academicSummary', 'behavioralNote'] as const) {
    if (!(key in given)) continue;
    const v = given[key];
    if (v !== null && typeof v !== 'string') throw badInput('A remark must be text.');
    const note = typeof v === 'string' ? v.trim() : '';
    if (note.length > MAX_NOTE) throw badInput(`A remark can be at most ${MAX_NOTE} characters.`);
    out[key] = note || null;
  }
  return out;
}

/** The fields of a terminal report the ratings, activities, attendance and remarks keep. */
export const RATED_FIELDS: readonly string[] = [
  ...RATING_GROUPS.map((g) => g.key),
  'extracurricularActivities',
  'attendance',
  'remarks',
];

/**
 * The stored fields a change brings; fields it leaves out keep their values. Throws the
 * operation's refusal of a value out of range, which a push of the same fields answers too.
 */
export function ratingPatchOf(change: Input, stored: RecordData): RecordData {
  const patch: RecordData = {};
  for (const group of RATING_GROUPS)
    if (group.key in change)
      patch[group.key] = {
        ...objectInput(stored[group.key]),
        ...ratingsOf(change[group.key], group.traits, group.title),
      } as RecordData;
  if ('extracurricularActivities' in change)
    patch.extracurricularActivities = {
      ...objectInput(stored.extracurricularActivities),
      ...activitiesOf(change.extracurricularActivities),
    } as RecordData;
  if ('attendance' in change) patch.attendance = attendanceOf(change.attendance, stored.attendance);
  if ('remarks' in change) patch.remarks = remarksOf(change.remarks, stored.remarks);
  return patch;
}
