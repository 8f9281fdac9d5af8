import type { RequestCtx } from '../../appTypes.js';
import { badInput, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { requireRole } from '../platform/guard.js';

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

const asObject = (v: unknown): RecordData =>
  v && typeof v === 'object' && !Array.isArray(v) ? (v as RecordData) : {};
const text = (v: unknown) => (typeof v === 'string' ? v : '');

function ownSchool(ctx: RequestCtx): StoredRecord {
  const claims = requireRole(ctx, 'admin');
  const rec = ctx.app.records.get('schools', claims.school);
  if (!rec || rec.deleted) throw notFound('School not found.');
  return rec;
}

function subaccountOf(school: StoredRecord) {
  const sub = asObject(school.data.paystackSubaccount);
  if (!text(sub.code)) return null;
  return {
    __typename: 'PaystackSubaccount',
    code: text(sub.code),
    bankCode: text(sub.bankCode) || null,
    bankName: text(sub.bankName) || null,
    accountNumber: text(sub.accountNumber),
    accountName: text(sub.accountName),
    feeBearer: BEARERS.includes(text(sub.feeBearer)) ? text(sub.feeBearer) : 'PARENT',
    status: text(sub.status) || 'ACTIVE',
  };
}

function settingsOf(school: StoredRecord) {
  const s = asObject(school.data.feePaymentSettings);
  const sub = subaccountOf(school);
  const mode = MODES.includes(text(s.minPartPaymentMode)) ? text(s.minPartPaymentMode) : 'NONE';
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
  const input = asObject(args.input);
  const mode = text(input.minPartPaymentMode);
  if (!MODES.includes(mode)) throw badInput('Choose NONE, AMOUNT or PERCENT.');
  const value = input.minPartPaymentValue;
  if (typeof value !== 'number' || !Number.isFinite(value) || value < 0)
    throw badInput('The minimum must be a number of 0 or more.');
  if (mode !== 'NONE' && value <= 0) throw badInput('The minimum must be above 0.');
  if (mode === 'PERCENT' && value > 100) throw badInput("A percentage can't be more than 100.");
  const saved = ctx.app.writer.update(school, {
    feePaymentSettings: {
      ...asObject(school.data.feePaymentSettings),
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
  if (!/^\d{10}$/.test(text(accountNumber))) throw badInput('An account number has 10 digits.');
  const name = KNOWN_ACCOUNTS[`${text(bankCode)}:${text(accountNumber)}`];
  if (!name) throw notFound("That account wasn't found at this bank.");
  return name;
}

function resolvePaystackAccount(args: Record<string, unknown>, ctx: RequestCtx) {
  ownSchool(ctx);
  return {
    __typename: 'PaystackAccount',
    accountNumber: text(args.accountNumber),
    accountName: accountNameOf(args.bankCode, args.accountNumber),
  };
}

function createPaystackSubaccount(args: Record<string, unknown>, ctx: RequestCtx) {
  const school = ownSchool(ctx);
  const input = asObject(args.input);
  const bank = BANKS.find((b) => b.code === input.bankCode);
  if (!bank) throw badInput('Choose a bank from the list.');
  const accountName = accountNameOf(input.bankCode, input.accountNumber);
  const before = subaccountOf(school);
  const saved = ctx.app.writer.update(school, {
    paystackSubaccount: {
      code: `ACCT_${school.id.slice(-6)}${text(input.accountNumber).slice(-4)}`,
      bankCode: bank.code,
      bankName: text(input.bankName) || bank.name,
      accountNumber: text(input.accountNumber),
      accountName,
      feeBearer: before?.feeBearer ?? 'PARENT',
      status: 'ACTIVE',
    },
    // A new account is set up for live payments, so it is usable from now on.
    feePaymentSettings: { ...asObject(school.data.feePaymentSettings), payoutAccountUsable: true },
  });
  ctx.app.writer.notify(school.id, ['school']);
  return schoolAnswer(saved);
}

function setFeeBearer(args: Record<string, unknown>, ctx: RequestCtx) {
  const school = ownSchool(ctx);
  const bearer = text(asObject(args.input).feeBearer);
  if (!BEARERS.includes(bearer)) throw badInput('Choose PARENT or SCHOOL.');
  if (!subaccountOf(school)) throw badInput('Set up a payout account first.');
  const saved = ctx.app.writer.update(school, {
    paystackSubaccount: { ...asObject(school.data.paystackSubaccount), feeBearer: bearer },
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
