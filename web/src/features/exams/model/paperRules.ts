// The rules of a paper's form: minutes on the screen, seconds in the records, and a schedule
// that is either whole or left for later.
import { dayAtClock } from './calendarEntry';

export const PARTIAL_SCHEDULE_TEXT =
  'Provide an exam date, start time, and end time together — or leave all three blank to schedule later.';

export interface PaperSchedule {
  date: string;
  startTime: string;
  endTime: string;
}

/** Minutes of a stored duration in seconds; null when there is none. */
export function minutesOf(seconds: unknown): number | null {
  const n = Number(seconds);
  if (seconds === null || seconds === undefined || seconds === '' || !Number.isFinite(n))
    return null;
  return n / 60;
}

/** The typed minutes as a number, null when empty, NaN when not a number. */
export function typedMinutes(text: string): number | null {
  if (text.trim() === '') return null;
  return Number(text);
}

/** Seconds to store for typed minutes; null when none were typed. */
export function secondsOf(minutes: number | null): number | null {
  return minutes === null ? null : Math.round(minutes * 60);
}

const folded = (v: unknown) => (typeof v === 'string' ? v.trim().toLowerCase() : '');

/** Another paper of the assessment already has this name (case and spaces ignored). */
export function isDuplicatePaperName(
  name: string,
  papers: ReadonlyArray<{ id?: unknown; type?: unknown }>,
  ownId: string | null = null,
): boolean {
  const wanted = folded(name);
  return !!wanted && papers.some((p) => p.id !== ownId && folded(p.type) === wanted);
}

export function scheduleState(s: PaperSchedule): 'empty' | 'partial' | 'whole' {
  const given = [s.date, s.startTime, s.endTime].filter((v) => v.trim() !== '').length;
  return given === 0 ? 'empty' : given === 3 ? 'whole' : 'partial';
}

/** The page's refusal of a new paper, in the order the page checks; null when it may go. */
export function newPaperProblem(input: {
  type: string;
  minutes: number | null;
  schedule: PaperSchedule;
}): string | null {
  if (!input.type.trim()) return 'Type name cannot be empty';
  if (input.minutes !== null && !(Number.isFinite(input.minutes) && input.minutes > 0))
    return 'Time allowed must be a positive number';
  const state = scheduleState(input.schedule);
  if (state === 'partial') return PARTIAL_SCHEDULE_TEXT.replace(/\.$/, '');
  if (state === 'whole') {
    const { date, startTime, endTime } = input.schedule;
    if (!dayAtClock(date, startTime) || !dayAtClock(date, endTime))
      return 'Start time and end time must be valid times';
  }
  return null;
}

/** The edit dialog's refusal, in its order; null when it may go. */
export function editedPaperProblem(input: {
  type: string;
  minutes: number | null;
  schedule: PaperSchedule;
}): string | null {
  if (!input.type.trim()) return 'Type name cannot be empty';
  if (input.minutes !== null && !(Number.isFinite(input.minutes) && input.minutes > 0))
    return 'Time allowed must be a positive number';
  if (!input.schedule.date) return 'Assessment date is required';
  if (!input.schedule.startTime) return 'Assessment start time is required';
  if (!input.schedule.endTime) return 'Assessment end time is required';
  if (
    !dayAtClock(input.schedule.date, input.schedule.startTime) ||
    !dayAtClock(input.schedule.date, input.schedule.endTime)
  )
    return 'Start time and end time must be valid times';
  return null;
}
