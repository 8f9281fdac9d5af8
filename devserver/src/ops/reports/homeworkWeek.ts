import type { App } from '../../appTypes.js';
import type { RecordData } from '../../records.js';
import { idOf } from '../platform/schoolRecords.js';

// The day a homework belongs to in the reports: the Monday of the week of the term it was set
// for, when the teacher gave it a week, else its due date. A week-1 homework due the Monday
// after counts in week 1's report, where the teacher set it.

const DAY_MS = 86_400_000;

/** The Monday of week `n` of a term starting on `start`: a weekend start moves to the next week. */
function mondayOfTermWeek(start: string, n: number): string | null {
  const t = Date.parse(`${start.slice(0, 10)}T00:00:00.000Z`);
  if (!Number.isFinite(t)) return null;
  const day = new Date(t).getUTCDay();
  const toMonday = day === 6 ? 2 : day === 0 ? 1 : 1 - day;
  return new Date(t + (toMonday + 7 * (n - 1)) * DAY_MS).toISOString().slice(0, 10);
}

/** The date (an ISO text) that places the assignment in a week or a report's window. */
export function homeworkDate(app: App, assignment: RecordData): unknown {
  const week = Number(assignment.weekNumber);
  const term = idOf(assignment.term);
  const start = term ? app.records.get('terms', term)?.data.start : null;
  if (Number.isInteger(week) && week >= 1 && typeof start === 'string') {
    const monday = mondayOfTermWeek(start, week);
    if (monday) return monday;
  }
  return assignment.dueDate;
}
