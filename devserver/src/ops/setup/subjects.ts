import { subjects } from '@tvh/common/stores/declared/subjects';
import { enumValues } from '@tvh/common/stores/storeShape';
import type { RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { adminOf, liveRecord, removed, type Input } from '../platform/schoolRecords.js';
import { afterWrite, refuseInput, type WriteRule } from '../../rules/writeRule.js';
import { changes } from '../../rules/fieldChanges.js';
import { missingRefRefusal } from '../../rules/missingReference.js';
import { refIn } from '../../rules/references.js';
import { objectInput, trimmedText } from '../platform/input.js';
import { removeChecked, WriteCall, type StoreWrite } from '../../rules/storeWrite.js';

// Subjects. Which teacher teaches a subject to which class levels is a subject assignment,
// kept with the staff operations.

export const SUBJECT_CATEGORIES = enumValues(subjects.shape, 'category');
export const SUBJECT_TYPES = enumValues(subjects.shape, 'type');

/** What a subject holds when it was made without a category or a type. */
export const SUBJECT_DEFAULTS = {
  category: String(subjects.shape?.fields.category.default),
  type: String(subjects.shape?.fields.type.default),
} as const;

const STORES = ['subjects', 'subject_assignments'];

/** Stores whose records name a subject under `subject`: while any does, it stays. */
const USERS_OF_SUBJECTS = ['grades', 'exam_types', 'timetables'];

const refId = (v: unknown) => trimmedText(v) || trimmedText(objectInput(v).id);

function oneOf(value: unknown, allowed: string[], fallback: string, what: string): string {
  if (value === undefined || value === null || value === '') return fallback;
  const v = String(value).toUpperCase();
  if (!allowed.includes(v)) throw badInput(`${what} must be one of ${allowed.join(', ')}.`);
  return v;
}

function subjectRecordFields(input: Input, existing?: RecordData): RecordData {
  const name = input.name === undefined ? trimmedText(existing?.name) : trimmedText(input.name);
  if (!name) throw badInput('The subject needs a name.');
  return {
    name,
    category: oneOf(
      input.category,
      SUBJECT_CATEGORIES,
      String(existing?.category ?? SUBJECT_DEFAULTS.category),
      'Category',
    ),
    type: oneOf(input.type, SUBJECT_TYPES, String(existing?.type ?? SUBJECT_DEFAULTS.type), 'Type'),
  };
}

function assignmentsOf(
  ctx: Pick<RequestCtx, 'app'>,
  claims: Pick<TokenClaims, 'school'>,
  subjectId: string,
): StoredRecord[] {
  return ctx.app.records
    .list('subject_assignments', { school: claims.school })
    .filter((a) => !a.deleted && refId(a.data.subject) === subjectId);
}

function createSubject(args: Input, ctx: RequestCtx) {
  const input = objectInput(args.input);
  const claims = adminOf(ctx, input);
  const saved = ctx.app.writer.create('subjects', claims.school, subjectRecordFields(input));
  ctx.app.writer.notify(claims.school, STORES);
  return saved.data;
}

function updateSubject(args: Input, ctx: RequestCtx) {
  const input = objectInput(args.input);
  const claims = adminOf(ctx, input);
  const subject = liveRecord(ctx, claims, 'subjects', input.id, 'Subject');
  const saved = ctx.app.writer.update(subject, subjectRecordFields(input, subject.data));
  ctx.app.writer.notify(claims.school, STORES);
  return saved.data;
}

function deleteSubject(args: Input, ctx: RequestCtx) {
  const claims = adminOf(ctx);
  const subject = liveRecord(ctx, claims, 'subjects', args.id, 'Subject');
  removeChecked(new WriteCall(ctx.app, claims, 'subjects'), subjectStoreWrite, subject);
  ctx.app.writer.notify(claims.school, STORES);
  return removed(subject.id, 'Subject removed');
}

function subjectDetail(args: Input, ctx: RequestCtx) {
  const claims = adminOf(ctx);
  return liveRecord(ctx, claims, 'subjects', args.id, 'Subject').data;
}

export const subjectFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: { subject: { type: 'Subject', resolve: subjectDetail } },
  mutation: {
    createSubject: { type: 'Subject', resolve: createSubject },
    updateSubject: { type: 'Subject', resolve: updateSubject },
    deleteSubject: { type: 'DeleteResult', resolve: deleteSubject },
  },
};

/**
 * Every write of a subject: a name, a category and a type of the school's lists; a subject that
 * grades, papers or timetables still name is kept.
 */
export const subjectWriteRule: WriteRule = (attempt) => {
  const { app, claims, action, id } = attempt;
  if (action === 'delete') {
    const used = USERS_OF_SUBJECTS.some((store) =>
      app.records
        .list(store, { school: claims.school })
        .some((r) => !r.deleted && refId(r.data.subject) === id),
    );
    return used
      ? refuseInput('This subject is still used by grades, papers or timetables, so it was kept.')
      : null;
  }
  const after = afterWrite(attempt);
  const create = action === 'create';
  if (
    ((create && after.name !== undefined) || changes(attempt, 'name')) &&
    !trimmedText(after.name)
  )
    return refuseInput('The subject needs a name.');
  for (const [field, allowed, what] of [
    ['category', SUBJECT_CATEGORIES, 'Category'],
    ['type', SUBJECT_TYPES, 'Type'],
  ] as const) {
    const value = after[field];
    if (!changes(attempt, field) || value === null || value === '') continue;
    if (!allowed.includes(String(value).toUpperCase()))
      return refuseInput(`${what} must be one of ${allowed.join(', ')}.`);
  }
  return null;
};

const isLevel = (v: unknown) =>
  Number.isInteger(Number(v)) && Number(v) >= 0 && v !== '' && v !== null;

/**
 * Every write of a subject assignment (made with the staff operations): a teacher of this
 * school, then what the teacher's own form checks of each subject it assigns.
 */
export const subjectAssignmentWriteRule: WriteRule = (attempt) =>
  missingRefRefusal(attempt, 'teacher', 'teachers', 'This teacher could not be found.') ??
  subjectAssignmentShapeRule(attempt);

/**
 * A subject assignment's subject and classes: a subject of this school, held once by a
 * teacher, taught to class levels (whole numbers from 0). A new teacher's form checks these
 * before the teacher exists.
 */
export const subjectAssignmentShapeRule: WriteRule = (attempt) => {
  const { app, claims, action, id } = attempt;
  if (action === 'delete') return null;
  const after = afterWrite(attempt);
  const subject = refIn(after, 'subject', 'subjectId');
  const teacher = refIn(after, 'teacher', 'teacherId');
  const named = action === 'create' ? subject !== null || after.subject !== undefined : false;
  if (named || changes(attempt, 'subject') || changes(attempt, 'teacher')) {
    const rec = subject ? app.records.get('subjects', subject) : null;
    if (!rec || rec.deleted || rec.school !== claims.school)
      return refuseInput('Choose a subject of this school.');
    const held = app.records
      .list('subject_assignments', { school: claims.school })
      .some(
        (a) =>
          !a.deleted &&
          a.id !== id &&
          teacher !== null &&
          refIn(a.data, 'teacher', 'teacherId') === teacher &&
          refIn(a.data, 'subject', 'subjectId') === subject,
      );
    if (held) return refuseInput('This subject is already assigned to this teacher.');
  }
  if (changes(attempt, 'classes')) {
    const classes = after.classes;
    if (!Array.isArray(classes) || !classes.every(isLevel))
      return refuseInput('The classes must be class levels.');
  }
  return null;
};

/** Every write of a subject; its delete takes the assignments that teach it. */
export const subjectStoreWrite: StoreWrite = {
  rule: (attempt) => subjectWriteRule(attempt),
  remove(call, subject) {
    for (const a of assignmentsOf(call, call, subject.id)) call.app.writer.remove(a);
    call.app.writer.remove(subject);
    call.touched.add('subject_assignments');
  },
};
