import type { App, RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput, forbidden, notFound } from '../../graphql/errors.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { sectionInScope } from '../../sync/scope.js';
import { idOf } from '../platform/schoolRecords.js';
import { serverNow } from '../platform/serverClock.js';
import { changes } from '../../rules/fieldChanges.js';
import type { WriteAttempt } from '../../rules/writeRule.js';
import { trimmedText } from '../platform/input.js';

// What the lesson-note operations share: the store, who reaches a note, and the fields a
// teacher's change resets. A teacher reaches only their own notes; the administrator every note
// of the school.

export const NOTES = 'lesson_notes';

export const REVIEW_STATUSES = ['PENDING', 'APPROVED', 'RETURNED'];

/** The note as the answers project it: flags always a list, the review status always set. */
export function noteView(rec: StoredRecord): RecordData {
  const flags = Array.isArray(rec.data.flags) ? rec.data.flags : [];
  return {
    ...rec.data,
    flags,
    hasOpenFlag: rec.data.hasOpenFlag === true,
    reviewStatus: trimmedText(rec.data.reviewStatus) || 'PENDING',
    __typename: 'LessonNote',
  };
}

/** A live note of the caller's school that the caller may reach. */
export function reachableNote(ctx: RequestCtx, claims: TokenClaims, id: unknown): StoredRecord {
  if (typeof id !== 'string' || !id) throw badInput('Send the lesson note id.');
  const rec = ctx.app.records.get(NOTES, id);
  if (!rec || rec.deleted || rec.school !== claims.school) throw notFound('Lesson note not found.');
  if (claims.role === 'teacher' && idOf(rec.data.teacher) !== claims.sub)
    throw forbidden('This lesson note belongs to another teacher.');
  return rec;
}

/** A week number of a note: none for the whole term, else a whole number from 1 to 20. */
export function noteWeekOf(v: unknown): number | null {
  if (v === null || v === undefined || v === '') return null;
  const n = Number(v);
  if (!Number.isInteger(n) || n < 1 || n > 20) throw badInput('The week must be 1 to 20.');
  return n;
}

const listed = (v: unknown): unknown[] => (Array.isArray(v) ? v : []);

/** Whether the teacher's subjects (their profile or an assignment) name the class grade. */
function teachesGrade(app: App, claims: TokenClaims, grade: number): boolean {
  const holds = (classes: unknown) => listed(classes).some((c) => Number(c) === grade);
  const teacher = app.records.get('teachers', claims.sub)?.data ?? {};
  if (listed(teacher.subjects).some((e) => holds((e as RecordData)?.classes))) return true;
  return app.records
    .list('subject_assignments', { school: claims.school })
    .some((a) => !a.deleted && idOf(a.data.teacher) === claims.sub && holds(a.data.classes));
}

/** Refuses a teacher a class section they do not teach, by its class or its class grade. */
export function requireSection(app: App, claims: TokenClaims, section: string): void {
  const rec = app.records.get('class_sections', section);
  if (!rec || rec.deleted || rec.school !== claims.school) throw notFound('Class not found.');
  if (sectionInScope(app, claims, section)) return;
  const cls = app.records.get('classes', idOf(rec.data.class) ?? '');
  const grade = Number(cls?.data.classNum);
  if (
    claims.role === 'teacher' &&
    cls &&
    Number.isInteger(grade) &&
    teachesGrade(app, claims, grade)
  )
    return;
  throw forbidden('You do not teach this class.');
}

/** A teacher's change sends the note back to the administrator's approval. */
export function teacherEditFields(app: App): RecordData {
  return {
    reviewStatus: 'PENDING',
    reviewNote: null,
    reviewedAt: null,
    submittedAt: serverNow(app).toISOString(),
  };
}

/** Fields only the server and the administrator set: a teacher's push never carries them. */
const REVIEW_FIELDS = ['reviewStatus', 'reviewNote', 'reviewedAt', 'submittedAt', 'flags'];

/**
 * A teacher's pushed note as it is kept: the review fields the change may carry are dropped and
 * the note goes back to waiting for approval, as an online edit makes it.
 */
export function pushedNoteFields(app: App, role: string, fields: RecordData): RecordData {
  if (role !== 'teacher') return fields;
  const kept = { ...fields };
  for (const f of REVIEW_FIELDS) delete kept[f];
  delete kept.hasOpenFlag;
  return { ...kept, ...teacherEditFields(app) };
}

export function tellNotes(app: App, school: string | null): void {
  app.writer.notify(school, [NOTES]);
}

/**
 * What the write rules of a note and of a week's revision aids share: the class is one the
 * teacher teaches and the week is 1 to 20, each where the write changes it. Throws the
 * operations' error.
 */
export function checkClassAndWeek(attempt: WriteAttempt): void {
  const { app, claims, change } = attempt;
  const section = trimmedText(change?.classSection);
  if (section && changes(attempt, 'classSection')) requireSection(app, claims, section);
  if (changes(attempt, 'weekNumber')) noteWeekOf(change?.weekNumber);
}
