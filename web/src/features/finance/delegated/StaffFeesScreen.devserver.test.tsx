// @vitest-environment page
import { ApolloProvider } from '@apollo/client';
import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, expect, test, vi } from 'vitest';
import { DB } from '@/db';
import { SAVE_FEE_STRUCTURE } from '@/sync/operations/financeDocuments';
import { setTeacher } from '@/ui/store';
import { devserverSuite } from '@test/support/devserverSuite';
import { hookWorld, pageDbPerTest } from '@test/support/hookHarness';
import { STUDENTS, TERM, gqlAs, seedFinanceSchool } from '../financeTestSchool';
import { StaffFeesScreen } from './StaffFeesScreen';

vi.setConfig({ testTimeout: 40_000 });

const suite = devserverSuite();
afterEach(cleanup);

pageDbPerTest();

const [ADA] = STUDENTS.map((s) => s.id);

/** A school whose term is billed ₦40,000 a student, and its bursar: a teacher holding the fees. */
async function billedSchool() {
  const seed = await seedFinanceSchool(suite.server, {
    feeTypes: [
      { name: 'Tuition', isVisible: true, order: 0 },
      { name: 'Bus', isVisible: true, order: 1 },
      { name: 'Hidden', isVisible: false, order: 2 },
    ],
    teachers: [
      { email: 'kofi@school.test', password: 'secret1', permissions: ['MANAGE_FINANCES'] },
    ],
    // A teacher's computer holds no finance stores and no school record.
    localCopies: false,
  });
  const applied = await gqlAs(suite.server, seed.school.token)(SAVE_FEE_STRUCTURE, {
    input: { term: TERM, defaults: [{ name: 'Tuition', amount: 40000 }], apply: true },
  });
  expect(applied.errors).toBeUndefined();
  return { schoolId: seed.school.id, teacher: seed.teachers[0] };
}

function open(teacher: { id: string; token: string }, schoolId: string, online = true) {
  const handle = suite.client(teacher.token, { offline: !online });
  const world = hookWorld({
    online,
    client: handle.client as never,
    auth: { id: teacher.id, type: 'teacher' },
  });
  world.store.dispatch(setTeacher({ id: teacher.id, schoolId }));
  render(
    <ApolloProvider client={handle.client}>{world.wrapAll(<StaffFeesScreen />)}</ApolloProvider>,
  );
  return world;
}

test("a teacher holding the fees records a payment on a student's bill, on the server only", async () => {
  const { schoolId, teacher } = await billedSchool();
  const world = open(teacher, schoolId);
  expect(screen.getByRole('heading', { name: 'Fees' })).toBeTruthy();
  fireEvent.click(await screen.findByRole('tab', { name: 'Students (3)' }, { timeout: 15_000 }));
  fireEvent.click(await screen.findByRole('row', { name: 'Ada Obi' }));
  const bill = await screen.findByRole('dialog', { name: 'Ada Obi' });
  fireEvent.click(within(bill).getByRole('button', { name: 'Record a payment' }));

  // The form opens once the bill's balance has come from the server.
  const amount = (await screen.findByLabelText('Amount')) as HTMLInputElement;
  const dialog = screen.getByRole('dialog', { name: 'Record Payment' });
  await waitFor(() => expect(amount.value).toBe('40000'));
  // The server's fee types, in their order: this computer holds no list of its own.
  const types = within(within(dialog).getByRole('group', { name: 'Type' })).getAllByRole('button');
  expect(types.map((b) => [b.textContent, b.getAttribute('aria-pressed')])).toEqual([
    ['Tuition', 'true'],
    ['Bus', 'false'],
  ]);
  fireEvent.change(amount, { target: { value: '15000' } });
  fireEvent.click(within(dialog).getByRole('button', { name: 'Bank transfer' }));
  fireEvent.click(within(dialog).getByRole('button', { name: 'Record Payment' }));
  await waitFor(() => expect(world.toasts).toContainEqual(['success', 'Payment recorded']));

  const { records } = await suite.server.control<{ records: Record<string, unknown>[] }>(
    'GET',
    '/records?store=payments',
  );
  expect(records.map((p) => [p.amount, p.paymentType, p.paymentMethod, p.status])).toEqual([
    [15000, 'Tuition', 'BANK_TRANSFER', 'SUCCESSFUL'],
  ]);
  expect(records[0].student).toBe(ADA);
  expect(await DB.getAll('payments')).toEqual([]);
  expect(await DB.getPendingChanges('payments')).toEqual([]);
  // The student rows are read again: the bill now shows what was paid.
  const ada = screen.getByRole('row', { name: 'Ada Obi' });
  await waitFor(() => expect(within(ada).getByText('₦15,000')).toBeTruthy());
  expect(within(ada).getByText('₦25,000')).toBeTruthy();
  expect(within(ada).getByText('Part paid')).toBeTruthy();
});

test('offline the screen only asks for the connection', async () => {
  const { schoolId, teacher } = await billedSchool();
  open(teacher, schoolId, false);
  expect(await screen.findByText('Fees need an internet connection.')).toBeTruthy();
  expect(screen.queryByRole('tab')).toBeNull();
  expect(screen.queryByRole('button')).toBeNull();
  expect(await suite.server.requests('FeeTerms')).toEqual([]);
});
