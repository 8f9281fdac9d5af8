import type { RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { StoredRecord } from '../../records.js';
import { ownRecord } from '../platform/schoolRecords.js';
import { paymentWriteRule } from './finance.js';
import { enforce, writeAttempt } from '../../rules/writeRule.js';
import { serverNow } from '../platform/serverClock.js';
import { requirePermission } from '../staff/staffPermission.js';
import { trimmedText } from '../platform/input.js';

// The corrections a payment takes after it is recorded: reversed (it stays, marked, and stops
// counting), matched to a bank statement or till record, and that match undone. Each asks for a
// reason or a reference, which the ledger keeps with the change.

const PAYMENTS = 'payments';
const MIN_REASON = 5;
const MAX_TEXT = 500;
const MAX_BATCH = 200;

type Args = Record<string, unknown>;

const requireFinance = (ctx: RequestCtx) => requirePermission(ctx, ['MANAGE_FINANCES']);

function reasonOf(v: unknown, what: string): string {
  const reason = trimmedText(v);
  if (reason.length < MIN_REASON)
    throw badInput(`${what} needs at least ${MIN_REASON} characters.`);
  if (reason.length > MAX_TEXT) throw badInput(`${what} can be at most ${MAX_TEXT} characters.`);
  return reason;
}

function paymentOf(ctx: RequestCtx, claims: TokenClaims, id: unknown): StoredRecord {
  return ownRecord(ctx, claims.school, PAYMENTS, id, 'Payment');
}

/** Writes with the reason known to the ledger entry the write makes. */
function withReason<T>(ctx: RequestCtx, reason: string | null, write: () => T): T {
  const app = ctx.app;
  return app.writer.actAs({ ...app.writer.acting, reason }, write);
}

function reversePayment(args: Args, ctx: RequestCtx) {
  const claims = requireFinance(ctx);
  const payment = paymentOf(ctx, claims, args.id);
  if (payment.data.status === 'REVERSED') throw badInput('This payment is already reversed.');
  // Only money that was received can be taken back (a pending or failed payment never counted),
  // and the reason stays with it: the rule a pushed reversal meets too.
  enforce(
    paymentWriteRule,
    writeAttempt(ctx.app, claims, PAYMENTS, 'update', payment, {
      status: 'REVERSED',
      reversalReason: typeof args.reason === 'string' ? args.reason : null,
    }),
  );
  const reason = reasonOf(args.reason, 'The reason');
  const saved = withReason(ctx, reason, () =>
    ctx.app.writer.update(payment, {
      status: 'REVERSED',
      reversedAt: serverNow(ctx.app).toISOString(),
      reversalReason: reason,
    }),
  );
  ctx.app.writer.notify(claims.school, [PAYMENTS]);
  return saved.data;
}

function reconcilePayments(args: Args, ctx: RequestCtx) {
  const claims = requireFinance(ctx);
  const input = (args.input ?? {}) as Args;
  const ids = Array.isArray(input.ids) ? [...new Set(input.ids.map((id) => trimmedText(id)))] : [];
  if (!ids.length || ids.some((id) => !id)) throw badInput('Choose the payments to reconcile.');
  if (ids.length > MAX_BATCH) throw badInput(`Reconcile at most ${MAX_BATCH} payments at once.`);
  const reference = trimmedText(input.reference);
  if (!reference) throw badInput('Give the statement or till reference.');
  if (reference.length > MAX_TEXT) throw badInput('The reference is too long.');
  const note = trimmedText(input.note) || null;
  // Every payment is checked before any is written, so a bad one changes nothing.
  const payments = ids.map((id) => paymentOf(ctx, claims, id));
  const reversed = payments.find((p) => p.data.status === 'REVERSED');
  if (reversed) throw badInput('A reversed payment cannot be reconciled.');
  // A pending or failed payment brought no money in, so there is nothing to match it to.
  if (payments.some((p) => p.data.status !== 'SUCCESSFUL'))
    throw badInput('Only a successful payment can be reconciled.');
  const at = serverNow(ctx.app).toISOString();
  const saved = payments.map(
    (p) =>
      withReason(ctx, note, () =>
        ctx.app.writer.update(p, {
          reconciledAt: at,
          reconciliationRef: reference,
          reconciliationNote: note,
        }),
      ).data,
  );
  ctx.app.writer.notify(claims.school, [PAYMENTS]);
  return saved;
}

function unreconcilePayment(args: Args, ctx: RequestCtx) {
  const claims = requireFinance(ctx);
  const payment = paymentOf(ctx, claims, args.id);
  if (!payment.data.reconciledAt) throw badInput('This payment is not reconciled.');
  const reason = reasonOf(args.reason, 'The reason');
  const saved = withReason(ctx, reason, () =>
    ctx.app.writer.update(payment, {
      reconciledAt: null,
      reconciliationRef: null,
      reconciliationNote: null,
    }),
  );
  ctx.app.writer.notify(claims.school, [PAYMENTS]);
  return saved.data;
}

export const paymentCorrectionFields: { mutation: RootFields<RequestCtx> } = {
  mutation: {
    reversePayment: { type: 'Payment', resolve: reversePayment },
    reconcilePayments: { type: 'Payment', resolve: reconcilePayments },
    unreconcilePayment: { type: 'Payment', resolve: unreconcilePayment },
  },
};
