// @vitest-environment page
// The finance api hooks against the devserver: what the server saves is kept here as clean data,
// and a refusal comes back as the server's words with nothing kept.
import { ApolloProvider } from '@apollo/client';
import { act, cleanup, renderHook } from '@testing-library/react';
import { afterAll, afterEach, beforeAll, beforeEach, expect, test, vi } from 'vitest';
import { DB } from '@/db';
import { createGraphQLClient, type GraphQLClientHandle } from '@/sync/graphqlClient';
import { serverSettingsFrom } from '@/sync/serverSettings';
import type { SqlBridge } from '@test/sqlbridge';
import { Devserver } from '@test/support/devserverProcess';
import { freshPageDb, hookWorld, openPageDb, type HookWorld } from '@test/support/hookHarness';
import { MemoryStorage } from '@test/support/memoryStorage';
import { STUDENTS, seedFinanceSchool, testId } from '../financeTestSchool';
import { useCreateExpense } from './expenses';
import { useCreateInvoice } from './invoices';
import { useCorrectPayment, useCreatePayment } from './payments';

let bridge: SqlBridge;
let server: Devserver;
let handle: GraphQLClientHandle | null = null;
beforeAll(async () => {
  bridge = await openPageDb();
  server = await Devserver.shared();
});
afterAll(async () => {
  await bridge?.stop();
});
beforeEach(async () => {
  await server.reset();
  await freshPageDb();
});
afterEach(async () => {
  cleanup();
  vi.restoreAllMocks();
  await handle?.dispose();
  handle = null;
});

async function school() {
  const seed = await seedFinanceSchool(server);
  const session = new MemoryStorage();
  session.setItem('token', seed.school.token);
  handle = createGraphQLClient({
    settings: serverSettingsFrom({ VITE_SERVER_ORIGIN: server.url }),
    storages: { session, local: new MemoryStorage() },
    callbacks: { stopTokenRefresh: () => {}, alert: () => {}, navigate: () => {} },
  });
  return seed.school.id as string;
}

function mount<T>(hook: () => T): { current: () => T; world: HookWorld } {
  const world = hookWorld();
  const { result } = renderHook(hook, {
    wrapper: ({ children }) => (
      <ApolloProvider client={handle!.client}>{world.wrapAll(children)}</ApolloProvider>
    ),
  });
  return { current: () => result.current, world };
}

const STUDENT = STUDENTS[0].id;
const payment = (amount: number) => ({
  studentId: STUDENT,
  amount,
  paymentType: 'Tuition',
  paymentMethod: 'CASH',
  receiptNumber: 'RCP-7',
});

test.each([
  ['kept here', true, 1],
  ['not kept where the caller holds no finance store', false, 0],
])('a recorded payment is %s', async (_name, storeLocally, kept) => {
  const schoolId = await school();
  const hook = mount(() => useCreatePayment({ schoolId, invoiceId: null, storeLocally }));
  let saved: Record<string, unknown> | null = null;
  await act(async () => {
    saved = await hook.current().run(payment(2500));
  });
  expect(saved).toMatchObject({ status: 'SUCCESSFUL' });
  expect(hook.current()).toMatchObject({ saving: false, error: null });
  const rows = (await DB.getAll('payments')) as Record<string, unknown>[];
  expect(rows).toHaveLength(kept);
  if (kept)
    expect(rows[0]).toMatchObject({ amount: 2500, studentId: STUDENT, receiptNumber: 'RCP-7' });
  expect(await DB.getPendingChanges('payments')).toEqual([]);
});

test.each([
  [
    'a payment for a bill the school does not have',
    (schoolId: string) => {
      const hook = mount(() =>
        useCreatePayment({ schoolId, invoiceId: testId('1e', 9), storeLocally: true }),
      );
      return { hook, run: () => hook.current().run(payment(100)), store: 'payments' };
    },
    'Invoice not found.',
  ],
  [
    'an expense in a category the server does not know',
    (schoolId: string) => {
      const hook = mount(() => useCreateExpense(schoolId));
      return {
        hook,
        run: () => hook.current().run({ amount: 40, category: 'PARTY' }),
        store: 'expenses',
      };
    },
    'Unknown expense category.',
  ],
  [
    'an invoice for a student the school does not have',
    (schoolId: string) => {
      const hook = mount(() => useCreateInvoice(schoolId));
      return {
        hook,
        run: () =>
          hook.current().run({
            studentId: testId('b0', 99),
            items: [{ description: 'Trip', amount: 30 }],
            sessionId: '',
            termId: '',
            dueDate: '',
          }),
        store: 'invoices',
      };
    },
    'Student not found.',
  ],
])('refused: %s keeps nothing and says why', async (_name, setUp, message) => {
  const schoolId = await school();
  const { hook, run, store } = setUp(schoolId);
  let saved: unknown = 'not run';
  await act(async () => {
    saved = await run();
  });
  expect(saved).toBeNull();
  const { saving, error } = hook.current() as { saving: boolean; error: string | null };
  expect(saving).toBe(false);
  expect(error).toBe(message);
  expect(await DB.getAll(store)).toEqual([]);
});

test('an expense is kept here with the details the server saved', async () => {
  const schoolId = await school();
  const hook = mount(() => useCreateExpense(schoolId));
  await act(async () => {
    await hook.current().run({ amount: 75, category: 'SUPPLIES', payee: 'Ade Stores' });
  });
  expect(hook.current().error).toBeNull();
  expect(await DB.getAll('expenses')).toEqual([
    expect.objectContaining({ amount: 75, category: 'SUPPLIES', payee: 'Ade Stores', schoolId }),
  ]);
});

test("a refused correction shows the server's words as a toast and changes nothing", async () => {
  const schoolId = await school();
  const recording = mount(() =>
    useCreatePayment({ schoolId, invoiceId: null, storeLocally: true }),
  );
  let saved: Record<string, unknown> | null = null;
  await act(async () => {
    saved = await recording.current().run(payment(900));
  });
  const id = String(saved!.id);
  const correcting = mount(() => useCorrectPayment());
  let done: unknown = 'not run';
  await act(async () => {
    done = await correcting.current().run('reverse', id, 'no');
  });
  expect(done).toBeNull();
  const error = correcting.current().error;
  expect(error).toMatch(/reason/i);
  expect(correcting.world.toasts).toEqual([['error', error]]);
  expect(await DB.get('payments', id)).toMatchObject({ status: 'SUCCESSFUL' });
});
