import type { App } from '../../appTypes.js';
import { newId } from '../../ids.js';
import type { Json, RecordData, StoredRecord } from '../../records.js';
import { scorePercentage } from '@tvh/common/grades/scorePercentage';
import { serverNow } from '../platform/serverClock.js';
import { idOf } from '../platform/schoolRecords.js';
import { jsonList, objectInput, trimmedText } from '../platform/input.js';
import { changes, sameValue } from '../../rules/fieldChanges.js';
import { refOf } from '../../rules/references.js';
import type { WriteCall } from '../../rules/storeWrite.js';
import {
  afterWrite,
  refuseInput,
  refuseMissing,
  type Refusal,
  type WriteAttempt,
} from '../../rules/writeRule.js';

// An assignment's grades. A student's grade is one write whichever path sends it (the grading
// operations, an offline save pushed later): the entry in the assignment's list and the subject
// grade record it links change together and carry the same score; a re-grade updates the
// student's record, never adds a second beside it.

export const GRADE_STORE = 'grades';
export const DEFAULT_POINTS = 100;

/** The fields a grade is given by: an entry whose values are unchanged is not graded again. */
const GRADED_FIELDS = ['score', 'maxScore', 'feedback'];

const objectOf = (v: unknown): RecordData => objectInput(v) as RecordData;

/** The student an entry grades (an entry the page kept offline may name them `studentId`). */
export const studentOfEntry = (e: RecordData): string | null =>
  refOf(e.student) ?? refOf(e.studentId);

const entriesOf = (data: RecordData | null | undefined): RecordData[] =>
  jsonList(data?.gradeEntries).map(objectOf);

/** Whether the student takes the assignment's subject (an assignment without one is for all). */
export function takesSubjectOf(assignment: RecordData, student: StoredRecord): boolean {
  const subject = idOf(assignment.subject);
  return !subject || jsonList(student.data.subjects).some((s) => refOf(s) === subject);
}

const nameOfStudent = (s: StoredRecord) =>
  [trimmedText(s.data.firstName), trimmedText(s.data.lastName)].filter(Boolean).join(' ') ||
  'The student';

/**
 * Why the student cannot be graded on the assignment: a grade is only for a student of its
 * class who takes its subject, or it would count in a subject the student does not take.
 */
function gradeeRefusal(app: App, assignment: RecordData, student: StoredRecord): Refusal | null {
  const section = idOf(assignment.class);
  if (section && idOf(student.data.class) !== section)
    return refuseInput('The student is not in this assignment\u2019s class.');
  if (!takesSubjectOf(assignment, student)) {
    const subject = app.records.get('subjects', idOf(assignment.subject) ?? '');
    const named = trimmedText(subject?.data.name) || 'this subject';
    return refuseInput(`${nameOfStudent(student)} does not take ${named}.`);
  }
  return null;
}

const maxScoreOf = (assignment: RecordData, entry: RecordData): number =>
  Number(entry.maxScore ?? assignment.totalPoints ?? DEFAULT_POINTS);

/** Why the entry cannot be kept on the assignment: its student, or a score out of range. */
function gradeEntryRefusal(
  app: App,
  school: string,
  assignment: RecordData,
  entry: RecordData,
): Refusal | null {
  const student = app.records.get('students', studentOfEntry(entry) ?? '');
  if (!student || student.deleted || student.school !== school)
    return refuseMissing('Student not found.');
  const gradee = gradeeRefusal(app, assignment, student);
  if (gradee) return gradee;
  const maxScore = maxScoreOf(assignment, entry);
  if (!Number.isFinite(maxScore) || maxScore <= 0)
    return refuseInput('The maximum score must be above 0.');
  const score = Number(entry.score);
  if (
    entry.score === null ||
    entry.score === '' ||
    !Number.isFinite(score) ||
    score < 0 ||
    score > maxScore
  )
    return refuseInput(`A score must be a number from 0 to ${maxScore}.`);
  return null;
}

const sameGrade = (a: RecordData, b: RecordData) =>
  GRADED_FIELDS.every((f) => sameValue(a[f], b[f]));

/** The entries of `after` that are new or graded afresh against `before`. */
function gradedAfresh(before: RecordData | null, after: RecordData): RecordData[] {
  const held = new Map(entriesOf(before).map((e) => [studentOfEntry(e), e] as const));
  return entriesOf(after).filter((e) => {
    const was = held.get(studentOfEntry(e));
    return !was || !sameGrade(was, e);
  });
}

/** Why a write's new or changed grade entries cannot be kept, each checked alike on every path. */
export function gradeEntriesRefusal(attempt: WriteAttempt): Refusal | null {
  if (attempt.action === 'delete' || !changes(attempt, 'gradeEntries')) return null;
  const after = afterWrite(attempt);
  for (const entry of gradedAfresh(attempt.before, after)) {
    const refusal = gradeEntryRefusal(attempt.app, attempt.claims.school, after, entry);
    if (refusal) return refusal;
  }
  return null;
}

/** The live grade record the student's grade on the assignment is kept in, if there is one. */
function heldGrade(
  app: App,
  school: string,
  assignmentId: string | null,
  student: string,
  was: RecordData | undefined,
): string | null {
  const linked = app.records.get(GRADE_STORE, idOf(was?.gradeId) ?? '');
  if (linked && !linked.deleted && linked.school === school) return linked.id;
  if (!assignmentId) return null;
  const found = app.records
    .list(GRADE_STORE, { school, matching: { key: 'student', values: [student] } })
    .find((g) => !g.deleted && idOf(g.data.assignment) === assignmentId);
  return found?.id ?? null;
}

/**
 * The grade fields of a write as the assignment keeps them. The submissions are the server's
 * (the students hand them in there; a computer's copy may hold none and would empty them): a
 * write never sets them. Grade entries sent are taken student by student over those kept, so a
 * computer that has not seen another's grades does not drop them: each entry graded afresh gets
 * its percentage, its grader and time, and the grade record it is kept in (the student's
 * existing one, else the id of the one `writeGradeRecords` makes), and the student's
 * submission is marked graded with it. The write's rule has checked the entries first.
 */
export function settledGrades(
  call: WriteCall,
  before: StoredRecord | null,
  fields: RecordData,
): RecordData {
  const settled: RecordData = { ...fields };
  delete settled.submissions;
  delete settled.gradeEntries;
  if (!before) Object.assign(settled, { gradeEntries: [], submissions: [] });
  if (!Array.isArray(fields.gradeEntries)) return settled;
  const after = { ...(before?.data ?? {}), ...settled };
  const held = new Map(entriesOf(before?.data).map((e) => [studentOfEntry(e) ?? '', e] as const));
  const graded = new Map(held);
  const afresh = new Map<string, Json>();
  const at = serverNow(call.app).toISOString();
  for (const entry of entriesOf(fields)) {
    const student = studentOfEntry(entry);
    const was = student ? held.get(student) : undefined;
    if (!student || (was && sameGrade(was, entry))) continue;
    const maxScore = maxScoreOf(after, entry);
    const gradeId = heldGrade(call.app, call.school, before?.id ?? null, student, was) ?? newId();
    graded.set(student, {
      id: trimmedText(was?.id) || trimmedText(entry.id) || newId(),
      student,
      score: Number(entry.score),
      maxScore,
      percentage: scorePercentage(entry.score, maxScore),
      feedback: trimmedText(entry.feedback) || null,
      gradedAt: at,
      gradedBy: call.claims.sub,
      gradeId,
    });
    afresh.set(student, gradeId);
  }
  settled.gradeEntries = [...graded.values()];
  if (afresh.size === 0) return settled;
  settled.submissions = jsonList(before?.data.submissions).map((raw) => {
    const s = objectOf(raw);
    const gradeId = afresh.get(idOf(s.student) ?? '');
    return gradeId ? { ...s, status: 'graded', gradeId, updatedAt: at } : s;
  });
  return settled;
}

/** What the grade record of an entry holds: the entry's own figures. */
function gradeFieldsOf(assignment: StoredRecord, entry: RecordData): RecordData {
  return {
    student: studentOfEntry(entry),
    subject: idOf(assignment.data.subject),
    term: idOf(assignment.data.term),
    assignment: assignment.id,
    score: entry.score ?? null,
    maxScore: entry.maxScore ?? null,
    percentage: entry.percentage ?? null,
  };
}

/**
 * After an assignment's write: each entry's grade record holds the entry's figures, made under
 * the id the entry links when it is new. A removed record is not brought back.
 */
export function writeGradeRecords(
  call: WriteCall,
  saved: StoredRecord,
  before: StoredRecord | null,
): void {
  const unchanged =
    before !== null &&
    ['gradeEntries', 'subject', 'term'].every((f) => sameValue(before.data[f], saved.data[f]));
  if (unchanged) return;
  for (const entry of entriesOf(saved.data)) {
    const gradeId = idOf(entry.gradeId);
    if (!gradeId) continue;
    const fields = gradeFieldsOf(saved, entry);
    const record = call.app.records.get(GRADE_STORE, gradeId);
    if (!record) call.app.writer.create(GRADE_STORE, call.school, fields, gradeId);
    else if (
      record.deleted ||
      Object.keys(fields).every((f) => sameValue(record.data[f], fields[f]))
    )
      continue;
    else call.app.writer.update(record, fields);
    call.touched.add(GRADE_STORE);
  }
}
