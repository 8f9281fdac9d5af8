import type { RequestCtx } from '../../appTypes.js';
import { badInput, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { StoredRecord } from '../../records.js';
import { requireRole } from '../platform/guard.js';
// Untrimmed (rawText): an account number is exactly its ten digits, as sent.
import { recordObject, rawText } from '../platform/input.js';

// Online fee payment settings: the school's payout account (a subaccount at the payment
// provider, kept in the school record as `paystackSubaccount`), who bears the processing fee,
// and the smallest part payment. The provider is not reached here: a short fixed bank list and
// a few known account numbers stand in for it.

export const BANKS: readonly { name: string; code: string }[] = [
  { name: 'Access Bank', code: '044' },
  { name: 'Ecobank Nigeria', code: '050' },
  { name: 'First Bank of Nigeria', code: '011' },
  { name: 'Guaranty Trust Bank', code: '058' },
  { name: 'United Bank For Africa', code: '033' },
  { name: 'Zenith Bank', code: '057' },
];

/** Accounts the stand-in provider knows, by bank code and number. */
export const KNOWN_ACCOUNTS: Readonly<Record<string, string>> = {
  '058:0123456789': 'HILL TOP SCHOOL',
  '044:1234567890': 'HILL TOP SCHOOL FEES ACCOUNT',
  '057:2233445566': 'VALE SCHOOL',
};

const MODES = ['NONE', 'AMOUNT', 'PERCENT'];
const BEARERS = ['PARENT', 'SCHOOL'];

function ownSchool(ctx: RequestCtx): StoredRecord {
  const claims = requireRole(ctx, 'admin');
  const rec = ctx.app.records.get('schools', claims.school);
  if (!rec || rec.deleted) throw notFound('School not found.');
  return rec;
}

function subaccountOf(school: StoredRecord) {
  const sub = recordObject(school.data.paystackSubaccount);
  if (!rawText(sub.code)) return null;
  return {
    __typename: 'PaystackSubaccount',
    code: rawText(sub.code),
    bankCode: rawText(sub.bankCode) || null,
    bankName: rawText(sub.bankName) || null,
    accountNumber: rawText(sub.accountNumber),
    accountName: rawText(sub.accountName),
    feeBearer: BEARERS.includes(rawText(sub.feeBearer)) ? rawText(sub.feeBearer) : 'PARENT',
    status: rawText(sub.status) || 'ACTIVE',
  };
}

function settingsOf(school: StoredRecord) {
  const s = recordObject(school.data.feePaymentSettings);
  const sub = subaccountOf(school);
  const mode = MODES.includes(rawText(s.minPartPaymentMode))
    ? rawText(s.minPartPaymentMode)
    : 'NONE';
  return {
    __typename: 'FeePaymentSettings',
    minPartPaymentMode: mode,
    minPartPaymentValue: typeof s.minPartPaymentValue === 'number' ? s.minPartPaymentValue : 0,
    payoutAccountUsable: sub !== null && s.payoutAccountUsable !== false,
    payoutAccount: sub && {
      __typename: 'PayoutAccount',
      bankCode: sub.bankCode,
      bankName: sub.bankName,
      accountNumber: sub.accountNumber,
      accountName: sub.accountName,
      feeBearer: sub.feeBearer,
    },
  };
}

const schoolAnswer = (school: StoredRecord) => ({
  __typename: 'School',
  id: school.id,
  paystackSubaccount: subaccountOf(school),
});

function feePaymentSettings(_args: Record<string, unknown>, ctx: RequestCtx) {
  return settingsOf(ownSchool(ctx));
}

function updateFeePaymentSettings(args: Record<string, unknown>, ctx: RequestCtx) {
  const school = ownSchool(ctx);
  const input = recordObject(args.input);
  const mode = rawText(input.minPartPaymentMode);
  if (!MODES.includes(mode)) throw badInput('Choose NONE, AMOUNT or PERCENT.');
  const value = input.minPartPaymentValue;
  if (typeof value !== 'number' || !Number.isFinite(value) || value < 0)
    throw badInput('The minimum must be a number of 0 or more.');
  if (mode !== 'NONE' && value <= 0) throw badInput('The minimum must be above 0.');
  if (mode === 'PERCENT' && value > 100) throw badInput("A percentage can't be more than 100.");
  const saved = ctx.app.writer.update(school, {
    feePaymentSettings: {
      ...recordObject(school.data.feePaymentSettings),
      minPartPaymentMode: mode,
      minPartPaymentValue: mode === 'NONE' ? 0 : value,
    },
  });
  return settingsOf(saved);
}

function paystackBanks(_args: Record<string, unknown>, ctx: RequestCtx) {
  ownSchool(ctx);
  return BANKS.map((b) => ({ __typename: 'PaystackBank', ...b }));
}

function accountNameOf(bankCode: unknown, accountNumber: unknown): string {
  if (!/^\d{10}$/.test(rawText(accountNumber))) throw badInput('An account number has 10 digits.');
  const name = KNOWN_ACCOUNTS[`${rawText(bankCode)}:${rawText(accountNumber)}`];
  if (!name) throw notFound("That account wasn't found at this bank.");
  return name;
}

function resolvePaystackAccount(args: Record<string, unknown>, ctx: RequestCtx) {
  ownSchool(ctx);
  return {
    __typename: 'PaystackAccount',
    accountNumber: rawText(args.accountNumber),
    accountName: accountNameOf(args.bankCode, args.accountNumber),
  };
}

function createPaystackSubaccount(args: Record<string, unknown>, ctx: RequestCtx) {
  const school = ownSchool(ctx);
  const input = recordObject(args.input);
  const bank = BANKS.find((b) => b.code === input.bankCode);
  if (!bank) throw badInput('Choose a bank from the list.');
  const accountName = accountNameOf(input.bankCode, input.accountNumber);
  const before = subaccountOf(school);
  const saved = ctx.app.writer.update(school, {
    paystackSubaccount: {
      code: `ACCT_${school.id.slice(-6)}${rawText(input.accountNumber).slice(-4)}`,
      bankCode: bank.code,
      bankName: rawText(input.bankName) || bank.name,
      accountNumber: rawText(input.accountNumber),
      accountName,
      feeBearer: before?.feeBearer ?? 'PARENT',
      status: 'ACTIVE',
    },
    // A new account is set up for live payments, so it is usable from now on.
    feePaymentSettings: {
      ...recordObject(school.data.feePaymentSettings),
      payoutAccountUsable: true,
    },
  });
  ctx.app.writer.notify(school.id, ['school']);
  return schoolAnswer(saved);
}

function setFeeBearer(args: Record<string, unknown>, ctx: RequestCtx) {
  const school = ownSchool(ctx);
  const bearer = rawText(recordObject(args.input).feeBearer);
  if (!BEARERS.includes(bearer)) throw badInput('Choose PARENT or SCHOOL.');
  if (!subaccountOf(school)) throw badInput('Set up a payout account first.');
  const saved = ctx.app.writer.update(school, {
    paystackSubaccount: { ...recordObject(school.data.paystackSubaccount), feeBearer: bearer },
  });
  ctx.app.writer.notify(school.id, ['school']);
  return schoolAnswer(saved);
}

export const feePaymentFields: { query: RootFields<RequestCtx>; mutation: RootFields<RequestCtx> } =
  {
    query: {
      feePaymentSettings: { type: 'FeePaymentSettings', resolve: feePaymentSettings },
      paystackBanks: { type: 'PaystackBank', resolve: paystackBanks },
      resolvePaystackAccount: { type: 'PaystackAccount', resolve: resolvePaystackAccount },
    },
    mutation: {
      updateFeePaymentSettings: { type: 'FeePaymentSettings', resolve: updateFeePaymentSettings },
      createPaystackSubaccount: { type: 'School', resolve: createPaystackSubaccount },
      setFeeBearer: { type: 'School', resolve: setFeeBearer },
    },
  };
