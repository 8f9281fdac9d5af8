// Birthdays of a class around today, by calendar day in the computer's own time: today, the
// next fourteen days, and the last seven.

export interface BirthdayEntry<T> {
  student: T;
  month: number;
  day: number;
  /** Calendar days from today to this year's birthday (negative when it has passed). */
  days: number;
}

export interface BirthdayGroups<T> {
  today: BirthdayEntry<T>[];
  upcoming: BirthdayEntry<T>[];
  recent: BirthdayEntry<T>[];
}

const DATE_PART = /^(\d{4})-(\d{2})-(\d{2})/;
const DAY_MS = 86_400_000;

function monthDayOf(dob: unknown): { month: number; day: number } | null {
  if (typeof dob !== 'string') return null;
  const match = DATE_PART.exec(dob.trim());
  if (!match) return null;
  const month = Number(match[2]);
  const day = Number(match[3]);
  if (month < 1 || month > 12 || day < 1 || day > 31) return null;
  return { month, day };
}

export function birthdayGroups<T extends object>(
  students: readonly T[],
  now: Date,
): BirthdayGroups<T> {
  const year = now.getFullYear();
  // Whole-day arithmetic on UTC dates keeps daylight-saving changes out of the count.
  const today = Date.UTC(year, now.getMonth(), now.getDate());
  const groups: BirthdayGroups<T> = { today: [], upcoming: [], recent: [] };
  for (const student of students) {
    const md = monthDayOf((student as { dob?: unknown }).dob);
    if (!md) continue;
    const birthday = Date.UTC(year, md.month - 1, md.day);
    const days = Math.round((birthday - today) / DAY_MS);
    const entry = { student, month: md.month, day: md.day, days };
    if (days === 0) groups.today.push(entry);
    else if (days >= 1 && days <= 14) groups.upcoming.push(entry);
    else if (days >= -7 && days <= -1) groups.recent.push(entry);
  }
  groups.upcoming.sort((a, b) => a.days - b.days);
  groups.recent.sort((a, b) => b.days - a.days);
  return groups;
}
