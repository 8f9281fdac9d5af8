import type { RequestCtx } from '../appTypes.js';
import { badInput } from '../graphql/errors.js';
import type { RootFields } from '../graphql/execute.js';
import type { RecordData } from '../records.js';
import { optionalDate, roundMoney } from './billing.js';
import { ownRecord } from './classSections.js';
import { requireFinance } from './feeStructures.js';
import { serverNow } from './serverClock.js';

// Scholarships awarded to students: changed while active, revoked once (revocation is final).
// Expiry is read from the dates and never changes the status.

const STORE = 'scholarships';
const TYPES = ['FULL', 'PARTIAL'];
const MAX_TEXT = 500;

type Input = Record<string, unknown>;

const text = (v: unknown) => (typeof v === 'string' ? v.trim() : '');

function optionalText(v: unknown, what: string): string | null {
  const value = text(v);
  if (value.length > MAX_TEXT) throw badInput(`${what} can be at most ${MAX_TEXT} characters.`);
  return value || null;
}

/** The fields an award and an edit share, checked in the order the form asks for them. */
function scholarshipFields(input: Input): RecordData {
  const name = optionalText(input.name, 'The name');
  if (!name) throw badInput('Enter a scholarship name.');
  const amount = input.amount;
  if (typeof amount !== 'number' || !Number.isFinite(amount) || amount <= 0)
    throw badInput('Enter a valid amount greater than zero.');
  const type = text(input.type) || 'FULL';
  if (!TYPES.includes(type)) throw badInput('A scholarship is FULL or PARTIAL.');
  const awardedDate = optionalDate(input.awardedDate, 'The award date');
  const expirationDate = optionalDate(input.expirationDate, 'The expiration date');
  if (awardedDate && expirationDate && expirationDate < awardedDate)
    throw badInput('A scholarship cannot expire before it is awarded.');
  return {
    name,
    type,
    amount: roundMoney(amount),
    description: optionalText(input.description, 'The description'),
    eligibilityCriteria: optionalText(input.eligibilityCriteria, 'The eligibility criteria'),
    sponsor: optionalText(input.sponsor, 'The sponsor'),
    awardedDate,
    expirationDate,
  };
}

function awardScholarship(args: Input, ctx: RequestCtx) {
  const claims = requireFinance(ctx);
  const input = (args.input ?? {}) as Input;
  if (!text(input.student)) throw badInput('Select a student.');
  const student = ownRecord(ctx, claims.school, 'students', input.student, 'Student');
  const fields = scholarshipFields(input);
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
  const fields = scholarshipFields(input);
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

export const scholarshipOperationFields: RootFields<RequestCtx> = {
  awardScholarship: { type: 'Scholarship', resolve: awardScholarship },
  updateScholarship: { type: 'Scholarship', resolve: updateScholarship },
  revokeScholarship: { type: 'Scholarship', resolve: revokeScholarship },
};
