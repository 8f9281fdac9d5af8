type RecordData = Record<string, unknown>;

// The reference fields lists filter by, kept beside each record in `record_refs` so a read of
// one class's (or student's, term's, …) records looks up their ids instead of parsing every
// record of the school. The lookup is a narrowing only: the read still applies its filters.

/** Filter keys whose values are indexed. Keys reach SQL only as parameters. */
export const INDEXED_FILTER_KEYS: readonly string[] = [
  'class',
  'classId',
  'classSection',
  'classSectionId',
  'student',
  'studentId',
  'teacher',
  'teacherId',
  'subject',
  'subjectId',
  'term',
  'termId',
  'session',
  'sessionId',
];

/** A reference's id: an object's `id`, any other value as it is. */
export const idOf = (v: unknown): unknown =>
  v && typeof v === 'object' && !Array.isArray(v) && 'id' in v ? (v as { id: unknown }).id : v;

/** The record's value for a filter key; `classId` reads the reference kept as `class`. */
export function filterValueOf(record: RecordData, key: string): unknown {
  if (key in record) return idOf(record[key]);
  if (key.length > 2 && key.endsWith('Id')) {
    const ref = key.charAt(0).toLowerCase() + key.slice(1, -2);
    if (ref in record) return idOf(record[ref]);
  }
  return undefined;
}

/**
 * Every (key, value) an equality filter on an indexed key would match the record by, as text:
 * a list matches by any of its items, an object by its id.
 */
export function indexedRefsOf(record: RecordData): [string, string][] {
  const out: [string, string][] = [];
  const add = (key: string, v: unknown) => {
    if (Array.isArray(v)) for (const item of v) add(key, idOf(item));
    else if (v !== undefined && v !== null && typeof v !== 'object') out.push([key, String(v)]);
  };
  for (const key of INDEXED_FILTER_KEYS) add(key, filterValueOf(record, key));
  return out;
}

/**
 * The one indexed equality a read's filters can be narrowed by: a key it indexes, with a text
 * value or a list of them. Null when none applies (the read then takes the school's rows).
 */
export function indexedFilterOf(filters: unknown): { key: string; values: string[] } | null {
  if (!filters || typeof filters !== 'object' || Array.isArray(filters)) return null;
  for (const [key, value] of Object.entries(filters as Record<string, unknown>)) {
    if (!INDEXED_FILTER_KEYS.includes(key)) continue;
    if (typeof value === 'string' && value !== '') return { key, values: [value] };
    if (
      Array.isArray(value) &&
      value.length > 0 &&
      value.length <= 100 &&
      value.every((v) => typeof v === 'string')
    )
      return { key, values: value as string[] };
  }
  return null;
}
