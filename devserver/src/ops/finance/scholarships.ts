import type { RequestCtx } from '../../appTypes.js';
import { badInput } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { Json, RecordData } from '../../records.js';
import { moneyProblem, optionalDate, roundMoney } from './billing.js';
import { ownRecord } from '../platform/schoolRecords.js';
import { requireFinance } from './feeStructures.js';
import { serverNow } from '../platform/serverClock.js';
import {
  afterWrite,
  enforce,
  refuseForbidden,
  refuseInput,
  refuseMissing,
  type Refusal,
  type WriteRule,
  writeAttempt,
} from '../../rules/writeRule.js';
import { writesAny, writes } from '../../rules/fieldChanges.js';
import { schoolRecord } from '../../rules/references.js';
import { trimmedText } from '../platform/input.js';

// Scholarships awarded to students: changed while active, revoked once (revocation is final).
// Expiry is read from the dates and never changes the status.

const STORE = 'scholarships';
const TYPES = ['FULL', 'PARTIAL'];
const MAX_TEXT = 500;

type Input = Record<string, unknown>;

function optionalText(v: unknown, what: string): string | null {
  const value = trimmedText(v);
  if (value.length > MAX_TEXT) throw badInput(`${what} can be at most ${MAX_TEXT} characters.`);
  return value || null;
}

const TEXTS: [string, string][] = [
  ['description', 'The description'],
  ['eligibilityCriteria', 'The eligibility criteria'],
  ['sponsor', 'The sponsor'],
];
const TERMS = ['name', 'amount', 'type', 'awardedDate', 'expirationDate', ...TEXTS.map(([k]) => k)];

function dateOf(v: unknown): number | null {
  if (v === undefined || v === null || v === '') return null;
  return typeof v === 'string' ? Date.parse(v) : NaN;
}

/** The terms of an award as they will stand, checked in the order the form asks for them. */
function termsProblem(record: RecordData): Refusal | null {
  if (trimmedText(record.name).length > MAX_TEXT)
    return refuseInput(`The name can be at most ${MAX_TEXT} characters.`);
  if (!trimmedText(record.name)) return refuseInput('Enter a scholarship name.');
  const amount = moneyProblem(record.amount, 'Enter a valid amount greater than zero.');
  if (amount) return refuseInput(amount);
  if (!TYPES.includes(trimmedText(record.type) || 'FULL'))
    return refuseInput('A scholarship is FULL or PARTIAL.');
  const awarded = dateOf(record.awardedDate);
  if (Number.isNaN(awarded)) return refuseInput('The award date is not a date.');
  const expires = dateOf(record.expirationDate);
  if (Number.isNaN(expires)) return refuseInput('The expiration date is not a date.');
  if (awarded !== null && expires !== null && expires < awarded)
    return refuseInput('A scholarship cannot expire before it is awarded.');
  for (const [key, what] of TEXTS)
    if (trimmedText(record[key]).length > MAX_TEXT)
      return refuseInput(`${what} can be at most ${MAX_TEXT} characters.`);
  return null;
}

/**
 * A scholarship goes to a student of the school with sane terms; it changes while active, and
 * revocation (through its own action) is final.
 */
export const scholarshipWriteRule: WriteRule = (attempt) => {
  const { app, claims, action, before } = attempt;
  if (
    before?.status === 'REVOKED' &&
    (action === 'delete' || writesAny(attempt, [...TERMS, 'status', 'student']))
  )
    return refuseInput('This scholarship has been revoked.');
  if (action === 'delete') return null;
  if (
    (action === 'create' || writes(attempt, 'student')) &&
    !schoolRecord(app, claims.school, 'students', attempt.change?.student)
  )
    return refuseMissing('Student not found.');
  if (writes(attempt, 'status') && action === 'update' && attempt.change?.status !== 'ACTIVE')
    return refuseForbidden('A scholarship is revoked through its revocation, with its reason.');
  if (action === 'create' && !['ACTIVE', undefined].includes(attempt.change?.status as string))
    return refuseInput('A new scholarship is active.');
  return action === 'create' || writesAny(attempt, TERMS)
    ? termsProblem(afterWrite(attempt))
    : null;
};

/** The fields an award and an edit share, as the form sends them (the rule checked them). */
function scholarshipRecordFields(input: Input): RecordData {
  const amount = input.amount as number;
  const awardedDate = optionalDate(input.awardedDate, 'The award date');
  const expirationDate = optionalDate(input.expirationDate, 'The expiration date');
  return {
    name: trimmedText(input.name),
    type: trimmedText(input.type) || 'FULL',
    amount: roundMoney(amount),
    description: optionalText(input.description, 'The description'),
    eligibilityCriteria: optionalText(input.eligibilityCriteria, 'The eligibility criteria'),
    sponsor: optionalText(input.sponsor, 'The sponsor'),
    awardedDate,
    expirationDate,
  };
}

/** The terms an award or edit sends: every one, so a term left out is cleared as the form does. */
const termsOf = (input: Input): RecordData =>
  Object.fromEntries(TERMS.map((k) => [k, (input[k] ?? null) as Json]));

function awardScholarship(args: Input, ctx: RequestCtx) {
  const claims = requireFinance(ctx);
  const input = (args.input ?? {}) as Input;
  if (!trimmedText(input.student)) throw badInput('Select a student.');
  enforce(
    scholarshipWriteRule,
    writeAttempt(ctx.app, claims, STORE, 'create', null, {
      ...termsOf(input),
      student: trimmedText(input.student),
    }),
  );
  const student = ownRecord(ctx, claims.school, 'students', input.student, 'Student');
  const fields = scholarshipRecordFields(input);
  const saved = ctx.app.writer.create(STORE, claims.school, {
    ...fields,
    awardedDate: fields.awardedDate ?? serverNow(ctx.app).toISOString(),
    student: student.id,
    status: 'ACTIVE',
    awardedBy: { id: claims.sub, model: claims.role === 'admin' ? 'School' : 'Staff' },
    revokedAt: null,
    revokedReason: null,
  });
  ctx.app.writer.notify(claims.school, [STORE]);
  return saved.data;
}

function liveScholarship(ctx: RequestCtx, school: string, id: unknown) {
  const rec = ownRecord(ctx, school, STORE, id, 'Scholarship');
  if (rec.data.status === 'REVOKED') throw badInput('This scholarship has been revoked.');
  return rec;
}

function updateScholarship(args: Input, ctx: RequestCtx) {
  const claims = requireFinance(ctx);
  const input = (args.input ?? {}) as Input;
  const rec = liveScholarship(ctx, claims.school, input.id);
  enforce(
    scholarshipWriteRule,
    writeAttempt(ctx.app, claims, STORE, 'update', rec, {
      ...termsOf(input),
      awardedDate: (input.awardedDate ?? rec.data.awardedDate ?? null) as Json,
    }),
  );
  const fields = scholarshipRecordFields(input);
  const saved = ctx.app.writer.update(rec, {
    ...fields,
    awardedDate: fields.awardedDate ?? rec.data.awardedDate ?? null,
  });
  ctx.app.writer.notify(claims.school, [STORE]);
  return saved.data;
}

function revokeScholarship(args: Input, ctx: RequestCtx) {
  const claims = requireFinance(ctx);
  const rec = liveScholarship(ctx, claims.school, args.id);
  const reason = optionalText(args.reason, 'The reason');
  const acting = { ...ctx.app.writer.acting, reason, action: 'SCHOLARSHIP_REVOKED' };
  const saved = ctx.app.writer.actAs(acting, () =>
    ctx.app.writer.update(rec, {
      status: 'REVOKED',
      revokedAt: serverNow(ctx.app).toISOString(),
      revokedReason: reason,
    }),
  );
  ctx.app.writer.notify(claims.school, [STORE]);
  return saved.data;
}

export const scholarshipFields: { mutation: RootFields<RequestCtx> } = {
  mutation: {
    awardScholarship: { type: 'Scholarship', resolve: awardScholarship },
    updateScholarship: { type: 'Scholarship', resolve: updateScholarship },
    revokeScholarship: { type: 'Scholarship', resolve: revokeScholarship },
  },
};
