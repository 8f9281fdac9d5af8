// Times of day as minutes after midnight. Period times are stored as texts ("08:30 AM"),
// teacher and facility windows as minutes; every screen that compares the two reads the texts
// here so a period means the same minutes everywhere.

const TIME_TEXT = /^(\d{1,2}):(\d{2})(?::\d{2})?\s*(am|pm)?$/i;

/**
 * Minutes after midnight of a time text ("1:30 PM", "08:30:59", "13:05"); null when the text
 * does not read as a time of day.
 */
export function minutesFromText(text: unknown): number | null {
  if (typeof text !== 'string') return null;
  const match = TIME_TEXT.exec(text.trim());
  if (!match) return null;
  let hour = Number(match[1]);
  const minute = Number(match[2]);
  const mark = match[3]?.toUpperCase();
  if (mark === 'PM' && hour !== 12) hour += 12;
  if (mark === 'AM' && hour === 12) hour = 0;
  if (hour > 23 || minute > 59) return null;
  return hour * 60 + minute;
}

/** A time of day written short for lists and grids: 485 → "8:05am", 750 → "12:30pm". */
export function minutesText(minutes: number): string {
  const hour = Math.floor(minutes / 60);
  const suffix = hour < 12 ? 'am' : 'pm';
  const shown = hour % 12 === 0 ? 12 : hour % 12;
  return `${shown}:${String(minutes % 60).padStart(2, '0')}${suffix}`;
}
