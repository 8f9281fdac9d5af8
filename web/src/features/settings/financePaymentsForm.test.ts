import { describe, expect, it } from 'vitest';
import {
  accountDigits,
  accountLine,
  canCheckAccount,
  partPaymentToSend,
  shownAccount,
  statusText,
  type FeePaymentSettings,
} from './financePaymentsForm';

describe('online fee payment form', () => {
  it.each([
    ['01234abc56789', '0123456789'],
    ['012-345 6789', '0123456789'],
    ['12345678901234', '1234567890'],
    ['abc', ''],
  ])('keeps the digits of "%s"', (typed, kept) => expect(accountDigits(typed)).toBe(kept));

  it.each([
    ['058', '0123456789', true],
    ['058', '012345678', false],
    ['', '0123456789', false],
  ])('checks bank %s account %s: %s', (bank, number, can) =>
    expect(canCheckAccount(bank, number)).toBe(can),
  );

  it.each([
    ['PERCENT', '101', { ok: false, error: "A percentage can't be more than 100." }],
    ['PERCENT', '120', { ok: false, error: "A percentage can't be more than 100." }],
    ['PERCENT', '0', { ok: false, error: 'Enter a percentage above 0.' }],
    ['AMOUNT', '', { ok: false, error: 'Enter an amount above 0.' }],
    ['AMOUNT', 'ten', { ok: false, error: 'Enter an amount above 0.' }],
    [
      'AMOUNT',
      '10000',
      { ok: true, input: { minPartPaymentMode: 'AMOUNT', minPartPaymentValue: 10000 } },
    ],
    [
      'PERCENT',
      '100',
      { ok: true, input: { minPartPaymentMode: 'PERCENT', minPartPaymentValue: 100 } },
    ],
    ['NONE', '40', { ok: true, input: { minPartPaymentMode: 'NONE', minPartPaymentValue: 0 } }],
  ] as const)('%s with "%s"', (mode, typed, expected) =>
    expect(partPaymentToSend(mode, typed)).toEqual(expected),
  );

  it('shows the account just set up, else the settings one as receiving, else the record one', () => {
    const fresh = { accountNumber: '1', accountName: 'NEW', status: 'ACTIVE' };
    const settings: FeePaymentSettings = {
      minPartPaymentMode: 'NONE',
      minPartPaymentValue: 0,
      payoutAccountUsable: true,
      payoutAccount: { accountNumber: '2', accountName: 'SETTINGS' },
    };
    const onRecord = { accountNumber: '3', accountName: 'RECORD', status: 'PENDING' };
    expect(shownAccount(fresh, settings, onRecord)?.accountName).toBe('NEW');
    expect(shownAccount(null, settings, onRecord)).toMatchObject({ status: 'ACTIVE' });
    const fromRecord = shownAccount(null, { ...settings, payoutAccount: null }, onRecord)!;
    expect([accountLine(fromRecord), statusText(fromRecord)]).toEqual(['RECORD (3)', 'PENDING']);
    expect(shownAccount(null, null, null)).toBeNull();
  });
});
