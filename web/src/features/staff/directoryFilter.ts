// The staff directories' filter: the form's values, the store filter built from them, and the
// ranges, which are applied here so that a missing value counts as 0 (a teacher pulled without
// ratings, load or attendance has none, and would otherwise drop out of every range).

export interface Range {
  min: number;
  max: number;
}

export interface DirectoryFilter {
  employmentType: string;
  status: string;
  sex: string;
  studentRatings: Range;
  teachingLoad: Range;
  attendanceRate: Range;
}

export const INITIAL_FILTER: DirectoryFilter = {
  employmentType: 'all',
  status: 'all',
  sex: 'all',
  studentRatings: { min: 0, max: 100 },
  teachingLoad: { min: 0, max: 100 },
  attendanceRate: { min: 0, max: 100 },
};

export type RangeKey = 'studentRatings' | 'teachingLoad' | 'attendanceRate';
export const RANGE_KEYS: readonly RangeKey[] = ['studentRatings', 'teachingLoad', 'attendanceRate'];

/** The choices the store filters on directly. */
export function storeFilterOf(
  filter: DirectoryFilter,
  keys: readonly ('employmentType' | 'status' | 'sex')[],
): Record<string, string> {
  const out: Record<string, string> = {};
  for (const key of keys) if (filter[key] !== 'all') out[key] = filter[key];
  return out;
}

const numberOf = (v: unknown) => {
  const n = v === null || v === undefined || v === '' ? 0 : Number(v);
  return Number.isFinite(n) ? n : 0;
};

/** The records whose three values lie inside the ranges, ends included. */
export function withinRanges<T extends Record<string, unknown>>(
  rows: T[],
  filter: DirectoryFilter,
): T[] {
  return rows.filter((row) =>
    RANGE_KEYS.every((key) => {
      const v = numberOf(row[key]);
      return v >= filter[key].min && v <= filter[key].max;
    }),
  );
}

export type SortKey = 'name' | 'class' | 'department' | 'sex' | 'attendanceRate';

/** Sorts by one column; text in the user's locale (missing counts as empty), rates as numbers. */
export function sortRows<T>(
  rows: T[],
  key: (row: T) => string | number | null | undefined,
  numeric: boolean,
  ascending: boolean,
): T[] {
  const sign = ascending ? 1 : -1;
  return [...rows].sort((a, b) => {
    const x = key(a);
    const y = key(b);
    const order = numeric
      ? numberOf(x) - numberOf(y)
      : String(x ?? '').localeCompare(String(y ?? ''));
    return order * sign;
  });
}
