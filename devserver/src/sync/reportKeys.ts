import type { App } from '../appTypes.js';
import { storageName } from '../recordWriter.js';
import type { RecordData, StoredRecord } from '../records.js';

// The school keeps one report per student and period: one weekly report per student, term and
// week, one mid-term and one terminal report per student and term. Every path that makes a
// report (the operations, the generators and the pushes) finds the one already there here.

const idOf = (v: unknown): string | null => {
  if (typeof v === 'string' && v) return v;
  if (v && typeof v === 'object' && typeof (v as { id?: unknown }).id === 'string')
    return (v as { id: string }).id;
  return null;
};

/** A week end's date key; a full timestamp and a date name the same week. */
const dayOf = (v: unknown): string | null =>
  typeof v === 'string' && v.length >= 10 ? v.slice(0, 10) : null;

const REPORT_KEYS: Readonly<Record<string, (r: RecordData) => (string | null)[]>> = {
  weekly_reports: (r) => [idOf(r.student), idOf(r.term), dayOf(r.weekEnd)],
  mid_term_reports: (r) => [idOf(r.student), idOf(r.term)],
  terminal_reports: (r) => [idOf(r.student), idOf(r.term)],
};

/** The record's report key, or null for a store without one or a record missing a part. */
export function reportKeyOf(store: string, record: RecordData): string | null {
  const parts = REPORT_KEYS[storageName(store)]?.(record);
  if (!parts || parts.some((p) => p === null)) return null;
  return parts.join('|');
}

/** The live report of the school holding the same key as the record, other than itself. */
export function reportWithKeyOf(
  app: App,
  school: string,
  store: string,
  record: RecordData,
): StoredRecord | null {
  const key = reportKeyOf(store, record);
  if (key === null) return null;
  return (
    app.records
      .list(storageName(store), { school })
      .find((r) => r.id !== record.id && reportKeyOf(store, r.data) === key) ?? null
  );
}
