import type { Json, RecordData } from '../../records.js';
import { refuseInput, type WriteRule } from '../../rules/writeRule.js';
import { writes } from '../../rules/fieldChanges.js';

// The school's feedback and support messages live in the school record, which every
// administrator's computer pulls whole on each sync: what one message may add to it is bounded
// here, for every path that writes the list (the feedback operation and a push of the record).

/** The forms call the subject a short summary; a line is plenty. */
export const MAX_FEEDBACK_SUBJECT = 200;
/**
 * The forms set no maximum. A message to the support team is a few paragraphs: 2,000 characters
 * holds that with room to spare and keeps the record small for everyone who pulls it.
 */
export const MAX_FEEDBACK_MESSAGE = 2000;
/** Entries the list may hold; the administrator removes those dealt with to make room. */
export const MAX_FEEDBACK_ENTRIES = 500;
/** An entry's other fields (id, category, status, times, sender), written out, are short. */
const MAX_ENTRY_REST = 1000;

const FULL_LIST =
  "The school's feedback list is full. The admin must remove entries that have been dealt with under Settings before more can be sent.";

const asEntry = (v: Json): RecordData =>
  v && typeof v === 'object' && !Array.isArray(v) ? (v as RecordData) : {};
const lengthOf = (v: Json | undefined) => (typeof v === 'string' ? v.trim().length : 0);

/** Why one entry's subject or message is too long, or null. */
export function feedbackTextProblem(subject: Json | undefined, message: Json | undefined) {
  if (lengthOf(subject) > MAX_FEEDBACK_SUBJECT)
    return `Keep the subject to ${MAX_FEEDBACK_SUBJECT} characters.`;
  if (lengthOf(message) > MAX_FEEDBACK_MESSAGE)
    return `Keep the message to ${MAX_FEEDBACK_MESSAGE.toLocaleString('en-GB')} characters.`;
  return null;
}

/**
 * A write of the school record that sets its feedback list. Entries already stored as they are
 * pass, so a list kept from before these bounds can still be sent back or shortened; a new or
 * changed entry must keep to them, and the list may not grow past its size.
 */
export const schoolFeedbackRule: WriteRule = (attempt) => {
  const change = attempt.change;
  if (!change || !writes(attempt, 'feedback') || change.feedback === null) return null;
  if (!Array.isArray(change.feedback)) return refuseInput('Send the feedback as a list.');
  const stored = Array.isArray(attempt.before?.feedback) ? attempt.before.feedback : [];
  if (change.feedback.length > MAX_FEEDBACK_ENTRIES && change.feedback.length > stored.length)
    return refuseInput(FULL_LIST);
  const storedById = new Map(stored.map(asEntry).map((e) => [e.id, e]));
  for (const entry of change.feedback.map(asEntry)) {
    const kept = storedById.get(entry.id);
    if (kept && kept.subject === entry.subject && kept.message === entry.message) continue;
    const problem = feedbackTextProblem(entry.subject, entry.message);
    if (problem) return refuseInput(problem);
    if (JSON.stringify({ ...entry, subject: null, message: null }).length > MAX_ENTRY_REST)
      return refuseInput('A feedback entry holds a subject and a message; this one carries more.');
  }
  return null;
};
