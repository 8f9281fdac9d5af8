// @vitest-environment page
import { ApolloProvider } from '@apollo/client';
import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter, Route, Routes } from 'react-router-dom';
import { afterEach, expect, test, vi } from 'vitest';
import { DB } from '@/db';
import { ADD_FEE_TYPE } from '@/sync/operations/feeTypeDocuments';
import { CREATE_EXPENSE, CREATE_INVOICE } from '../api/financeDocuments';
import {
  CREATE_PAYMENT,
  SAVE_FEE_STRUCTURE,
  SET_STUDENT_TERM_FEES,
} from '@/sync/operations/financeDocuments';
import { REVERSE_PAYMENT } from '../api/ledgerDocuments';
import { adminSyncConfigs } from '@/sync/operations/library';
import { formatDate } from '@tvh/common/dates/formatDate';
import { setSchool } from '@/ui/store';
import { devserverSuite } from '@test/support/devserverSuite';
import { hookWorld, pageDbPerTest } from '@test/support/hookHarness';
import {
  DEFAULT_FEE_TYPES,
  EARLIER_TERM,
  JSS2,
  SESSION,
  STUDENTS,
  TERM,
  gqlAs as serverAs,
  seedFinanceSchool,
  testId,
} from '../financeTestSchool';
import { FinancePage } from './FinancePage';

vi.setConfig({ testTimeout: 40_000 });

const suite = devserverSuite();
afterEach(cleanup);

const [ADA, BOLA] = STUDENTS.map((s) => s.id);

pageDbPerTest();

const seeded = (feeTypes = DEFAULT_FEE_TYPES) => seedFinanceSchool(suite.server, { feeTypes });

function open(
  token: string,
  schoolId: string,
  {
    online = true,
    tab = 'fees',
    fetch,
  }: { online?: boolean; tab?: string; fetch?: typeof globalThis.fetch } = {},
) {
  const handle = suite.client(token, { offline: !online, fetch });
  const world = hookWorld({
    online,
    client: handle.client as never,
    auth: { id: schoolId, type: 'admin' },
    configs: adminSyncConfigs().filter((c) => ['payments', 'invoices'].includes(c.storeName)),
  });
  world.store.dispatch(setSchool({ id: schoolId }));
  render(
    <ApolloProvider client={handle.client}>
      {world.wrapAll(
        <MemoryRouter initialEntries={[`/admin/finance?tab=${tab}`]}>
          <Routes>
            <Route path="/admin/finance" element={<FinancePage />} />
          </Routes>
        </MemoryRouter>,
      )}
    </ApolloProvider>,
  );
  return world;
}

const gqlAs = (token: string) => serverAs(suite.server, token);

const amountCell = (row: string, column: string) =>
  screen.getByLabelText(`${row} — ${column}`) as HTMLInputElement;

test('the term fees: fee types start the grid, a class pays its own list, and applying reports what it did', async () => {
  const seed = await seeded();
  const gql = gqlAs(seed.school.token);
  // Bola's bill was set by hand before the structure exists.
  await gql(SET_STUDENT_TERM_FEES, {
    input: { student: BOLA, term: TERM, items: [{ description: 'Tuition', amount: 1000 }] },
  });
  const world = open(seed.school.token, seed.school.id);
  expect(
    await screen.findByText(
      /^What every student owes for First Term · 2025\/2026\./,
      {},
      { timeout: 15_000 },
    ),
  ).toBeTruthy();
  // No lines yet: one empty row per visible fee type, in order.
  await waitFor(() =>
    expect(
      (screen.getAllByLabelText('Fee name') as HTMLInputElement[]).map((n) => n.value),
    ).toEqual(['Tuition', 'Uniform']),
  );

  fireEvent.change(amountCell('Tuition', 'All classes'), { target: { value: '50000' } });
  fireEvent.change(amountCell('Uniform', 'All classes'), { target: { value: '2250.5' } });
  fireEvent.change(await screen.findByLabelText('Give a class its own fees'), {
    target: { value: JSS2 },
  });
  expect(amountCell('Uniform', 'JSS 2').value).toBe('2250.5');
  fireEvent.change(amountCell('Uniform', 'JSS 2'), { target: { value: '' } });
  const totals = screen.getByText('Total per student').closest('tr') as HTMLElement;
  expect(
    within(totals)
      .getAllByRole('cell')
      .map((c) => c.textContent),
  ).toEqual(['₦52,250.5', '₦50,000', '']);
  expect(screen.getByText(/You have unsaved changes\./)).toBeTruthy();
  fireEvent.change(screen.getByLabelText('Due date (optional)'), {
    target: { value: '2026-01-09' },
  });

  fireEvent.click(screen.getByRole('button', { name: 'Save and apply to students' }));
  await waitFor(() =>
    expect(world.toasts).toContainEqual(['success', 'Fees applied: 2 billed, 1 left as adjusted.']),
  );
  const sent = (await suite.server.requests('SaveFeeStructure'))[0].variables as {
    input: Record<string, unknown>;
  };
  expect(sent.input).toMatchObject({
    dueDate: '2026-01-09T00:00:00.000Z',
    classOverrides: [
      {
        classId: JSS2,
        items: [
          { name: 'Tuition', amount: 50000 },
          { name: 'Uniform', amount: 0 },
        ],
      },
    ],
  });
  expect(await screen.findByText(/^Last applied to students on /)).toBeTruthy();

  fireEvent.click(screen.getByRole('button', { name: 'Save and apply to students' }));
  await waitFor(() =>
    expect(world.toasts).toContainEqual(['success', 'Fees applied. Nothing needed changing.']),
  );

  fireEvent.click(screen.getByRole('tab', { name: 'Students (3)' }));
  const bola = await screen.findByRole('row', { name: 'Bola Ade' });
  expect(within(bola).getByText('Adjusted')).toBeTruthy();
  expect(within(bola).getAllByText('₦1,000')).toHaveLength(2);
  const chidi = screen.getByRole('row', { name: 'Chidi Eze' });
  expect(within(chidi).getAllByText('₦50,000').length).toBe(2);
});

test('a duplicate fee name sends nothing; offline the panel only asks for the connection', async () => {
  const seed = await seeded();
  const world = open(seed.school.token, seed.school.id);
  await screen.findByText(/^What every student owes/, {}, { timeout: 15_000 });
  await waitFor(() => expect(screen.getAllByLabelText('Fee name')).toHaveLength(2));
  const names = screen.getAllByLabelText('Fee name');
  fireEvent.change(names[1], { target: { value: 'tuition ' } });
  fireEvent.click(screen.getByRole('button', { name: 'Save only' }));
  await waitFor(() =>
    expect(world.toasts).toContainEqual(['error', 'Two fee lines have the same name.']),
  );
  expect(await suite.server.requests('SaveFeeStructure')).toEqual([]);
  fireEvent.change(names[1], { target: { value: 'Uniform' } });
  fireEvent.click(screen.getByRole('button', { name: 'Save only' }));
  await waitFor(() =>
    expect(world.toasts).toContainEqual([
      'success',
      "Fee structure saved. Students' bills are unchanged until you apply it.",
    ]),
  );
  cleanup();
  open(seed.school.token, seed.school.id, { online: false });
  expect(await screen.findByText('Fees need an internet connection.')).toBeTruthy();
});

test('a payment on an invoice starts from the server balance, then a reversal brings the bill back', async () => {
  const seed = await seeded();
  const gql = gqlAs(seed.school.token);
  const created = await gql(CREATE_INVOICE, {
    input: { student: ADA, items: [{ description: 'Trip', amount: 8000 }] },
  });
  const invoiceId = created.data.createInvoice?.id as string;
  await DB.put(
    'invoices',
    {
      id: invoiceId,
      schoolId: seed.school.id,
      studentId: ADA,
      items: [{ description: 'Trip', amount: 8000 }],
      totalAmount: 8000,
    } as never,
    { queue: false },
  );
  // Paid online after the last pull: the dialog's amount counts it.
  await suite.server.control('POST', '/online-payment', {
    student: ADA,
    invoice: invoiceId,
    amount: 3000,
  });
  const world = open(seed.school.token, seed.school.id, { tab: 'invoices' });
  fireEvent.click(await screen.findByRole('button', { name: /Ada Obi/ }, { timeout: 15_000 }));
  fireEvent.click(await screen.findByRole('button', { name: 'Record Payment' }));
  const amount = await screen.findByLabelText('Amount');
  await waitFor(() => expect((amount as HTMLInputElement).value).toBe('5000'));
  fireEvent.change(amount, { target: { value: '2000' } });
  expect(screen.getByRole('button', { name: 'Tuition' }).getAttribute('aria-pressed')).toBe('true');
  fireEvent.click(
    within(screen.getByRole('dialog')).getByRole('button', { name: 'Record Payment' }),
  );
  await waitFor(() => expect(world.toasts).toContainEqual(['success', 'Payment recorded']));
  const list = await screen.findByRole('list', { name: 'Invoices' });
  await waitFor(() => expect(within(list).getByText('Part paid')).toBeTruthy());

  fireEvent.click(screen.getByRole('tab', { name: 'Payments' }));
  fireEvent.click(await screen.findByRole('button', { name: /2,000\.00 · Cash/ }));
  fireEvent.click(await screen.findByRole('button', { name: 'Reverse' }));
  const reason = screen.getByRole('textbox', { name: /^Why is it being reversed\?/ });
  for (const text of ['abcd', '  abcd  ']) {
    fireEvent.change(reason, { target: { value: text } });
    expect(screen.getByRole('button', { name: 'Reverse payment' })).toHaveProperty(
      'disabled',
      true,
    );
  }
  fireEvent.change(reason, { target: { value: 'Entered twice' } });
  fireEvent.click(screen.getByRole('button', { name: 'Reverse payment' }));
  await waitFor(() => expect(world.toasts).toContainEqual(['success', 'Payment reversed']));
  // The dialog stays until the payments are pulled again; a row pressed before it closes would
  // be closed with it.
  await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull(), { timeout: 15_000 });
  const payments = await screen.findByRole('list', { name: 'Payments' });
  await waitFor(() => expect(within(payments).getByText('Reversed')).toBeTruthy(), {
    timeout: 15_000,
  });
  fireEvent.click(within(payments).getByRole('button', { name: /Reversed/ }));
  expect(await screen.findByText(/ · Entered twice$/)).toBeTruthy();
});

test('without fee types the payment cannot be saved; offline the lists read and the action waits', async () => {
  const seed = await seeded([]);
  const pending = { id: testId('9a', 1), amount: 37500, paymentMethod: 'CASH', status: 'PENDING' };
  // The server holds it too: the page's first pull is a full one, which drops a clean row the
  // server lacks whenever it lands.
  await suite.server.control('POST', '/seed', {
    schoolId: seed.school.id,
    records: { payments: [{ ...pending, student: ADA }] },
  });
  await DB.put('payments', { ...pending, schoolId: seed.school.id, studentId: ADA } as never, {
    queue: false,
  });
  open(seed.school.token, seed.school.id, { tab: 'payments' });
  fireEvent.click(
    await screen.findByRole('button', { name: 'Record Payment' }, { timeout: 15_000 }),
  );
  const noFeeTypes =
    'No fee types configured yet — add one under Settings → Fees before recording a payment.';
  const dialog = await screen.findByRole('dialog');
  await within(dialog).findByRole('group', { name: 'Type' });
  fireEvent.change(within(dialog).getByLabelText('Amount'), { target: { value: '5000' } });
  // Said in the type list and again where the disabled button is pressed, with the button's title.
  expect(within(dialog).getByRole('group', { name: 'Type' }).textContent).toContain(noFeeTypes);
  expect(within(dialog).getByRole('alert').textContent).toBe(noFeeTypes);
  const recordButton = within(dialog).getByRole('button', { name: 'Record Payment' });
  expect(recordButton).toHaveProperty('disabled', true);
  expect(recordButton.getAttribute('title')).toBe(noFeeTypes);
  fireEvent.click(within(dialog).getByRole('button', { name: 'Cancel' }));
  // A pending payment offers no corrections.
  fireEvent.click(await screen.findByRole('button', { name: /37,500\.00 · Cash/ }));
  expect(await screen.findByText('Pending', { selector: 'dd' })).toBeTruthy();
  expect(screen.queryByRole('button', { name: 'Reverse' })).toBeNull();
  cleanup();

  open(seed.school.token, seed.school.id, { tab: 'payments', online: false });
  const action = await screen.findByRole('button', { name: 'Record Payment' });
  expect(action).toHaveProperty('disabled', true);
  expect(action.getAttribute('title')).toBe('Finance actions require an internet connection');
  expect(await screen.findByText(/37,500\.00 · Cash/)).toBeTruthy();
});

test("a school's first payment: the fees it applied become its fee types from the payment dialog", async () => {
  const seed = await seeded([]);
  const world = open(seed.school.token, seed.school.id);
  await screen.findByText(/^What every student owes/, {}, { timeout: 15_000 });
  // No fee types: the grid starts empty, and the school names its own fees.
  const addFee = screen.getByRole('button', { name: 'Add a fee' });
  fireEvent.click(addFee);
  fireEvent.click(addFee);
  const [tuition, books] = screen.getAllByLabelText('Fee name');
  fireEvent.change(tuition, { target: { value: 'Tuition' } });
  fireEvent.change(books, { target: { value: 'Books' } });
  fireEvent.change(amountCell('Tuition', 'All classes'), { target: { value: '40000' } });
  fireEvent.change(amountCell('Books', 'All classes'), { target: { value: '5000' } });
  fireEvent.click(screen.getByRole('button', { name: 'Save and apply to students' }));
  await waitFor(() =>
    expect(world.toasts.some(([k, m]) => k === 'success' && m.startsWith('Fees applied'))).toBe(
      true,
    ),
  );

  fireEvent.click(screen.getByRole('tab', { name: 'Payments' }));
  fireEvent.click(await screen.findByRole('button', { name: 'Record Payment' }));
  const dialog = await screen.findByRole('dialog', { name: 'Record Payment' });
  const settings = await within(dialog).findByRole('link', { name: 'Settings → Fees' });
  expect(settings.getAttribute('href')).toBe('/admin/settings?section=fees');
  await within(dialog).findByText("This term's fees are Tuition and Books.");
  fireEvent.click(within(dialog).getByRole('button', { name: 'Use them as fee types' }));
  const type = () => within(dialog).getByRole('group', { name: 'Type' });
  await waitFor(() =>
    expect(
      within(type())
        .getAllByRole('button')
        .map((b) => b.textContent),
    ).toEqual(['Tuition', 'Books']),
  );
  expect(within(type()).getByRole('button', { name: 'Tuition' }).getAttribute('aria-pressed')).toBe(
    'true',
  );

  fireEvent.change(within(dialog).getByLabelText('Student'), { target: { value: 'ad' } });
  fireEvent.click(await within(dialog).findByRole('option', { name: /Ada Obi — S1/ }));
  fireEvent.change(within(dialog).getByLabelText('Amount'), { target: { value: '40000' } });
  fireEvent.click(within(dialog).getByRole('button', { name: 'Record Payment' }));
  await waitFor(() => expect(world.toasts).toContainEqual(['success', 'Payment recorded']));
  const [sent] = await suite.server.requests('CreatePayment');
  expect(sent.variables).toMatchObject({
    input: { student: ADA, amount: 40000, paymentType: 'Tuition' },
  });
});

test('a deleted invoice leaves the list at once, with no change left to send; a refusal keeps it', async () => {
  const seed = await seeded();
  const gql = gqlAs(seed.school.token);
  const invoices = [];
  for (const [student, description] of [
    [ADA, 'Trip'],
    [BOLA, 'Books'],
  ]) {
    const created = await gql(CREATE_INVOICE, {
      input: { student, items: [{ description, amount: 4000 }] },
    });
    const invoiceId = created.data.createInvoice?.id as string;
    invoices.push(invoiceId);
    await DB.put(
      'invoices',
      {
        id: invoiceId,
        schoolId: seed.school.id,
        studentId: student,
        items: [{ description, amount: 4000 }],
        totalAmount: 4000,
      } as never,
      { queue: false },
    );
  }
  const world = open(seed.school.token, seed.school.id, { tab: 'invoices' });
  fireEvent.click(await screen.findByRole('button', { name: /Ada Obi/ }, { timeout: 15_000 }));
  fireEvent.click(await screen.findByRole('button', { name: 'Delete' }));
  fireEvent.click(await screen.findByRole('button', { name: 'Ok' }));
  await waitFor(() => expect(world.toasts).toContainEqual(['success', 'Invoice deleted']));
  await waitFor(() => expect(screen.queryByRole('button', { name: /Ada Obi/ })).toBeNull());
  expect(await DB.get('invoices', invoices[0])).toBeNull();
  expect(await DB.getPendingChanges('invoices')).toEqual([]);

  // The server refuses Bola's: this computer keeps it and says why.
  await suite.server.control('POST', '/fail', {
    operation: 'DeleteInvoice',
    code: 'BAD_USER_INPUT',
    message: 'This invoice is locked.',
  });
  fireEvent.click(screen.getByRole('button', { name: /Bola Ade/ }));
  fireEvent.click(await screen.findByRole('button', { name: 'Delete' }));
  fireEvent.click(await screen.findByRole('button', { name: 'Ok' }));
  await waitFor(() => expect(world.toasts.at(-1)).toEqual(['error', 'This invoice is locked.']));
  expect(screen.getByRole('button', { name: 'Delete' }).hasAttribute('disabled')).toBe(false);
  expect(await DB.get('invoices', invoices[1])).not.toBeNull();
});

/** A cash payment the server holds and this computer has already pulled. */
async function pulledPayment(
  seed: { school: { id: string; token: string } },
  input: { student: string; amount: number; paymentType: string },
) {
  const made = await gqlAs(seed.school.token)(CREATE_PAYMENT, {
    input: { ...input, paymentMethod: 'CASH', status: 'SUCCESSFUL' },
  });
  const paymentId = made.data.createPayment?.id as string;
  await DB.put(
    'payments',
    {
      id: paymentId,
      schoolId: seed.school.id,
      studentId: input.student,
      amount: input.amount,
      paymentType: input.paymentType,
      paymentMethod: 'CASH',
      status: 'SUCCESSFUL',
      date: new Date().toISOString(),
    } as never,
    { queue: false },
  );
  return paymentId;
}

const serverPayment = async (paymentId: string) =>
  (
    (await suite.server.control('GET', '/records?store=payments')) as {
      records: Record<string, unknown>[];
    }
  ).records.find((p) => p.id === paymentId);

test('a payment is matched to a statement line, and the match is undone only with a reason', async () => {
  const seed = await seeded();
  const paymentId = await pulledPayment(seed, {
    student: ADA,
    amount: 12000,
    paymentType: 'Tuition',
  });
  const world = open(seed.school.token, seed.school.id, { tab: 'payments' });
  const row = () => screen.getByRole('button', { name: /12,000\.00 · Cash/ });
  await screen.findByRole('button', { name: /12,000\.00 · Cash/ }, { timeout: 15_000 });

  fireEvent.click(row());
  fireEvent.click(await screen.findByRole('button', { name: 'Mark reconciled' }));
  expect(await screen.findByRole('heading', { name: 'Mark as reconciled' })).toBeTruthy();
  const reference = screen.getByRole('textbox', { name: /^Statement or till reference/ });
  const markButton = () => screen.getByRole('button', { name: 'Mark reconciled' });
  for (const text of ['', '   ']) {
    fireEvent.change(reference, { target: { value: text } });
    expect(markButton()).toHaveProperty('disabled', true);
  }
  fireEvent.change(reference, { target: { value: ' STMT-0042 ' } });
  fireEvent.change(screen.getByRole('textbox', { name: 'Note (optional)' }), {
    target: { value: 'Matched by the bursar' },
  });
  fireEvent.click(markButton());
  await waitFor(() =>
    expect(world.toasts).toContainEqual(['success', 'Payment marked reconciled']),
  );
  expect((await suite.server.requests('ReconcilePayments'))[0].variables).toEqual({
    input: { ids: [paymentId], reference: 'STMT-0042', note: 'Matched by the bursar' },
  });
  // The pull brings the server's match in; the payment shows it once this computer has it.
  await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
  fireEvent.click(row());
  const reconciledAt = (await serverPayment(paymentId))?.reconciledAt as string;
  expect(
    await screen.findByText(`${formatDate(reconciledAt)} · STMT-0042`, {}, { timeout: 15_000 }),
  ).toBeTruthy();

  fireEvent.click(screen.getByRole('button', { name: 'Undo reconciled' }));
  const reason = screen.getByRole('textbox', { name: /^Why is the reconciliation being undone\?/ });
  for (const text of ['abcd', '  abcd  ']) {
    fireEvent.change(reason, { target: { value: text } });
    expect(screen.getByRole('button', { name: 'Undo' })).toHaveProperty('disabled', true);
  }
  fireEvent.change(reason, { target: { value: '  Wrong statement line ' } });
  fireEvent.click(screen.getByRole('button', { name: 'Undo' }));
  await waitFor(() => expect(world.toasts).toContainEqual(['success', 'Reconciliation undone']));
  expect((await suite.server.requests('UnreconcilePayment'))[0].variables).toEqual({
    id: paymentId,
    reason: 'Wrong statement line',
  });
  expect((await serverPayment(paymentId))?.reconciledAt).toBeNull();
  await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
  fireEvent.click(row());
  expect(
    await screen.findByRole('button', { name: 'Mark reconciled' }, { timeout: 15_000 }),
  ).toBeTruthy();
  expect(screen.queryByText('Reconciled')).toBeNull();
});

test('an expense is recorded with its details and listed; a deleted one leaves at once', async () => {
  const seed = await seeded();
  const world = open(seed.school.token, seed.school.id, { tab: 'expenses' });
  expect(await screen.findByText('No expenses yet', {}, { timeout: 15_000 })).toBeTruthy();
  fireEvent.click(screen.getByRole('button', { name: 'New Expense' }));
  const dialog = await screen.findByRole('dialog');
  const amount = within(dialog).getByLabelText('Amount');
  const record = () => within(dialog).getByRole('button', { name: 'Record Expense' });
  for (const text of ['0', '-40', '']) {
    fireEvent.change(amount, { target: { value: text } });
    fireEvent.click(record());
    expect(await within(dialog).findByText('Enter a valid amount.')).toBeTruthy();
  }
  expect(await suite.server.requests('CreateExpense')).toEqual([]);

  fireEvent.change(amount, { target: { value: '12500' } });
  fireEvent.change(within(dialog).getByLabelText('Category'), { target: { value: 'UTILITIES' } });
  fireEvent.change(within(dialog).getByLabelText('Payee (optional)'), {
    target: { value: ' Power Co ' },
  });
  fireEvent.change(within(dialog).getByLabelText('Date'), { target: { value: '2026-01-05' } });
  fireEvent.change(within(dialog).getByLabelText('Description (optional)'), {
    target: { value: 'Power bill' },
  });
  fireEvent.click(record());
  await waitFor(() => expect(world.toasts).toContainEqual(['success', 'Expense recorded']));
  expect((await suite.server.requests('CreateExpense'))[0].variables).toEqual({
    input: {
      school: seed.school.id,
      amount: 12500,
      category: 'UTILITIES',
      payee: 'Power Co',
      description: 'Power bill',
      date: '2026-01-05T00:00:00.000Z',
    },
  });
  const list = await screen.findByRole('list', { name: 'Expenses' });
  const listed = within(list).getByRole('button', { name: /Power bill/ });
  expect(listed.textContent).toContain(
    `12,500.00 · Utilities · ${formatDate('2026-01-05T00:00:00.000Z')}`,
  );
  const figure = screen.getByText('Expenses', { selector: 'dt' }).nextElementSibling;
  expect(figure?.textContent).toBe('12,500.00');
  expect(await DB.getPendingChanges('expenses')).toEqual([]);

  fireEvent.click(listed);
  const detail = await screen.findByRole('dialog', { name: 'Power bill' });
  expect(within(detail).getByText('Power Co')).toBeTruthy();
  fireEvent.click(within(detail).getByRole('button', { name: 'Delete' }));
  expect(await screen.findByText('Delete expense record?')).toBeTruthy();
  fireEvent.click(screen.getByRole('button', { name: 'Ok' }));
  await waitFor(() => expect(world.toasts).toContainEqual(['success', 'Expense deleted']));
  expect(await screen.findByText('No expenses yet')).toBeTruthy();
  const [expense] = (
    (await suite.server.control('GET', '/records?store=expenses')) as {
      records: { id: string }[];
    }
  ).records;
  expect(await DB.get('expenses', expense.id)).toBeNull();
  expect(await DB.getPendingChanges('expenses')).toEqual([]);
  expect((await suite.server.requests('DeleteExpense'))[0].variables).toEqual({ id: expense.id });
});

test('the summary: successful income by type against expenses by category, with bars to scale', async () => {
  const seed = await seeded();
  const gql = gqlAs(seed.school.token);
  const paid = async (amount: number, paymentType: string) =>
    (
      await gql(CREATE_PAYMENT, {
        input: { student: ADA, amount, paymentType, paymentMethod: 'CASH', status: 'SUCCESSFUL' },
      })
    ).data.createPayment?.id as string;
  await paid(30000, 'Tuition');
  await paid(7500, 'Uniform');
  // A reversed payment was never income.
  const mistaken = await paid(9000, 'Tuition');
  expect(
    (await gql(REVERSE_PAYMENT, { id: mistaken, reason: 'Entered twice' })).errors,
  ).toBeUndefined();
  for (const [amount, category] of [
    [50000, 'SALARIES'],
    [12500, 'UTILITIES'],
  ] as const)
    await gql(CREATE_EXPENSE, { input: { amount, category } });

  open(seed.school.token, seed.school.id, { tab: 'analytics' });
  const income = await screen.findByRole('region', { name: 'Income by Type' }, { timeout: 15_000 });
  const figureOf = (label: string) =>
    screen.getByText(label).parentElement?.querySelector('strong')?.textContent;
  expect(figureOf('Total Income')).toBe('37,500.00');
  expect(figureOf('Total Expenses')).toBe('62,500.00');
  const net = screen.getByText('Net').closest('[data-tone]') as HTMLElement;
  expect(net.dataset.tone).toBe('bad');
  expect(within(net).getByText('−25,000.00')).toBeTruthy();
  expect(screen.getByText('Tuition — 30,000.00')).toBeTruthy();
  const widths = (region: HTMLElement) =>
    Array.from(region.querySelectorAll<HTMLElement>('[data-testid^="bar-"]')).map((bar) => [
      bar.dataset.testid,
      bar.style.width,
    ]);
  expect(widths(income)).toEqual([
    ['bar-Tuition', '100%'],
    ['bar-Uniform', '25%'],
  ]);
  expect(widths(screen.getByRole('region', { name: 'Expenses by Category' }))).toEqual([
    ['bar-SALARIES', '100%'],
    ['bar-UTILITIES', '25%'],
  ]);

  // A range that holds nothing: both lists say so, and a net of 0 is not bad news.
  const later = new Date(Date.now() + 3 * 86_400_000).toISOString().slice(0, 10);
  fireEvent.change(screen.getByLabelText('From'), { target: { value: later } });
  expect(await screen.findByText('No income recorded yet.', {}, { timeout: 15_000 })).toBeTruthy();
  expect(screen.getByText('No expenses recorded yet.')).toBeTruthy();
  expect((screen.getByText('Net').closest('[data-tone]') as HTMLElement).dataset.tone).toBe('good');
  expect((await suite.server.requests('GetFinanceSummary')).at(-1)?.variables).toEqual({
    input: { school: seed.school.id, startDate: later },
  });
});

test("the summary of one session's term: the server reads the term and the session it is given", async () => {
  const seed = await seeded();
  await gqlAs(seed.school.token)(CREATE_EXPENSE, {
    input: { amount: 4000, category: 'UTILITIES' },
  });
  await DB.put(
    'sessions',
    { id: SESSION, schoolId: seed.school.id, year: 2025, currentTerm: 0 } as never,
    { queue: false },
  );
  await DB.put(
    'terms',
    { id: TERM, schoolId: seed.school.id, name: 'First Term', session: { id: SESSION } } as never,
    { queue: false },
  );
  open(seed.school.token, seed.school.id, { tab: 'analytics' });
  expect(
    await screen.findByRole('region', { name: 'Expenses by Category' }, { timeout: 15_000 }),
  ).toBeTruthy();
  fireEvent.change(await screen.findByRole('combobox', { name: 'Session' }), {
    target: { value: SESSION },
  });
  fireEvent.change(await screen.findByRole('combobox', { name: 'Term' }), {
    target: { value: TERM },
  });
  // The expense was kept without a term: the term's summary holds nothing.
  expect(
    await screen.findByText('No expenses recorded yet.', {}, { timeout: 15_000 }),
  ).toBeTruthy();
  expect((await suite.server.requests('GetFinanceSummary')).at(-1)?.variables).toEqual({
    input: { school: seed.school.id, session: SESSION, term: TERM },
  });
});

test("a payment offers the server's fee types, before this computer's copy of the school has them", async () => {
  const seed = await seeded();
  // Added on another computer: the school record here does not list it yet.
  const added = await gqlAs(seed.school.token)(ADD_FEE_TYPE, { input: { name: 'Bus' } });
  expect(added.errors).toBeUndefined();
  open(seed.school.token, seed.school.id, { tab: 'payments' });
  fireEvent.click(
    await screen.findByRole('button', { name: 'Record Payment' }, { timeout: 15_000 }),
  );
  const dialog = await screen.findByRole('dialog', { name: 'Record Payment' });
  const typeNames = () =>
    within(within(dialog).getByRole('group', { name: 'Type' }))
      .getAllByRole('button')
      .map((b) => b.textContent);
  await waitFor(() => expect(typeNames()).toEqual(['Tuition', 'Uniform', 'Bus']));
  expect((await suite.server.requests('GetFeeTypes'))[0].variables).toEqual({});
});

test('a new invoice needs a student and a priced line; a created one is kept clean and listed', async () => {
  const seed = await seeded();
  const world = open(seed.school.token, seed.school.id, { tab: 'invoices' });
  expect(await screen.findByText('No invoices yet', {}, { timeout: 15_000 })).toBeTruthy();
  fireEvent.click(screen.getByRole('button', { name: 'New Invoice' }));
  const dialog = await screen.findByRole('dialog', { name: 'New Invoice' });
  const create = () => within(dialog).getByRole('button', { name: 'Create Invoice' });
  fireEvent.click(create());
  expect(await within(dialog).findByText('Select a student.')).toBeTruthy();

  fireEvent.change(within(dialog).getByLabelText('Student'), { target: { value: 'ad' } });
  fireEvent.click(await within(dialog).findByRole('option', { name: /Ada Obi — S1/ }));
  fireEvent.change(within(dialog).getByLabelText('Description'), { target: { value: 'Tuition' } });
  fireEvent.change(within(dialog).getByLabelText('Amount'), { target: { value: '0' } });
  fireEvent.click(create());
  expect(
    await within(dialog).findByText('Add at least one line item with a description and amount.'),
  ).toBeTruthy();
  expect(await suite.server.requests('CreateInvoice')).toEqual([]);

  fireEvent.click(within(dialog).getByRole('button', { name: 'Add item' }));
  const [, secondDescription] = within(dialog).getAllByLabelText('Description');
  const [firstAmount, secondAmount] = within(dialog).getAllByLabelText('Amount');
  fireEvent.change(firstAmount, { target: { value: '30000' } });
  fireEvent.change(secondDescription, { target: { value: ' Excursion ' } });
  fireEvent.change(secondAmount, { target: { value: '7500' } });
  expect(within(dialog).getByText('Total: 37,500.00')).toBeTruthy();
  fireEvent.click(create());
  await waitFor(() => expect(world.toasts).toContainEqual(['success', 'Invoice created']));
  expect((await suite.server.requests('CreateInvoice'))[0].variables).toEqual({
    input: {
      school: seed.school.id,
      student: ADA,
      items: [
        { description: 'Tuition', amount: 30000 },
        { description: 'Excursion', amount: 7500 },
      ],
    },
  });
  const list = await screen.findByRole('list', { name: 'Invoices' });
  expect(within(list).getByRole('button', { name: /Ada Obi/ }).textContent).toContain(
    'Total 37,500.00 · Balance 37,500.00',
  );
  expect(within(list).getByText('Unpaid')).toBeTruthy();
  expect(await DB.getPendingChanges('invoices')).toEqual([]);
});

test("the term's students: what is still owed counts earlier terms, and the filters narrow the rows", async () => {
  const seed = await seedFinanceSchool(suite.server, { earlierTerm: true });
  const gql = gqlAs(seed.school.token);
  const bill = async (student: string, term: string, amount: number) =>
    expect(
      (
        await gql(SET_STUDENT_TERM_FEES, {
          input: { student, term, items: [{ description: 'Tuition', amount }] },
        })
      ).errors,
    ).toBeUndefined();
  // Ada still owes the earlier term and has no bill yet this term; Bola is billed this term.
  await bill(ADA, EARLIER_TERM, 20000);
  await bill(BOLA, TERM, 10000);
  open(seed.school.token, seed.school.id);
  fireEvent.click(await screen.findByRole('tab', { name: 'Students (3)' }, { timeout: 15_000 }));
  const ada = await screen.findByRole('row', { name: 'Ada Obi' });
  const cells = (row: HTMLElement) =>
    within(row)
      .getAllByRole('cell')
      .slice(2)
      .map((c) => c.textContent);
  expect(cells(ada)).toEqual(['—', '—', '—', '₦20,000', 'Not billed']);
  expect(cells(screen.getByRole('row', { name: 'Bola Ade' }))).toEqual([
    '₦10,000',
    '₦0',
    '₦10,000',
    '—',
    // Set by hand, so tagged as adjusted.
    'UnpaidAdjusted',
  ]);
  const figure = (label: string) => screen.getByText(label, { selector: 'dt' }).nextElementSibling;
  expect(figure('Billed this term')?.textContent).toBe('₦10,000');
  expect(figure('Paid')?.textContent).toBe('₦0');
  expect(figure('Still owed (this term + earlier)')?.textContent).toBe('₦30,000');

  const names = () =>
    Array.from(document.querySelectorAll('tbody tr')).map((r) => r.getAttribute('aria-label'));
  fireEvent.click(screen.getByLabelText('Owing only'));
  expect(names()).toEqual(['Ada Obi', 'Bola Ade']);
  fireEvent.change(screen.getByLabelText('Search by name or student ID'), {
    target: { value: 's2' },
  });
  expect(names()).toEqual(['Bola Ade']);
  fireEvent.change(screen.getByLabelText('Search by name or student ID'), {
    target: { value: 'chidi' },
  });
  expect(screen.getByText('No students match.')).toBeTruthy();
  fireEvent.click(screen.getByLabelText('Owing only'));
  expect(names()).toEqual(['Chidi Eze']);
});

test("until the term's students come, the totals and their tab say nothing rather than 0", async () => {
  const seed = await seedFinanceSchool(suite.server);
  await gqlAs(seed.school.token)(SET_STUDENT_TERM_FEES, {
    input: { student: BOLA, term: TERM, items: [{ description: 'Tuition', amount: 10000 }] },
  });
  // The term's students are held until the page has been looked at.
  let release!: () => void;
  const released = new Promise<void>((r) => (release = r));
  let asked = false;
  const holding: typeof fetch = async (input, init) => {
    const body = typeof init?.body === 'string' ? JSON.parse(init.body) : {};
    if (body.operationName === 'TermStudentFees') {
      asked = true;
      await released;
    }
    return fetch(input, init);
  };
  open(seed.school.token, seed.school.id, { fetch: holding });
  const figure = (label: string) =>
    screen.queryByText(label, { selector: 'dt' })?.nextElementSibling?.textContent;
  await waitFor(() => expect(asked && figure('Billed this term')).toBe('Loading…'), {
    timeout: 15_000,
  });
  expect(figure('Paid')).toBe('Loading…');
  expect(screen.getByRole('tab', { name: 'Students' })).toBeTruthy();

  release();
  expect(
    await screen.findByRole('tab', { name: 'Students (3)' }, { timeout: 15_000 }),
  ).toBeTruthy();
  expect(figure('Billed this term')).toBe('₦10,000');
  expect(figure('Paid')).toBe('₦0');
});

test("a term's first structure starts from the previous term's, flagged until it is applied", async () => {
  const seed = await seedFinanceSchool(suite.server, { earlierTerm: true });
  const saved = await gqlAs(seed.school.token)(SAVE_FEE_STRUCTURE, {
    input: {
      term: EARLIER_TERM,
      defaults: [
        { name: 'Tuition', amount: 42000 },
        { name: 'Sports', amount: 1500 },
      ],
      apply: false,
    },
  });
  expect(saved.errors).toBeUndefined();
  const world = open(seed.school.token, seed.school.id);
  const copied = ' These amounts were copied from the previous term; check them before applying.';
  const lead = await screen.findByText(
    /^What every student owes for First Term/,
    {},
    {
      timeout: 15_000,
    },
  );
  // The count of students without a bill joins once their rows are read.
  await waitFor(() =>
    expect(lead.textContent).toBe(
      `What every student owes for First Term · 2025/2026. Add a class only if it pays something different.${copied} 3 students have no bill for this term yet.`,
    ),
  );
  expect(
    (screen.getAllByLabelText('Fee name') as HTMLInputElement[]).map((input) => input.value),
  ).toEqual(['Tuition', 'Sports']);
  expect(amountCell('Sports', 'All classes').value).toBe('1500');

  fireEvent.click(screen.getByRole('button', { name: 'Save and apply to students' }));
  await waitFor(() => expect(world.toasts).toContainEqual(['success', 'Fees applied: 3 billed.']));
  await waitFor(() =>
    expect(screen.getByText(/^What every student owes/).textContent).toBe(
      'What every student owes for First Term · 2025/2026. Add a class only if it pays something different.',
    ),
  );
});

test('a payment recorded without a bill settles the oldest open bill of its term in the list and the figures', async () => {
  const seed = await seeded();
  const gql = gqlAs(seed.school.token);
  const applied = await gql(SAVE_FEE_STRUCTURE, {
    input: {
      term: TERM,
      defaults: [{ name: 'Tuition', amount: 50000 }],
      classOverrides: [],
      dueDate: null,
      apply: true,
    },
  });
  expect(applied.errors).toBeUndefined();
  const feeReads: Record<string, unknown>[] = [];
  const watching: typeof fetch = (input, init) => {
    const body = typeof init?.body === 'string' ? JSON.parse(init.body) : {};
    if (body.operationName === 'TermStudentFees') feeReads.push(body.variables ?? {});
    return fetch(input, init);
  };
  const world = open(seed.school.token, seed.school.id, { tab: 'invoices', fetch: watching });
  const figure = (name: string) =>
    screen.getByText(name, { selector: 'dt' }).parentElement?.querySelector('dd')?.textContent;
  // The first pull brings the three bills, each owing all of it.
  await waitFor(() => expect(figure('Outstanding Balance')).toBe('150,000.00'), {
    timeout: 15_000,
  });

  fireEvent.click(screen.getByRole('tab', { name: 'Payments' }));
  fireEvent.click(screen.getByRole('button', { name: 'Record Payment' }));
  const dialog = await screen.findByRole('dialog', { name: 'Record Payment' });
  fireEvent.change(within(dialog).getByLabelText('Student'), { target: { value: 'ad' } });
  fireEvent.click(await within(dialog).findByRole('option', { name: /Ada Obi — S1/ }));
  fireEvent.change(within(dialog).getByLabelText('Amount'), { target: { value: '30000' } });
  fireEvent.click(within(dialog).getByRole('button', { name: 'Record Payment' }));
  await waitFor(() => expect(world.toasts).toContainEqual(['success', 'Payment recorded']));

  fireEvent.click(screen.getByRole('tab', { name: 'Invoices' }));
  const list = await screen.findByRole('list', { name: 'Invoices' });
  const ada = await within(list).findByRole('button', { name: /Ada Obi/ });
  await waitFor(() => expect(ada.textContent).toContain('Balance 20,000.00'), { timeout: 15_000 });
  expect(ada.textContent).toContain('Part paid');
  expect([figure('Outstanding Balance'), figure('Collected')]).toEqual(['120,000.00', '30,000.00']);

  // The fees tab opened after the payment reads the term's students again once it knows the
  // term: a read sent before that would be refused for want of one.
  fireEvent.click(screen.getByRole('tab', { name: 'Fees' }));
  expect(
    await screen.findByRole('tab', { name: 'Students (3)' }, { timeout: 15_000 }),
  ).toBeTruthy();
  expect(feeReads.length).toBeGreaterThan(0);
  expect(feeReads.filter((variables) => !variables.term)).toEqual([]);
});
