/**
 * Whole years between a date of birth and now, counted by UTC year and month (the day is not
 * looked at); null for a missing or unreadable date.
 */
export function ageInYears(date: unknown, now: Date = new Date()): number | null {
  if (date === null || date === undefined || date === '') return null;
  const born = new Date(date as string | number | Date);
  if (Number.isNaN(born.getTime())) return null;
  let years = now.getUTCFullYear() - born.getUTCFullYear();
  if (now.getUTCMonth() < born.getUTCMonth()) years -= 1;
  return years;
}
