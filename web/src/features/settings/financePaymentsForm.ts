// The online fee payment card's rules: the account number as typed, which payout account is
// shown, and the part-payment rule a save sends.

export type FeeBearer = 'PARENT' | 'SCHOOL';
export type PartPaymentMode = 'NONE' | 'AMOUNT' | 'PERCENT';

export interface PayoutAccount {
  bankCode?: string | null;
  bankName?: string | null;
  accountNumber: string;
  accountName: string;
  feeBearer?: FeeBearer | null;
  status?: string | null;
}

export interface FeePaymentSettings {
  minPartPaymentMode: PartPaymentMode | null;
  minPartPaymentValue: number | null;
  payoutAccountUsable: boolean;
  payoutAccount: PayoutAccount | null;
}

/** Digits only, at most ten: what a bank account number can hold. */
export const accountDigits = (typed: string) => typed.replace(/\D/g, '').slice(0, 10);

export const canCheckAccount = (bankCode: string, accountNumber: string) =>
  bankCode !== '' && /^\d{10}$/.test(accountNumber);

/**
 * The account shown: one just set up in this visit, else the settings' account (which is
 * receiving payments), else the one on the school record.
 */
export function shownAccount(
  justSetUp: PayoutAccount | null,
  settings: FeePaymentSettings | null,
  onRecord: unknown,
): PayoutAccount | null {
  if (justSetUp) return justSetUp;
  if (settings?.payoutAccount) return { ...settings.payoutAccount, status: 'ACTIVE' };
  const rec = onRecord as PayoutAccount | null | undefined;
  return rec && typeof rec === 'object' && rec.accountNumber ? rec : null;
}

export const accountLine = (a: PayoutAccount) => `${a.accountName} (${a.accountNumber})`;
export const statusText = (a: PayoutAccount) =>
  !a.status || a.status === 'ACTIVE' ? 'Receiving payments' : a.status;

export type PartPaymentCheck =
  | { ok: true; input: { minPartPaymentMode: PartPaymentMode; minPartPaymentValue: number } }
  | { ok: false; error: string };

/** NONE sends 0 whatever the field holds; the others a number above 0, a share at most 100. */
export function partPaymentToSend(mode: PartPaymentMode, typed: string): PartPaymentCheck {
  if (mode === 'NONE')
    return { ok: true, input: { minPartPaymentMode: 'NONE', minPartPaymentValue: 0 } };
  const text = typed.trim();
  const value = text === '' ? NaN : Number(text);
  if (!Number.isFinite(value) || value <= 0)
    return {
      ok: false,
      error: mode === 'PERCENT' ? 'Enter a percentage above 0.' : 'Enter an amount above 0.',
    };
  if (mode === 'PERCENT' && value > 100)
    return { ok: false, error: "A percentage can't be more than 100." };
  return { ok: true, input: { minPartPaymentMode: mode, minPartPaymentValue: value } };
}
