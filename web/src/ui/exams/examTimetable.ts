// The exam timetable as the server builds it from the papers' calendar entries.

export interface TimetablePaper {
  id: string;
  name: string;
  start?: string | null;
  end?: string | null;
  startLabel?: string | null;
  endLabel?: string | null;
  timeAllowed?: number | null;
  subjects?: Array<{ id: string; name: string }> | null;
  classes?: string[] | null;
}

export interface TimetableDay {
  date: string;
  label: string;
  subjects?: Array<{ id: string; name: string }> | null;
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

/** "09:00 – 11:00", the start alone, or "Time not set". */
export function paperTime(p: TimetablePaper): string {
  if (p.startLabel && p.endLabel) return `${p.startLabel} – ${p.endLabel}`;
  return p.startLabel || 'Time not set';
}

/** The paper's classes and minutes, the parts it has joined by " · ". */
export function paperFacts(p: TimetablePaper): string {
  return [(p.classes ?? []).join(', '), p.timeAllowed ? `${p.timeAllowed} min` : '']
    .filter(Boolean)
    .join(' · ');
}

export const namesOf = (list: Array<{ name: string }> | null | undefined) =>
  (list ?? [])
    .map((s) => s.name)
    .filter(Boolean)
    .join(', ');
