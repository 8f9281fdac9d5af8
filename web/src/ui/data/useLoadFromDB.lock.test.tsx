// @vitest-environment page
// A list over an encrypted store while the idle lock holds no key.
import { act, cleanup, renderHook, waitFor } from '@testing-library/react';
import { afterAll, afterEach, beforeAll, expect, test, vi } from 'vitest';
import { DB } from '../../db';
import type { SqlBridge } from '@test/sqlbridge';
import { installSqlBridge } from '@test/sqlbridge';
import { hookWorld } from '@test/support/hookHarness';
import { useLoadFromDB } from './useLoadFromDB';

let bridge: SqlBridge;

beforeAll(async () => {
  bridge = await installSqlBridge();
  await DB.init({ dbName: `lockedlist_${process.pid}`, encryptedStores: ['subjects'] });
  DB.setPassword('lock-test-password');
  await DB.deriveKey('u1');
});
afterAll(async () => {
  await bridge?.stop();
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const subject = (i: number) => ({
  id: `s${i}`,
  name: `Subject ${i}`,
  category: 'CORE',
  type: 'GENERAL',
  updatedAt: new Date(Date.UTC(2025, 0, 1, 0, 0, i)).toISOString(),
});

async function unlockWith(extra: number) {
  DB.setPassword('lock-test-password');
  await DB.deriveKey('u1');
  await DB.put('subjects', subject(extra), { queue: false });
  act(() => DB.confirmUnlocked());
}

test('behind the lock a list keeps its records and shows no error; after unlocking it reads again', async () => {
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  await DB.bulkPut('subjects', [subject(1), subject(2), subject(3)], { queue: false });
  const world = hookWorld({ online: false });
  const shown = renderHook(() => useLoadFromDB({ store: 'subjects' }), {
    wrapper: ({ children }) => world.wrapAll(children),
  });
  await waitFor(() => expect(shown.result.current.items).toHaveLength(3));

  DB.clearDerivedKey();
  expect(DB.isLocked()).toBe(true);
  await act(() => shown.result.current.reload());
  // A list opened while locked reads nothing yet and says nothing either.
  const opened = renderHook(() => useLoadFromDB({ store: 'subjects' }), {
    wrapper: ({ children }) => world.wrapAll(children),
  });
  await waitFor(() => expect(opened.result.current.firstReadDone).toBe(true));
  for (const list of [shown, opened]) expect(list.result.current.error).toBeNull();
  expect(shown.result.current.items).toHaveLength(3);
  expect(opened.result.current.items).toHaveLength(0);

  await unlockWith(4);
  for (const list of [shown, opened]) {
    await waitFor(() => expect(list.result.current.items).toHaveLength(4));
    expect(list.result.current.total).toBe(4);
  }
});

test('a failure other than the lock still reaches the list', async () => {
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  const world = hookWorld({ online: false });
  const { result } = renderHook(
    () => useLoadFromDB({ store: 'subjects', filters: { noSuchField: 1 } }),
    { wrapper: ({ children }) => world.wrapAll(children) },
  );
  await waitFor(() => expect(result.current.error).not.toBeNull());
});
