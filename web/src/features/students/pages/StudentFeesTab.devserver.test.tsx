// @vitest-environment page
import { ApolloProvider } from '@apollo/client';
import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { print, type DocumentNode } from 'graphql';
import { MemoryRouter, Route, Routes } from 'react-router-dom';
import { afterAll, afterEach, beforeAll, expect, test, vi } from 'vitest';
import {
  CREATE_PAYMENT,
  SAVE_FEE_STRUCTURE,
  TERM_STUDENT_FEES,
} from '@/sync/operations/financeDocuments';
import { setSchool } from '@/ui/store';
import type { SqlBridge } from '@test/sqlbridge';
import { devserverSuite } from '@test/support/devserverSuite';
import { hookWorld, openPageDb } from '@test/support/hookHarness';
import { StudentFeesTab } from './StudentFeesTab';

vi.setConfig({ testTimeout: 30_000 });

const suite = devserverSuite();
afterEach(cleanup);

const STUDENT = 'b0000000000000000000000a';
const SESSION = '5e000000000000000000000a';
const TERM = '7e000000000000000000000a';

let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
});
afterAll(async () => {
  await bridge?.stop();
});

async function billedAndPaid() {
  const seed = await suite.server.seed({
    school: { email: 'head@school.test', password: 'secret1', sessionId: SESSION },
    records: {
      sessions: [{ id: SESSION, year: 2025, terms: [TERM], currentTerm: 0 }],
      terms: [{ id: TERM, name: 'First Term', session: SESSION }],
      students: [{ id: STUDENT, firstName: 'Ada', lastName: 'Obi', studentId: 'S1' }],
    },
  });
  const gql = async (doc: DocumentNode, variables: object) => {
    const res = await fetch(`${suite.server.url}/graphql`, {
      method: 'POST',
      headers: { 'content-type': 'application/json', authorization: `Bearer ${seed.school.token}` },
      body: JSON.stringify({ query: print(doc), variables }),
    });
    return (await res.json()) as { data: Record<string, unknown> };
  };
  await gql(SAVE_FEE_STRUCTURE, {
    input: { term: TERM, defaults: [{ name: 'Tuition', amount: 50000 }], apply: true },
  });
  const rows = (await gql(TERM_STUDENT_FEES, { term: TERM })).data.termStudentFees as {
    invoiceId: string;
  }[];
  await gql(CREATE_PAYMENT, {
    input: { student: STUDENT, invoice: rows[0].invoiceId, amount: 30000, paymentType: 'Tuition' },
  });
  return seed;
}

function open(token: string) {
  const world = hookWorld({ online: true });
  world.store.dispatch(setSchool({ id: 'sch1' }));
  const { client } = suite.client(token);
  render(
    <ApolloProvider client={client}>
      {world.wrapAll(
        <MemoryRouter initialEntries={[`/admin/students/${STUDENT}/fees`]}>
          <Routes>
            <Route path="/admin/students/:id/fees" element={<StudentFeesTab />} />
          </Routes>
        </MemoryRouter>,
      )}
    </ApolloProvider>,
  );
  return world;
}

test('"Adjust these fees" lowers a bill below what was paid, shows the credit, then resets it', async () => {
  const seed = await billedAndPaid();
  const world = open(seed.school.token);
  fireEvent.click(
    await screen.findByRole('button', { name: 'Adjust these fees' }, { timeout: 15_000 }),
  );
  const dialog = await screen.findByRole('dialog', { name: 'Ada Obi' });
  expect(
    within(dialog).getByText(
      "Fees for First Term · 2025/2026. Changing them here sets this student apart from the term's default.",
    ),
  ).toBeTruthy();
  // A table of lines the dialog refuses before anything is sent.
  const refused: [string, string, string][] = [
    ['', '500', 'Every line needs a name.'],
    ['Bus', '', 'Enter an amount for "Bus".'],
    ['Bus', '-5', 'Enter an amount for "Bus".'],
  ];
  const [what] = within(dialog).getAllByLabelText('What it is for') as HTMLInputElement[];
  const [amount] = within(dialog).getAllByLabelText('Amount') as HTMLInputElement[];
  for (const [name, value, message] of refused) {
    fireEvent.change(what, { target: { value: name } });
    fireEvent.change(amount, { target: { value } });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Save fees' }));
    expect(await within(dialog).findByText(message)).toBeTruthy();
  }
  expect(await suite.server.requests('SetStudentTermFees')).toEqual([]);

  fireEvent.change(what, { target: { value: 'Tuition' } });
  fireEvent.change(amount, { target: { value: '25000' } });
  expect(
    within(dialog).getByText(
      'This is less than the ₦30,000 already paid. The difference shows as a credit on this bill.',
    ),
  ).toBeTruthy();
  fireEvent.click(within(dialog).getByRole('button', { name: 'Save fees' }));
  await waitFor(() => expect(world.toasts).toContainEqual(['success', 'Fees saved.']));
  // Read again: the bill is set by hand and carries the credit.
  const bill = await screen.findByRole('article', { name: /First Term/ });
  await waitFor(() => expect(within(bill).getByText('Adjusted')).toBeTruthy());
  expect(within(bill).getByText('−₦5,000')).toBeTruthy();

  fireEvent.click(within(bill).getByRole('button', { name: 'Adjust these fees' }));
  const again = await screen.findByRole('dialog', { name: 'Ada Obi' });
  fireEvent.click(within(again).getByRole('button', { name: 'Reset to the term default' }));
  await waitFor(() =>
    expect(world.toasts).toContainEqual(['success', "Back on the term's default fees."]),
  );
  await waitFor(() =>
    expect(
      within(screen.getByRole('article', { name: /First Term/ })).queryByText('Adjusted'),
    ).toBeNull(),
  );
  expect(
    within(screen.getByRole('article', { name: /First Term/ })).getByText('₦20,000'),
  ).toBeTruthy();
});
