// The class tab's school week: Monday to Friday in local time, named by its Monday's date key,
// and the id a report made on this computer for that week carries until the server names it.

const two = (n: number) => String(n).padStart(2, '0');

/** The local calendar day of a time as a date key ("2026-10-05"). */
export const localDateKey = (d: Date): string =>
  `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}`;

/** Local midnight of the Monday of the week holding the time. */
export function mondayOf(d: Date): Date {
  const dayIndex = (d.getDay() + 6) % 7;
  return new Date(d.getFullYear(), d.getMonth(), d.getDate() - dayIndex);
}

export interface ClassWeek {
  monday: Date;
  /** The Monday's date key: the week's name on the server and here. */
  key: string;
  fridayKey: string;
  /** The day after the Friday: the first key past the week. */
  endKey: string;
}

export function classWeekOf(d: Date): ClassWeek {
  const monday = mondayOf(d);
  const day = (n: number) =>
    localDateKey(new Date(monday.getFullYear(), monday.getMonth(), monday.getDate() + n));
  return { monday, key: day(0), fridayKey: day(4), endKey: day(5) };
}

/** The week `weeks` weeks later (earlier when negative). */
export const shiftWeek = (week: ClassWeek, weeks: number): ClassWeek =>
  classWeekOf(
    new Date(week.monday.getFullYear(), week.monday.getMonth(), week.monday.getDate() + 7 * weeks),
  );

/** The id of a report made here before the server has one: the same for every try that week. */
export const localDraftId = (studentId: string, week: ClassWeek): string =>
  `local_${studentId}_${week.monday.getTime()}`;

export const isLocalDraftId = (id: unknown): boolean =>
  typeof id !== 'string' || id === '' || id.startsWith('local_');
