import type { RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { adminOf, idOf, type Input, liveRecord, removed } from '../platform/schoolRecords.js';
import {
  afterWrite,
  enforce,
  refuseInput,
  type Refusal,
  type WriteAttempt,
  type WriteRule,
  writeAttempt,
} from '../../rules/writeRule.js';
import { changes } from '../../rules/fieldChanges.js';
import { refIn } from '../../rules/references.js';
import { objectInput, trimmedText } from '../platform/input.js';
import {
  commitRemove,
  listInParent,
  unlistFromParent,
  WriteCall,
  type StoreWrite,
} from '../../rules/storeWrite.js';

// The administrator's assessments and their papers. Each one made here gets the calendar entry
// that dates it, whose `ref` names it: the client finds an assessment's date through that ref.

const EXAM_STORES = ['exams', 'events'];
const PAPER_STORES = ['exam_types', 'events'];

const CATEGORIES = ['INTERNAL', 'ENTRANCE'];

function dayOf(v: unknown, what: string): string {
  const date = new Date(String(v ?? ''));
  if (!trimmedText(v) || Number.isNaN(date.getTime())) throw badInput(`The ${what} is not a date.`);
  return date.toISOString();
}

function optionalTime(v: unknown, what: string): string | null {
  return v === null || v === undefined || v === '' ? null : dayOf(v, what);
}

/** A reference the record may hold: empty, or a live record of the caller's school. */
function reference(ctx: RequestCtx, claims: TokenClaims, store: string, v: unknown, what: string) {
  const id = trimmedText(v) || trimmedText(objectInput(v).id);
  if (!id) return null;
  return liveRecord(ctx, claims, store, id, what).id;
}

const live = (ctx: Pick<RequestCtx, 'app'>, school: string, store: string) =>
  ctx.app.records.list(store, { school }).filter((r) => !r.deleted);

function examRecordFields(
  ctx: RequestCtx,
  claims: TokenClaims,
  input: Input,
  existing: RecordData | null,
) {
  const name = trimmedText(input.name) || trimmedText(existing?.name);
  if (!name) throw badInput('Assessment name is required');
  const session =
    reference(ctx, claims, 'sessions', input.session, 'Session') ?? idOf(existing?.session);
  const term = reference(ctx, claims, 'terms', input.term, 'Term') ?? idOf(existing?.term);
  if (!session) throw badInput('Session is required');
  if (!term) throw badInput('Term is required');
  const category =
    trimmedText(input.examCategory).toUpperCase() ||
    trimmedText(existing?.examCategory) ||
    'INTERNAL';
  if (!CATEGORIES.includes(category)) throw badInput('An assessment is INTERNAL or ENTRANCE.');
  // An entrance exam's results must never count toward internal reports.
  const cass =
    category === 'ENTRANCE'
      ? null
      : 'cass' in input
        ? reference(ctx, claims, 'cass', input.cass, 'CASS component')
        : (idOf(existing?.cass) ?? null);
  const target = (
    category === 'ENTRANCE' ? (input.targetClass ?? existing?.targetClass ?? null) : null
  ) as number | null;
  if (target !== null && !(Number.isInteger(target) && (target as number) >= 0))
    throw badInput('The target class must be a class level.');
  return { name, session, term, cass, examCategory: category, targetClass: target };
}

function makeEntry(
  ctx: RequestCtx,
  school: string,
  owner: { id: string; model: 'Exam' | 'ExamType' },
  title: string,
  term: string | null,
  event: Input,
): StoredRecord {
  const start = dayOf(event.startDate, 'date');
  return ctx.app.writer.create('events', school, {
    title,
    description: `Assessment window for ${title}`,
    type: 'EXAM',
    category: 'ASSESSMENT',
    startDate: start,
    endDate: event.endDate ? dayOf(event.endDate, 'end date') : start,
    startTime: optionalTime(event.startTime, 'start time'),
    endTime: optionalTime(event.endTime, 'end time'),
    term,
    ref: owner,
    createdBy: { id: school, model: 'School' },
  });
}

/** Moves the record's entry to the sent dates, making one when it has none yet. */
function placeEntry(
  ctx: RequestCtx,
  school: string,
  owner: { id: string; model: 'Exam' | 'ExamType' },
  title: string,
  term: string | null,
  current: unknown,
  event: Input,
): StoredRecord {
  const id = idOf(current) ?? (trimmedText(event.id) || null);
  const found = id ? ctx.app.records.get('events', id) : null;
  if (!found || found.deleted || found.school !== school)
    return makeEntry(ctx, school, owner, title, term, event);
  const start = dayOf(event.startDate, 'date');
  return ctx.app.writer.update(found, {
    title,
    startDate: start,
    endDate: event.endDate ? dayOf(event.endDate, 'end date') : start,
    ...(owner.model === 'ExamType'
      ? {
          startTime: optionalTime(event.startTime, 'start time'),
          endTime: optionalTime(event.endTime, 'end time'),
        }
      : {}),
    ref: owner,
  });
}

const withEvent = (saved: StoredRecord, entry: StoredRecord | null) => ({
  ...saved.data,
  event: entry ? entry.data : null,
});

function createExam(args: Input, ctx: RequestCtx) {
  const input = objectInput(args.input);
  const claims = adminOf(ctx, input);
  const fields = examRecordFields(ctx, claims, input, null);
  enforce(examWriteRule, writeAttempt(ctx.app, claims, 'exams', 'create', null, fields));
  const event = objectInput(input.event);
  if (!trimmedText(event.startDate)) throw badInput('Assessment date is required');
  const saved = ctx.app.writer.create('exams', claims.school, {
    ...fields,
    instructions: '',
    settings: objectInput(input.settings) as RecordData,
    acceptResponses: true,
    isFinalized: false,
    types: [],
  });
  const entry = makeEntry(
    ctx,
    claims.school,
    { id: saved.id, model: 'Exam' },
    fields.name,
    fields.term,
    event,
  );
  const linked = ctx.app.writer.update(saved, { event: entry.id });
  ctx.app.writer.notify(claims.school, EXAM_STORES);
  return withEvent(linked, entry);
}

function updateExam(args: Input, ctx: RequestCtx) {
  const input = objectInput(args.input);
  const claims = adminOf(ctx, input);
  const exam = liveRecord(ctx, claims, 'exams', input.id, 'Assessment');
  const fields = examRecordFields(ctx, claims, input, exam.data);
  const patch: RecordData = { ...fields };
  if (typeof input.instructions === 'string') patch.instructions = input.instructions;
  if (typeof input.isFinalized === 'boolean') patch.isFinalized = input.isFinalized;
  if (input.settings && typeof input.settings === 'object')
    patch.settings = objectInput(input.settings) as RecordData;
  enforce(examWriteRule, writeAttempt(ctx.app, claims, 'exams', 'update', exam, patch));
  let entry: StoredRecord | null = null;
  const event = objectInput(input.event);
  if (trimmedText(event.startDate)) {
    entry = placeEntry(
      ctx,
      claims.school,
      { id: exam.id, model: 'Exam' },
      fields.name,
      fields.term,
      exam.data.event,
      event,
    );
    patch.event = entry.id;
  } else {
    const id = idOf(exam.data.event);
    entry = id ? (ctx.app.records.get('events', id) ?? null) : null;
  }
  const saved = ctx.app.writer.update(exam, patch);
  ctx.app.writer.notify(claims.school, EXAM_STORES);
  return {
    ...withEvent(saved, entry),
    types: live(ctx, claims.school, 'exam_types')
      .filter((p) => idOf(p.data.exam) === exam.id)
      .map((p) => p.data),
  };
}

/** Removes the records' calendar entries, found through the records or their `ref`. */
function removeEntriesOf(ctx: Pick<RequestCtx, 'app'>, school: string, owners: StoredRecord[]) {
  const ids = new Set(owners.map((o) => o.id));
  const linked = new Set(owners.map((o) => idOf(o.data.event)).filter(Boolean));
  for (const e of live(ctx, school, 'events')) {
    const ref = objectInput(e.data.ref);
    if (linked.has(e.id) || ids.has(trimmedText(ref.id))) ctx.app.writer.remove(e);
  }
}

function deleteExam(args: Input, ctx: RequestCtx) {
  const claims = adminOf(ctx);
  const exam = liveRecord(ctx, claims, 'exams', args.id, 'Assessment');
  commitRemove(new WriteCall(ctx.app, claims, 'exams'), examStoreWrite, exam);
  ctx.app.writer.notify(claims.school, [...EXAM_STORES, 'exam_types']);
  return removed(exam.id, 'Assessment deleted');
}

function updateActiveExam(args: Input, ctx: RequestCtx) {
  const input = objectInput(args.input);
  const claims = adminOf(ctx, input);
  const exam = liveRecord(ctx, claims, 'exams', input.id, 'Assessment');
  if (typeof input.status !== 'boolean') throw badInput('Send the status as true or false.');
  enforce(
    examWriteRule,
    writeAttempt(ctx.app, claims, 'exams', 'update', exam, { acceptResponses: input.status }),
  );
  const saved = ctx.app.writer.update(exam, { acceptResponses: input.status });
  ctx.app.writer.notify(claims.school, ['exams']);
  const d = saved.data;
  return { id: d.id, name: d.name, acceptResponses: d.acceptResponses, updatedAt: d.updatedAt };
}

/** Minutes as the paper forms send them, kept in seconds like every copy of a paper. */
function secondsOfMinutes(v: unknown): number | null {
  if (v === null || v === undefined || v === '') return null;
  const n = Number(v);
  if (!Number.isFinite(n) || n <= 0) throw badInput('Time allowed must be a positive number');
  return Math.round(n * 60);
}

function invigilatorIds(ctx: RequestCtx, claims: TokenClaims, v: unknown): string[] {
  if (!Array.isArray(v)) throw badInput('The invigilators must be a list.');
  return v
    .map((t) => reference(ctx, claims, 'teachers', t, 'Teacher'))
    .filter((t): t is string => !!t);
}

function scheduleOf(event: Input) {
  const parts = [event.startDate, event.startTime, event.endTime].filter((v) => trimmedText(v));
  if (parts.length !== 0 && parts.length !== 3)
    throw badInput(
      'Provide an exam date, start time, and end time together — or leave all three blank to schedule later',
    );
  return parts.length === 3 ? event : null;
}

function createExamType(args: Input, ctx: RequestCtx) {
  const input = objectInput(args.input);
  const claims = adminOf(ctx, input);
  const exam = liveRecord(
    ctx,
    claims,
    'exams',
    trimmedText(input.exam) || objectInput(input.exam).id,
    'Assessment',
  );
  const type = trimmedText(input.type);
  const paperFields: RecordData = {
    exam: exam.id,
    type,
    timeAllowed: secondsOfMinutes(input.timeAllowed),
    isActive: input.isActive === true,
    settings: objectInput(input.settings) as RecordData,
    invigilators: [],
    studentOverrides: [],
  };
  enforce(
    examPaperWriteRule,
    writeAttempt(ctx.app, claims, 'exam_types', 'create', null, paperFields),
  );
  const schedule = input.event ? scheduleOf(objectInput(input.event)) : null;
  const saved = ctx.app.writer.create('exam_types', claims.school, paperFields);
  let entry: StoredRecord | null = null;
  let linked = saved;
  if (schedule) {
    entry = makeEntry(
      ctx,
      claims.school,
      { id: saved.id, model: 'ExamType' },
      type,
      idOf(exam.data.term),
      schedule,
    );
    linked = ctx.app.writer.update(saved, { event: entry.id });
  }
  const types = Array.isArray(exam.data.types) ? exam.data.types : [];
  ctx.app.writer.update(exam, { types: [...types, saved.id] });
  ctx.app.writer.notify(claims.school, [...PAPER_STORES, 'exams']);
  return withEvent(linked, entry);
}

function updateExamType(args: Input, ctx: RequestCtx) {
  const input = objectInput(args.input);
  const claims = adminOf(ctx, input);
  const paper = liveRecord(ctx, claims, 'exam_types', input.id, 'Exam type');
  const type = 'type' in input ? trimmedText(input.type) : trimmedText(paper.data.type);
  const exam = idOf(paper.data.exam) ?? '';
  const patch: RecordData = { type };
  if ('timeAllowed' in input) patch.timeAllowed = secondsOfMinutes(input.timeAllowed);
  if (typeof input.isActive === 'boolean') patch.isActive = input.isActive;
  if (input.settings && typeof input.settings === 'object')
    patch.settings = objectInput(input.settings) as RecordData;
  if ('invigilators' in input) patch.invigilators = invigilatorIds(ctx, claims, input.invigilators);
  // The name is checked even when unchanged: a paper keeps a name.
  const named = { ...paper, data: { ...paper.data, type: null } };
  enforce(examPaperWriteRule, writeAttempt(ctx.app, claims, 'exam_types', 'update', named, patch));
  let entry: StoredRecord | null = null;
  const schedule = input.event ? scheduleOf(objectInput(input.event)) : null;
  if (schedule) {
    const term = idOf(ctx.app.records.get('exams', exam)?.data.term) ?? null;
    entry = placeEntry(
      ctx,
      claims.school,
      { id: paper.id, model: 'ExamType' },
      type,
      term,
      paper.data.event,
      schedule,
    );
    patch.event = entry.id;
  } else {
    const id = idOf(paper.data.event);
    entry = id ? (ctx.app.records.get('events', id) ?? null) : null;
  }
  const saved = ctx.app.writer.update(paper, patch);
  ctx.app.writer.notify(claims.school, PAPER_STORES);
  return withEvent(saved, entry);
}

function deleteExamType(args: Input, ctx: RequestCtx) {
  const claims = adminOf(ctx);
  const paper = liveRecord(ctx, claims, 'exam_types', args.id, 'Exam type');
  commitRemove(new WriteCall(ctx.app, claims, 'exam_types'), examPaperStoreWrite, paper);
  ctx.app.writer.notify(claims.school, [...PAPER_STORES, 'exams']);
  return removed(paper.id, 'Type deleted');
}

export const examFields: { mutation: RootFields<RequestCtx> } = {
  mutation: {
    createExam: { type: 'Exam', resolve: createExam },
    updateExam: { type: 'Exam', resolve: updateExam },
    deleteExam: { type: 'DeleteResult', resolve: deleteExam },
    updateActiveExam: { type: 'Exam', resolve: updateActiveExam },
    createExamType: { type: 'ExamType', resolve: createExamType },
    updateExamType: { type: 'ExamType', resolve: updateExamType },
    deleteExamType: { type: 'DeleteResult', resolve: deleteExamType },
  },
};

const liveIn = (attempt: WriteAttempt, store: string) =>
  attempt.app.records
    .list(store, { school: attempt.claims.school })
    .filter((r) => !r.deleted && r.id !== attempt.id);

/** An assessment's name, given; its name in its term is the store's unique key. */
function nameRefusal(after: RecordData): Refusal | null {
  return trimmedText(after.name) ? null : refuseInput('Assessment name is required');
}

/**
 * Every write of an assessment: a name unique in its term, a session and a term, a category the
 * school knows, a CASS component linked to one assessment only, and a finalized assessment
 * taking no responses.
 */
export const examWriteRule: WriteRule = (attempt) => {
  if (attempt.action === 'delete') return null;
  const after = afterWrite(attempt);
  const create = attempt.action === 'create';
  const sets = (...fields: string[]) => create || fields.some((f) => changes(attempt, f));
  if (sets('name', 'session', 'sessionId', 'term', 'termId')) {
    const refusal = nameRefusal(after);
    if (refusal) return refusal;
  }
  const category = trimmedText(after.examCategory).toUpperCase() || 'INTERNAL';
  if (sets('examCategory') && !CATEGORIES.includes(category))
    return refuseInput('An assessment is INTERNAL or ENTRANCE.');
  const cass = refIn(after, 'cass', 'cassId');
  if (cass && sets('cass', 'cassId')) {
    const linked = liveIn(attempt, 'exams').find((e) => refIn(e.data, 'cass', 'cassId') === cass);
    if (linked)
      return refuseInput(
        `This CASS component is already linked to "${trimmedText(linked.data.name)}". Each CASS component can only be assigned to one assessment.`,
      );
  }
  if (
    changes(attempt, 'acceptResponses') &&
    after.acceptResponses === true &&
    after.isFinalized === true
  )
    return refuseInput("Finalized exams can't be activated — un-finalize first.");
  return null;
};

/** Every write of an exam paper: a type name unique in its assessment, and a positive time. */
export const examPaperWriteRule: WriteRule = (attempt) => {
  if (attempt.action === 'delete') return null;
  const after = afterWrite(attempt);
  const create = attempt.action === 'create';
  if ((create && after.type !== undefined) || changes(attempt, 'type')) {
    // Its type in its assessment is the store's unique key, compared as the shape says.
    if (!trimmedText(after.type)) return refuseInput('Type name cannot be empty');
  }
  const time = after.timeAllowed;
  if (changes(attempt, 'timeAllowed') && time !== null && time !== undefined) {
    if (typeof time !== 'number' || !Number.isFinite(time) || time <= 0)
      return refuseInput('Time allowed must be a positive number');
  }
  return null;
};

/** Every write of an assessment; its delete takes its papers and their calendar entries. */
export const examStoreWrite: StoreWrite = {
  rule: examWriteRule,
  remove(call, exam) {
    const papers = live(call, call.school, 'exam_types').filter(
      (p) => idOf(p.data.exam) === exam.id,
    );
    removeEntriesOf(call, call.school, [exam, ...papers]);
    for (const paper of papers) call.app.writer.remove(paper);
    call.app.writer.remove(exam);
    call.touched.add('exam_types').add('events');
  },
};

/** Where a paper is listed: its assessment's `types`. */
const examOf = (paper: StoredRecord) => ({ store: 'exams', ref: paper.data.exam, field: 'types' });

/**
 * Every write of a paper: a new paper is listed in its assessment; its delete takes its calendar
 * entry and leaves its assessment's list.
 */
export const examPaperStoreWrite: StoreWrite = {
  rule: examPaperWriteRule,
  afterSave(call, paper, before) {
    if (!before) listInParent(call, examOf(paper), paper.id);
  },
  remove(call, paper) {
    removeEntriesOf(call, call.school, [paper]);
    call.app.writer.remove(paper);
    unlistFromParent(call, examOf(paper), paper.id);
    call.touched.add('events');
  },
};
