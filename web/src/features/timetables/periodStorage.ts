// What the Fixed Periods page keeps in the browser's storage: the unsaved working list, the
// weeks last saved from this computer, and the apply-now choice.
import type { Week } from './periodWeek';

export const DRAFT_KEY = 'timetableConstraintsDraft';
export const SAVED_KEY = 'timetableConstraintsNew';
export const APPLY_NOW_KEY = 'timetableConstraintsApplyNow';

export interface CategoryWeek {
  category: string;
  constraints: Week;
  [key: string]: unknown;
}

function readList(storage: Storage, key: string): CategoryWeek[] | null {
  const text = storage.getItem(key);
  if (text === null) return null;
  try {
    const list: unknown = JSON.parse(text);
    return Array.isArray(list)
      ? (list.filter(
          (e) => e && typeof e === 'object' && Array.isArray(e.constraints),
        ) as CategoryWeek[])
      : null;
  } catch {
    return null;
  }
}

export const periodStorage = (storage: Storage = globalThis.localStorage) => ({
  draft: () => readList(storage, DRAFT_KEY),
  hasDraft: () => storage.getItem(DRAFT_KEY) !== null,
  writeDraft: (list: CategoryWeek[]) => storage.setItem(DRAFT_KEY, JSON.stringify(list)),
  removeDraft: () => storage.removeItem(DRAFT_KEY),
  saved: () => readList(storage, SAVED_KEY) ?? [],
  writeSaved: (list: CategoryWeek[]) => storage.setItem(SAVED_KEY, JSON.stringify(list)),
  applyNow: () => storage.getItem(APPLY_NOW_KEY) === 'true',
  writeApplyNow: (value: boolean) => storage.setItem(APPLY_NOW_KEY, value ? 'true' : 'false'),
});

export type PeriodStorage = ReturnType<typeof periodStorage>;

export const weekOf = (list: readonly CategoryWeek[], category: string): Week | null =>
  list.find((e) => e.category === category)?.constraints ?? null;

/** The list with the category's week replaced, or appended. */
export function withWeek(
  list: readonly CategoryWeek[],
  category: string,
  week: Week,
): CategoryWeek[] {
  const found = list.some((e) => e.category === category);
  return found
    ? list.map((e) => (e.category === category ? { ...e, constraints: week } : e))
    : [...list, { category, constraints: week }];
}
