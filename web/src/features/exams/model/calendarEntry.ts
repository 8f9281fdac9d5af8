// The calendar entry written here for an assessment or a paper saved without the server. The
// assessments list finds an assessment's date through the entry's `ref`, so both kinds carry
// the record they date and are filed alike.
import { atClockTime, dayKeyMidnightIso } from '@tvh/common/dates/utcDays';

export type EntryOwner = 'Exam' | 'ExamType';

export interface CalendarEntry {
  id: string;
  schoolId: string;
  title: string;
  termId: string | null;
  description: string;
  type: 'EXAM';
  category: 'ASSESSMENT';
  startDate: string;
  endDate: string;
  startTime?: string | null;
  endTime?: string | null;
  ref: { id: string; model: EntryOwner };
  createdBy: { id: string; model: 'School' };
  updatedAt: string;
}

/** The computer's own midnight of a "YYYY-MM-DD" date, on which clock times are set. */
export function localDayOf(dayKey: string): Date | null {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(dayKey);
  if (!m) return null;
  return new Date(Number(m[1]), Number(m[2]) - 1, Number(m[3]));
}

/** The ISO time of a "YYYY-MM-DD" date at a local "HH:MM"; null when either is unusable. */
export function dayAtClock(dayKey: string, hhmm: string): string | null {
  const day = localDayOf(dayKey);
  const at = day ? atClockTime(day, hhmm) : null;
  return at ? at.toISOString() : null;
}

export function calendarEntry({
  owner,
  ownerId,
  schoolId,
  title,
  termId,
  date,
  startTime = null,
  endTime = null,
  now = Date.now,
}: {
  owner: EntryOwner;
  ownerId: string;
  schoolId: string;
  title: string;
  termId: string | null;
  date: string;
  startTime?: string | null;
  endTime?: string | null;
  now?: () => number;
}): CalendarEntry {
  const ms = now();
  const day = dayKeyMidnightIso(date);
  const entry: CalendarEntry = {
    id: `local_event_${ms}`,
    schoolId,
    title,
    termId,
    description: `Assessment window for ${title}`,
    type: 'EXAM',
    category: 'ASSESSMENT',
    startDate: day,
    endDate: day,
    ref: { id: ownerId, model: owner },
    createdBy: { id: schoolId, model: 'School' },
    updatedAt: new Date(ms).toISOString(),
  };
  if (owner === 'ExamType') {
    entry.startTime = startTime ? dayAtClock(date, startTime) : null;
    entry.endTime = endTime ? dayAtClock(date, endTime) : null;
  }
  return entry;
}
