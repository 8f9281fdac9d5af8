// @vitest-environment jsdom
import { ApolloProvider } from '@apollo/client';
import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { print } from 'graphql';
import { MemoryRouter, Route, Routes } from 'react-router-dom';
import { afterAll, afterEach, beforeAll, beforeEach, expect, test, vi } from 'vitest';
import { DB } from '../../../db';
import { CREATE_INVOICE, DELETE_INVOICE, SET_STUDENT_TERM_FEES } from '../../../sync/operations';
import { adminSyncConfigs } from '../../../sync/operations/library';
import { setSchool } from '../../../ui/store';
import type { SqlBridge } from '../../../../test/sqlbridge';
import { devserverSuite } from '../../../../test/support/devserverSuite';
import { freshPageDb, hookWorld, openPageDb } from '../../../../test/support/hookHarness';
import { FinancePage } from './FinancePage';

vi.setConfig({ testTimeout: 40_000 });

const suite = devserverSuite();
afterEach(cleanup);

const id = (prefix: string, n: number) => `${prefix}${String(n).padStart(24 - prefix.length, '0')}`;
const SESSION = id('5e', 1);
const TERM = id('7e', 1);
const JSS1 = id('c1', 1);
const JSS2 = id('c1', 2);
const SEC1 = id('5c', 1);
const SEC2 = id('5c', 2);
const STUDENTS = [
  ['Ada', 'Obi', SEC1],
  ['Bola', 'Ade', SEC1],
  ['Chidi', 'Eze', SEC2],
].map(([firstName, lastName, section], i) => ({
  id: id('b0', i + 1),
  firstName,
  lastName,
  studentId: `S${i + 1}`,
  class: section,
}));
const [ADA, BOLA] = STUDENTS.map((s) => s.id);

let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
});
afterAll(async () => {
  await bridge?.stop();
});
beforeEach(async () => {
  await freshPageDb();
});

async function seeded(
  feeTypes = [
    { name: 'Uniform', isVisible: true, order: 2 },
    { name: 'Tuition', isVisible: true, order: 1 },
    { name: 'Hidden', isVisible: false, order: 0 },
  ],
) {
  const seed = await suite.server.seed({
    school: { email: 'bursar@school.test', password: 'secret1', sessionId: SESSION },
    records: {
      sessions: [{ id: SESSION, year: 2025, terms: [TERM], currentTerm: 0 }],
      terms: [{ id: TERM, name: 'First Term', session: SESSION }],
      classes: [
        { id: JSS1, name: 'JSS 1', classNum: 0, sections: [SEC1] },
        { id: JSS2, name: 'JSS 2', classNum: 1, sections: [SEC2] },
      ],
      class_sections: [
        { id: SEC1, class: JSS1, section: 'A' },
        { id: SEC2, class: JSS2, section: 'A' },
      ],
      students: STUDENTS,
    },
  });
  const schoolId = seed.school.id;
  await DB.put(
    'schools',
    { id: schoolId, name: 'Hill Top', email: 'bursar@school.test', feeTypes } as never,
    false,
  );
  for (const c of [
    { id: JSS1, name: 'JSS 1', classNum: 0 },
    { id: JSS2, name: 'JSS 2', classNum: 1 },
  ])
    await DB.put('classes', { ...c, schoolId } as never, false);
  for (const s of STUDENTS)
    await DB.put('students', { ...s, schoolId, class: undefined } as never, false);
  return seed;
}

function open(token: string, schoolId: string, { online = true, tab = 'fees' } = {}) {
  const handle = suite.client(token, { offline: !online });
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

const gqlAs = (token: string) => async (doc: Parameters<typeof print>[0], variables: object) => {
  const res = await fetch(`${suite.server.url}/graphql`, {
    method: 'POST',
    headers: { 'content-type': 'application/json', authorization: `Bearer ${token}` },
    body: JSON.stringify({ query: print(doc), variables }),
  });
  return (await res.json()) as {
    data: Record<string, { id: string } | null>;
    errors?: unknown[];
  };
};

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
    false,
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
  await waitFor(() => expect(within(list).getByText('PARTIALLY_PAID')).toBeTruthy());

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
  await waitFor(() => expect(within(payments).getByText('REVERSED')).toBeTruthy(), {
    timeout: 15_000,
  });
  fireEvent.click(within(payments).getByRole('button', { name: /REVERSED/ }));
  expect(await screen.findByText(/ · Entered twice$/)).toBeTruthy();
});

test('without fee types the payment cannot be saved; offline the lists read and the action waits', async () => {
  const seed = await seeded([]);
  await DB.put(
    'payments',
    {
      id: id('9a', 1),
      schoolId: seed.school.id,
      studentId: ADA,
      amount: 37500,
      paymentMethod: 'CASH',
      status: 'PENDING',
    } as never,
    false,
  );
  open(seed.school.token, seed.school.id, { tab: 'payments' });
  fireEvent.click(
    await screen.findByRole('button', { name: 'Record Payment' }, { timeout: 15_000 }),
  );
  expect(
    await screen.findByText(
      'No fee types configured yet — add one under Settings → Fees before recording a payment.',
    ),
  ).toBeTruthy();
  const dialog = screen.getByRole('dialog');
  expect(within(dialog).getByRole('button', { name: 'Record Payment' })).toHaveProperty(
    'disabled',
    true,
  );
  fireEvent.click(within(dialog).getByRole('button', { name: 'Cancel' }));
  // A pending payment offers no corrections.
  fireEvent.click(await screen.findByRole('button', { name: /37,500\.00 · Cash/ }));
  expect(await screen.findByText('PENDING', { selector: 'dd' })).toBeTruthy();
  expect(screen.queryByRole('button', { name: 'Reverse' })).toBeNull();
  cleanup();

  open(seed.school.token, seed.school.id, { tab: 'payments', online: false });
  const action = await screen.findByRole('button', { name: 'Record Payment' });
  expect(action).toHaveProperty('disabled', true);
  expect(action.getAttribute('title')).toBe('Finance actions require an internet connection');
  expect(await screen.findByText(/37,500\.00 · Cash/)).toBeTruthy();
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
      false,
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

  // Bola's invoice is deleted elsewhere first: the server refuses, and this computer keeps it.
  expect((await gql(DELETE_INVOICE, { id: invoices[1] })).errors).toBeUndefined();
  fireEvent.click(screen.getByRole('button', { name: /Bola Ade/ }));
  fireEvent.click(await screen.findByRole('button', { name: 'Delete' }));
  fireEvent.click(await screen.findByRole('button', { name: 'Ok' }));
  await waitFor(() => expect(world.toasts.at(-1)?.[0]).toBe('error'));
  expect(screen.getByRole('button', { name: 'Delete' }).hasAttribute('disabled')).toBe(false);
  expect(await DB.get('invoices', invoices[1])).not.toBeNull();
});
