import { dayKeyOf } from '../ops/platform/serverClock.js';
import type { RecordData, Records, StoredRecord } from '../records.js';
import { refOf } from '../rules/references.js';
import { storageName } from '../storageName.js';

// Records the school keeps once per student and period: one weekly report per student, term and
// week, one mid-term and one terminal report per student and term, one attendance mark per
// student and day, one CASS grade per student, subject, term and score component (its cell). Every path that makes one (the operations, the generators and the pushes)
// finds the one already there here, so a record made twice, on two computers say, is one.

/** A week end's date key; a full timestamp and a date name the same week. */
const weekEndOf = (v: unknown): string | null =>
  typeof v === 'string' && v.length >= 10 ? v.slice(0, 10) : null;

interface PeriodKey {
  /** The key's parts; the student comes first. */
  readonly parts: (r: RecordData) => (string | null)[];
  /** Why a second record of the key waits, for the client to show beside both versions. */
  readonly twin: string;
}

const REPORT_TWIN = 'The server already has a report for this student and period.';

const PERIOD_KEYS: Readonly<Record<string, PeriodKey>> = {
  weekly_reports: {
    parts: (r) => [refOf(r.student), refOf(r.term), weekEndOf(r.weekEnd)],
    twin: REPORT_TWIN,
  },
  mid_term_reports: { parts: (r) => [refOf(r.student), refOf(r.term)], twin: REPORT_TWIN },
  terminal_reports: { parts: (r) => [refOf(r.student), refOf(r.term)], twin: REPORT_TWIN },
  // A grade is the cell of the scores sheet: a second grade of a cell would show beside the
  // first, and a teacher's new grade would pass over the lock of the one already there.
  grade_records: {
    parts: (r) => [refOf(r.student), refOf(r.subject), refOf(r.term), refOf(r.cass)],
    twin: 'The server already has a grade for this student in this score column.',
  },
  // A day is the UTC day of the mark's date, as the marking operations keep it.
  attendance: {
    parts: (r) => [refOf(r.student), dayKeyOf(r.date)],
    twin: 'The server already has attendance for this student on this day.',
  },
};

/** The record's period key, or null for a store without one or a record missing a part. */
export function periodKeyOf(store: string, record: RecordData): string[] | null {
  const parts = PERIOD_KEYS[storageName(store)]?.parts(record);
  if (!parts || parts.some((p) => p === null)) return null;
  return parts as string[];
}

/** Whether the store keeps one record per period (a second is the first's next version). */
export const hasPeriodKey = (store: string): boolean => storageName(store) in PERIOD_KEYS;

/** The reference a record's period is indexed under (see records.ts), for the lookup below. */
const PERIOD_REF = 'period';

/** The record's period as the reference index keeps it; none for a store without periods. */
export function periodRefsOf(store: string, record: RecordData): [string, string][] {
  const key = periodKeyOf(store, record);
  return key === null ? [] : [[PERIOD_REF, key.join('|')]];
}

/** Why a pushed record waits while the server holds another of its period. */
export const twinReasonOf = (store: string): string =>
  PERIOD_KEYS[storageName(store)]?.twin ?? REPORT_TWIN;

/** The live record of the school holding the same period key as the record, other than itself. */
export function recordOfPeriod(
  app: { records: Records },
  school: string,
  store: string,
  record: RecordData,
): StoredRecord | null {
  const key = periodKeyOf(store, record);
  if (key === null) return null;
  const value = key.join('|');
  const same = (r: StoredRecord) => periodKeyOf(store, r.data)?.join('|') === value;
  // The index of references holds each record's period: a pushed mark reads the one record of
  // its student's day, not the student's whole term of marks.
  const matching = { key: PERIOD_REF, values: [value] };
  return (
    app.records
      .list(storageName(store), { school, matching })
      .find((r) => r.id !== record.id && same(r)) ?? null
  );
}
