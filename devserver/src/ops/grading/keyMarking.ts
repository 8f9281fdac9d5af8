import type { RecordData } from '../../records.js';
import { recordList } from '../platform/input.js';

// Marking by the key: the one way this server marks a choice answer, for a fresh marking of a
// script, for the live monitor's regrade and for the paper checks that ask whether a key can
// ever be matched at all.

/** The questions of a set in order, across its sections. */
export function questionsOf(set: RecordData | null): RecordData[] {
  return recordList(set?.sections).flatMap((s) => recordList(s.questions));
}

/** Choice questions are the ones a key marks; every other answer needs a reader. */
export const isKeyed = (q: RecordData) =>
  q.questionType === 'MCQ' || q.questionType === 'TRUE_FALSE';

/** Two answers match when they read the same, ignoring case and surrounding spaces. */
export const sameAnswer = (a: unknown, b: unknown) =>
  typeof a === 'string' &&
  typeof b === 'string' &&
  a.trim() !== '' &&
  a.trim().toLowerCase() === b.trim().toLowerCase();

/** The points a question is worth; a question that names none counts one. */
export function pointsOf(q: RecordData): number {
  const n = q.points;
  return typeof n === 'number' && Number.isFinite(n) ? n : 1;
}

/** The points a choice answer earns by its question's key: all of them or none. */
export const keyedScore = (q: RecordData, given: unknown): number =>
  sameAnswer(given, q.answer) ? pointsOf(q) : 0;

/** The feedback a key gives, so a regrade writes the same words a first marking does. */
export const keyedFeedback = (score: number) => (score > 0 ? 'Correct.' : 'Not the answer.');
