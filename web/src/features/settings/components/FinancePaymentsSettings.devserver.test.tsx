// @vitest-environment page
import { fireEvent, screen, waitFor } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { settingsServer, settingsWorld } from '@test/support/settingsWorld';
import { DB } from '@/db';
import { useAppSelector } from '@/ui/store/hooks';
import { FinancePaymentsSettings } from './FinancePaymentsSettings';

const ctx = settingsServer();
const LONG = { timeout: 20_000 };
const SUBACCOUNT = {
  code: 'ACCT_old',
  bankCode: '044',
  bankName: 'Access Bank',
  accountNumber: '1234567890',
  accountName: 'HILL TOP SCHOOL FEES ACCOUNT',
  feeBearer: 'PARENT',
  status: 'ACTIVE',
};

function Card() {
  const school = useAppSelector((s) => s.school.school);
  return <FinancePaymentsSettings school={school} />;
}

async function open(set?: Record<string, unknown>) {
  const id = ctx.seeded.school.id;
  if (set) await ctx.server.control('POST', '/edit', { store: 'schools', id, set });
  // The payment settings stay on the server; this computer keeps the account on the record.
  const school = {
    id,
    name: 'Hill Top School',
    email: 'admin@school.test',
    ...(set?.paystackSubaccount ? { paystackSubaccount: set.paystackSubaccount } : {}),
  };
  // This computer's copy of the school, as after a sign-in (the last test's school goes).
  await DB._getDb()!.execute('DELETE FROM schools');
  await DB.put('school', school, { queue: false });
  const world = settingsWorld({ handle: ctx.client(), school });
  world.show(<Card />);
  return world;
}

const accountBox = () => screen.getByPlaceholderText('10 digits') as HTMLInputElement;
const bankBox = () => screen.getByLabelText('Bank') as HTMLSelectElement;
const button = (name: string) => screen.getByRole('button', { name }) as HTMLButtonElement;
async function toast(world: { toasts: unknown[] }, before: number) {
  await waitFor(() => expect(world.toasts.length).toBe(before + 1), LONG);
  return world.toasts.at(-1);
}

async function chooseBank(code: string) {
  await waitFor(() => expect(bankBox().disabled).toBe(false), LONG);
  fireEvent.change(bankBox(), { target: { value: code } });
}

describe('online fee payments card', { timeout: 60_000 }, () => {
  it('checks a bank account, sets it up and chooses who bears the fee', async () => {
    const world = await open();
    expect(
      await screen.findByText(
        "No payout account yet. Parents can't pay fees online until one is set up.",
      ),
    ).toBeTruthy();
    await chooseBank('058');
    fireEvent.change(accountBox(), { target: { value: '01234abc5678' } });
    expect(accountBox().value).toBe('012345678');
    expect(button('Check account').disabled).toBe(true);
    fireEvent.change(accountBox(), { target: { value: '01234abc56789' } });
    expect(accountBox().value).toBe('0123456789');
    fireEvent.click(button('Check account'));
    expect(await screen.findByText('HILL TOP SCHOOL', {}, LONG)).toBeTruthy();
    expect(screen.getByText("Save only if this is the school's account.")).toBeTruthy();

    const before = world.toasts.length;
    fireEvent.click(button('Set up payout account'));
    expect(await toast(world, before)).toEqual(['success', 'Payout account set up.']);
    expect(screen.getByText('HILL TOP SCHOOL (0123456789)')).toBeTruthy();
    expect(screen.getByText('Receiving payments')).toBeTruthy();
    expect(accountBox().value).toBe('');
    expect(bankBox().value).toBe('');
    expect(world.store.getState().school.school.paystackSubaccount).toMatchObject({
      accountNumber: '0123456789',
    });
    await waitFor(async () =>
      expect(await DB.get('school', ctx.seeded.school.id)).toMatchObject({
        paystackSubaccount: { accountNumber: '0123456789', status: 'ACTIVE' },
      }),
    );

    fireEvent.click(screen.getByRole('radio', { name: /^Deduct it from what we receive/ }));
    expect(await toast(world, before + 1)).toEqual(['success', 'Updated.']);
    const { records } = await ctx.server.control<{ records: Record<string, unknown>[] }>(
      'GET',
      '/records?store=schools',
    );
    expect(records.find((r) => r.id === ctx.seeded.school.id)).toMatchObject({
      paystackSubaccount: { accountNumber: '0123456789', feeBearer: 'SCHOOL' },
    });
  });

  it('tells an account the bank does not know, and a new detail clears it', async () => {
    await open();
    await chooseBank('058');
    fireEvent.change(accountBox(), { target: { value: '9999999999' } });
    fireEvent.click(button('Check account'));
    expect(
      await screen.findByText("That account wasn't found at this bank.", {}, LONG),
    ).toBeTruthy();
    fireEvent.change(accountBox(), { target: { value: '999999999' } });
    expect(screen.queryByText("That account wasn't found at this bank.")).toBeNull();
  });

  it('warns when the saved account must be set up again', async () => {
    await open({
      paystackSubaccount: SUBACCOUNT,
      feePaymentSettings: { payoutAccountUsable: false },
    });
    expect(await screen.findByText('Needs setting up again', {}, LONG)).toBeTruthy();
    expect(screen.getByRole('alert').textContent).toMatch(
      /^Online payments are switched off for this school until its bank details are entered again below\./,
    );
    expect(screen.getByText('HILL TOP SCHOOL FEES ACCOUNT (1234567890)')).toBeTruthy();
  });

  it('tells when the banks cannot be loaded', async () => {
    await ctx.server.control('POST', '/fail', {
      operation: 'PaystackBanks',
      code: 'INTERNAL_SERVER_ERROR',
    });
    await open();
    expect(await screen.findByRole('option', { name: "Couldn't load banks" }, LONG)).toBeTruthy();
    expect(
      screen.getByText(
        "The list of banks couldn't be loaded. Check the internet connection and reopen Settings.",
      ),
    ).toBeTruthy();
  });

  it('checks the part-payment rule before saving it', async () => {
    const world = await open();
    await waitFor(() => expect(button('Save part-payment rule').disabled).toBe(false), LONG);
    const cases: [string, string, [string, string]][] = [
      [
        'At least a share of what they owe',
        '101',
        ['error', "A percentage can't be more than 100."],
      ],
      ['At least a share of what they owe', '0', ['error', 'Enter a percentage above 0.']],
      ['At least a fixed amount', '', ['error', 'Enter an amount above 0.']],
      ['At least a fixed amount', '40', ['success', 'Saved.']],
    ];
    for (const [mode, typed, expected] of cases) {
      fireEvent.click(screen.getByRole('radio', { name: new RegExp(`^${mode}`) }));
      fireEvent.change(screen.getByRole('spinbutton'), { target: { value: typed } });
      const before = world.toasts.length;
      fireEvent.click(button('Save part-payment rule'));
      expect(await toast(world, before)).toEqual(expected);
    }
    fireEvent.click(screen.getByRole('radio', { name: /^Any amount/ }));
    expect(screen.queryByRole('spinbutton')).toBeNull();
    const before = world.toasts.length;
    fireEvent.click(button('Save part-payment rule'));
    expect(await toast(world, before)).toEqual(['success', 'Saved.']);
    const sent = (await ctx.server.requests('UpdateFeePaymentSettings')).map((r) => r.variables);
    expect(sent).toEqual([
      { input: { minPartPaymentMode: 'AMOUNT', minPartPaymentValue: 40 } },
      { input: { minPartPaymentMode: 'NONE', minPartPaymentValue: 0 } },
    ]);
  });
});
