import type { App } from '../../appTypes.js';
import { badInput } from '../../graphql/errors.js';
import type { Json, RecordData } from '../../records.js';
import { idOf } from '../platform/schoolRecords.js';
import { objectInput } from '../platform/input.js';
import { count, limitedText, numberOrNull, oneOf, textList } from './reportValues.js';

// The content of a weekly or mid-term report as a hand edit or a push gives it: the fields both
// kinds keep alike, checked. Each kind brings its own subject entry and behaviour notes.

type Input = Record<string, unknown>;

/**
 * A subject's entry as given, laid over the stored entry of the same subject: what an edit
 * leaves out stays as stored.
 */
export function entryOverStored(
  value: unknown,
  stored: Json[],
): { subject: string | null; e: Input } {
  if (!value || typeof value !== 'object' || Array.isArray(value))
    throw badInput('Each subject entry must be an object.');
  const given = value as Input;
  const subject = idOf(given.subject) ?? idOf(given.id);
  const earlier = stored.find(
    (s) => subject !== null && idOf(objectInput(s).subject ?? objectInput(s).id) === subject,
  );
  const e: Input = { ...objectInput(earlier) };
  for (const [k, v] of Object.entries(given)) if (v !== undefined) e[k] = v;
  return { subject, e };
}

/** A subject entry's homework figures, checked; `qualities` are the kind's grades of it. */
export function homeworkOf(value: unknown, qualities: readonly string[]): Json {
  const homework = objectInput(value);
  return {
    totalAssigned: count(homework.totalAssigned, 'Homework assigned'),
    totalSubmitted: count(homework.totalSubmitted, 'Homework submitted'),
    averageScore: numberOrNull(homework.averageScore, 'The homework score', 0, 100),
    completionRate: numberOrNull(homework.completionRate, 'The completion rate', 0, 100),
    quality: oneOf(homework.quality, qualities, 'Homework quality'),
  };
}

/** What a kind of report checks its own way. */
export interface ContentKind {
  subjectEntry(app: App, school: string, value: unknown, stored: Json[]): Json;
  behaviour(value: unknown): RecordData;
  /** The report's attendance figure from its checked behaviour notes. */
  attendancePercentage(notes: RecordData): number;
  /** The lists of texts the kind keeps, each with its name in a refusal. */
  textLists: readonly (readonly [field: string, what: string])[];
  teacherCommentLength: number;
}

/** The content fields of a create or update input that were given, checked. */
export function contentOf(
  kind: ContentKind,
  app: App,
  school: string,
  input: Input,
  stored: RecordData,
): RecordData {
  const out: RecordData = {};
  if (input.academicProgress !== undefined) {
    if (!Array.isArray(input.academicProgress)) throw badInput('academicProgress must be a list.');
    const earlier = Array.isArray(stored.academicProgress) ? stored.academicProgress : [];
    out.academicProgress = input.academicProgress.map((e) =>
      kind.subjectEntry(app, school, e, earlier),
    );
  }
  if (input.behavioralNotes !== undefined) {
    // An edit of the conduct alone keeps the period's attendance figures.
    const earlier = objectInput(stored.behavioralNotes);
    const given = objectInput(input.behavioralNotes);
    const notes = kind.behaviour({
      ...earlier,
      ...given,
      attendance: { ...objectInput(earlier.attendance), ...objectInput(given.attendance) },
    });
    out.behavioralNotes = notes;
    out.attendancePercentage = kind.attendancePercentage(notes);
  }
  for (const [field, what] of kind.textLists)
    if (input[field] !== undefined) out[field] = textList(input[field], what, 500);
  if (input.teacherComments !== undefined)
    out.teacherComments =
      limitedText(input.teacherComments, "The teacher's comment", kind.teacherCommentLength) ?? '';
  return out;
}
