// The exam timetable as the server builds it from the papers' calendar entries.
import { clockHHMM } from '../dates/utcDays';

export interface TimetablePaper {
  id: string;
  name: string;
  start?: string | null;
  end?: string | null;
  startLabel?: string | null;
  endLabel?: string | null;
  timeAllowed?: number | null;
  subjects?: Array<{ id: string | null; name: string | null }> | null;
  classes?: string[] | null;
}

export interface TimetableDay {
  date: string;
  label: string;
  subjects?: Array<{ id: string | null; name: string | null }> | null;
  papers: TimetablePaper[];
}

export interface ExamTimetable {
  examId: string;
  examName?: string | null;
  isPublished: boolean;
  publishedOn?: string | null;
  announcedOn?: string | null;
  problems: string[];
  days: TimetableDay[];
}

/**
 * "09:00 – 11:00", the start alone, or "Time not set". The server's labels read its own clock
 * (UTC), so a paper's start and end are shown on this computer's clock, as every other time in
 * the app is; the labels serve only where a time is missing.
 */
export function paperTime(p: TimetablePaper): string {
  const start = clockHHMM(p.start) || p.startLabel || '';
  const end = clockHHMM(p.end) || p.endLabel || '';
  if (start && end) return `${start} – ${end}`;
  return start || 'Time not set';
}

/** The paper's classes and minutes, the parts it has joined by " · ". */
export function paperFacts(p: TimetablePaper): string {
  return [(p.classes ?? []).join(', '), p.timeAllowed ? `${p.timeAllowed} min` : '']
    .filter(Boolean)
    .join(' · ');
}

export const namesOf = (list: Array<{ name: string | null }> | null | undefined) =>
  (list ?? [])
    .map((s) => s.name)
    .filter(Boolean)
    .join(', ');
