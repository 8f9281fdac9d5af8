import type { RequestCtx } from '../../appTypes.js';
import { badInput } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { idOf, ownRecord } from '../platform/schoolRecords.js';
import { requireOwnSchool, requireRole } from '../platform/guard.js';
import {
  enforce,
  refuseInput,
  type WriteRule,
  writeAttempt,
  readerCtx,
  refusalOf,
} from '../../rules/writeRule.js';
import { writtenFields } from '../../rules/fieldChanges.js';
import { serverRef } from '../../rules/references.js';
import { trimmedText } from '../platform/input.js';
import { removeChecked, WriteCall, type StoreWrite } from '../../rules/storeWrite.js';

// Awards and the people holding them, made by the school's administrator. Both stores reach
// the computers through their pulls, so every write ends with the store notice.

type Input = Record<string, unknown>;

export const ROLE_KEYS = [
  'STUDENT',
  'TEACHER',
  'NON_TEACHING_STAFF',
  'ALL_STAFF',
  'PARENT',
  'ALUMNI',
  'GRADUATING',
  'CLEANER',
  'MAINTENANCE',
  'ADMIN_STAFF',
  'COUNSELOR',
];
const LIMITS = { title: 200, description: 2000, category: 100, basedOn: 100 };
const PERSON_STORES: Record<string, string> = {
  Student: 'students',
  Teacher: 'teachers',
  NonTeachingStaff: 'non_teaching_staff',
};

function limited(value: unknown, max: number, what: string): string {
  const t = trimmedText(value);
  if (t.length > max) throw badInput(`${what} can be at most ${max} characters.`);
  return t;
}

function required(value: unknown, max: number, what: string): string {
  const t = limited(value, max, what);
  if (!t) throw badInput(`Enter ${what.toLowerCase()}.`);
  return t;
}

export function roleKeys(value: unknown, allowed = ROLE_KEYS): string[] {
  if (value === undefined || value === null) return [];
  if (!Array.isArray(value)) throw badInput('applicableTo must be a list of roles.');
  for (const key of value)
    if (typeof key !== 'string' || !allowed.includes(key))
      throw badInput(`applicableTo must hold only ${allowed.join(', ')}.`);
  return [...new Set(value as string[])];
}

function criteriaOf(ctx: RequestCtx, school: string, value: unknown): RecordData | null {
  if (value === undefined || value === null) return null;
  if (typeof value !== 'object' || Array.isArray(value)) throw badInput('criteria is an object.');
  const input = value as Input;
  const subjectId = idOf(input.subject);
  const subject = subjectId ? ownRecord(ctx, school, 'subjects', subjectId, 'Subject').id : null;
  const basedOn = limited(input.basedOn, LIMITS.basedOn, 'The basis');
  return { basedOn: basedOn || null, score: null, subject };
}

/** The award fields a create and an update share; an update names only what it changes. */
function awardRecordFields(
  ctx: RequestCtx,
  school: string,
  input: Input,
  partial: boolean,
): RecordData {
  const out: RecordData = {};
  const has = (key: string) => !partial || key in input;
  if (has('title')) out.title = required(input.title, LIMITS.title, 'The title');
  if (has('description'))
    out.description = required(input.description, LIMITS.description, 'The description');
  if (has('category')) out.category = required(input.category, LIMITS.category, 'The category');
  if (has('applicableTo')) out.applicableTo = roleKeys(input.applicableTo);
  if (has('criteria')) out.criteria = criteriaOf(ctx, school, input.criteria);
  for (const flag of ['isActive', 'isCustom', 'auto'] as const) {
    if (!(flag in input) || input[flag] === null) {
      if (!partial) out[flag] = flag === 'isActive';
      continue;
    }
    if (typeof input[flag] !== 'boolean') throw badInput(`${flag} is true or false.`);
    out[flag] = input[flag] as boolean;
  }
  return out;
}

/**
 * An award's fields as its form sends them. Its title is the store's unique key, compared as the
 * store's shape says on every path.
 */
export const awardWriteRule: WriteRule = (attempt) => {
  if (attempt.action === 'delete') return null;
  const { app, claims } = attempt;
  const changed = writtenFields(attempt);
  return refusalOf(() => awardRecordFields(readerCtx(app), claims.school, changed, true));
};

/**
 * An award is given to a person of the school for a session (and term) of it; a holding is
 * removed and given again, never edited.
 */
export const awardAssignmentWriteRule: WriteRule = (attempt) => {
  if (attempt.action === 'delete') return null;
  const changed = writtenFields(attempt);
  if (attempt.action === 'update')
    return Object.keys(changed).length
      ? refuseInput('An award holding is not edited: remove it and assign the award again.')
      : null;
  const ctx = readerCtx(attempt.app);
  const school = attempt.claims.school;
  return refusalOf(() => {
    const award = serverRef(changed.award);
    if (award) ownRecord(ctx, school, 'awards', award, 'Award');
    if (changed.awardee !== undefined && serverRef(changed.awardee))
      personRef(ctx, school, changed.awardee, 'Awardee');
    if (serverRef(changed.session)) sessionAndTerm(ctx, school, changed);
  });
};

function createAward(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = (args.input ?? {}) as Input;
  requireOwnSchool(claims, idOf(input.school));
  const fields = awardRecordFields(ctx, claims.school, input, false);
  enforce(awardWriteRule, writeAttempt(ctx.app, claims, 'awards', 'create', null, fields));
  const saved = ctx.app.writer.create('awards', claims.school, fields);
  ctx.app.writer.notify(claims.school, ['awards']);
  return saved.data;
}

function updateAward(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = (args.input ?? {}) as Input;
  const rec = ownRecord(ctx, claims.school, 'awards', input.id, 'Award');
  const fields = awardRecordFields(ctx, claims.school, input, true);
  enforce(awardWriteRule, writeAttempt(ctx.app, claims, 'awards', 'update', rec, fields));
  const saved = ctx.app.writer.update(rec, fields);
  ctx.app.writer.notify(claims.school, ['awards']);
  return saved.data;
}

const removed = (rec: StoredRecord, what: string) => ({
  __typename: 'DeleteResult',
  success: true,
  message: `${what} deleted.`,
  id: rec.id,
});

function deleteAward(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const rec = ownRecord(ctx, claims.school, 'awards', args.id, 'Award');
  const call = new WriteCall(ctx.app, claims, 'awards');
  removeChecked(call, awardStoreWrite, rec);
  call.notify();
  return removed(rec, 'Award');
}

/** Every write of an award; its holders, who would name nothing without it, go with it. */
export const awardStoreWrite: StoreWrite = {
  rule: (attempt) => awardWriteRule(attempt),
  remove(call, award) {
    for (const held of call.app.records.list('award_assignments', { school: call.school }))
      if (idOf(held.data.award) === award.id) call.app.writer.remove(held);
    call.app.writer.remove(award);
    call.touched.add('award_assignments');
  },
};

/** A person reference {id, model} whose person is of the caller's school. */
export function personRef(ctx: RequestCtx, school: string, value: unknown, what: string) {
  const ref = (value ?? {}) as Input;
  const model = trimmedText(ref.model);
  const store = PERSON_STORES[model];
  if (!store) throw badInput(`${what} must be a Student, Teacher or NonTeachingStaff.`);
  const person = ownRecord(ctx, school, store, idOf(ref.id), what);
  return { id: person.id, model };
}

/** A session and term of the school; the term, when given, must belong to the session. */
export function sessionAndTerm(ctx: RequestCtx, school: string, input: Input) {
  const session = ownRecord(ctx, school, 'sessions', idOf(input.session), 'Session');
  const termId = idOf(input.term);
  const term = termId ? ownRecord(ctx, school, 'terms', termId, 'Term') : null;
  if (term && idOf(term.data.session) && idOf(term.data.session) !== session.id)
    throw badInput('The term is not part of that session.');
  return { session: session.id, term: term?.id ?? null };
}

export function assignAward(
  ctx: RequestCtx,
  school: string,
  award: string,
  awardee: RecordData,
  period: { session: string; term: string | null },
) {
  return ctx.app.writer.create('award_assignments', school, { award, awardee, ...period });
}

function createAwardAssignment(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = (args.input ?? {}) as Input;
  requireOwnSchool(claims, idOf(input.school));
  const award = ownRecord(ctx, claims.school, 'awards', idOf(input.award), 'Award');
  const awardee = personRef(ctx, claims.school, input.awardee, 'Awardee');
  const period = sessionAndTerm(ctx, claims.school, input);
  const holding = { award: award.id, awardee, ...period };
  enforce(
    awardAssignmentWriteRule,
    writeAttempt(ctx.app, claims, 'award_assignments', 'create', null, holding),
  );
  const saved = assignAward(ctx, claims.school, award.id, awardee, period);
  ctx.app.writer.notify(claims.school, ['award_assignments']);
  return saved.data;
}

function deleteAwardAssignment(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const rec = ownRecord(ctx, claims.school, 'award_assignments', args.id, 'Assignment');
  ctx.app.writer.remove(rec);
  ctx.app.writer.notify(claims.school, ['award_assignments']);
  return removed(rec, 'Assignment');
}

export const awardFields: { mutation: RootFields<RequestCtx> } = {
  mutation: {
    createAward: { type: 'Award', resolve: createAward },
    updateAward: { type: 'Award', resolve: updateAward },
    deleteAward: { type: 'DeleteResult', resolve: deleteAward },
    createAwardAssignment: { type: 'AwardAssignment', resolve: createAwardAssignment },
    deleteAwardAssignment: { type: 'DeleteResult', resolve: deleteAwardAssignment },
  },
};
