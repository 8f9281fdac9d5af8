// @vitest-environment page
// The signed-in user's own record, read into the store after each sync pass, on the real SQL
// plugin.
import { act, cleanup, renderHook, waitFor } from '@testing-library/react';
import { MemoryRouter, useLocation } from 'react-router-dom';
import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { DB } from '../../db';
import { hookWorld, pageDbPerTest } from '@test/support/hookHarness';
import { keepSchool } from '../../ui/store/keepSchool';
import { setSchool } from '../../ui/store/schoolSlice';
import { OWN_RECORD_SPECS } from './ownRecordSpecs';
import { useOwnRecord } from './useOwnRecord';

pageDbPerTest();
beforeEach(() => {
  localStorage.setItem('auth', JSON.stringify({ id: 'u1', name: 'Hill Top', type: 'admin' }));
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
  localStorage.removeItem('auth');
});

const styleOf = (record: unknown) =>
  (record as { reportPreferences?: { reportCardSettings?: { style?: string } } }).reportPreferences
    ?.reportCardSettings?.style;

test('a read that ran while a save kept its answer does not put the record as it was back', async () => {
  await DB.put(
    'schools',
    {
      id: 'u1',
      name: 'Hill Top',
      email: 'office@school.test',
      reportPreferences: { reportCardSettings: { style: 'CLASSIC' } },
    },
    { queue: false },
  );
  const world = hookWorld({ online: false });
  renderHook(() => useOwnRecord(OWN_RECORD_SPECS.admin), {
    wrapper: ({ children }) => world.wrapAll(<MemoryRouter>{children}</MemoryRouter>),
  });
  await waitFor(() => expect(styleOf(world.store.getState().school.school)).toBe('CLASSIC'));

  // The read after a sync pass finds the record before the save, and hands it over after it.
  const realGet = DB.get.bind(DB);
  let deliver!: () => void;
  const delivered = new Promise<void>((resolve) => (deliver = resolve));
  let found!: Promise<unknown>;
  vi.spyOn(DB, 'get').mockImplementationOnce((...args: Parameters<typeof DB.get>) => {
    found = realGet(...args);
    return found.then(async (record) => {
      await delivered;
      return record as never;
    });
  });
  act(() => world.emit('syncComplete', {} as never));
  await waitFor(() => expect(found).toBeDefined());
  expect(styleOf(await found)).toBe('CLASSIC');

  await act(() =>
    world.store.dispatch(
      keepSchool({ reportPreferences: { reportCardSettings: { style: 'COMPACT' } } }),
    ),
  );
  deliver();
  // The overtaken read is made again, and finds the saved record.
  await waitFor(() => expect(vi.mocked(DB.get)).toHaveBeenCalledTimes(2));
  await act(async () => {
    await vi.mocked(DB.get).mock.results[1].value;
  });
  expect(styleOf(world.store.getState().school.school)).toBe('COMPACT');
});

test('a read while the database is closed for a restore leaves the user where they are', async () => {
  await DB.put(
    'schools',
    { id: 'u1', name: 'Hill Top', email: 'office@school.test' },
    { queue: false },
  );
  const world = hookWorld({ online: false });
  let path = '';
  function Where() {
    path = useLocation().pathname;
    return null;
  }
  renderHook(() => useOwnRecord(OWN_RECORD_SPECS.admin), {
    wrapper: ({ children }) =>
      world.wrapAll(
        <MemoryRouter initialEntries={['/admin/settings']}>
          {children}
          <Where />
        </MemoryRouter>,
      ),
  });
  await waitFor(() => expect(world.store.getState().school.school.name).toBe('Hill Top'));

  // A sync pass ends while the restore has the file closed: the read after it fails.
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  const read = vi.spyOn(DB, 'get');
  await DB.close();
  act(() => world.emit('syncComplete', {} as never));
  await waitFor(() => expect(read).toHaveBeenCalled());
  await act(async () => {
    await (read.mock.results[0].value as Promise<unknown>).catch(() => undefined);
    await new Promise((resolve) => setTimeout(resolve, 0));
  });
  await expect(read.mock.results[0].value).rejects.toThrow('DB not initialised');
  expect(path).toBe('/admin/settings');
  expect(world.store.getState().notification.result).not.toBe('error');
});

test('draws the record the sign-in put in the store at once; a read that finds it unchanged sets nothing again, a changed one is taken', async () => {
  await DB.put(
    'schools',
    { id: 'u1', name: 'Hill Top', email: 'office@school.test', branding: { logo: 'logo.png' } },
    { queue: false },
  );
  const world = hookWorld({ online: false });
  // The sign-in's copy, read from the same database, with its keys in another order.
  const stored = (await DB.get('schools', 'u1')) as Record<string, unknown>;
  world.store.dispatch(setSchool(Object.fromEntries(Object.entries(stored).reverse())));
  let storeSets = 0;
  let held = world.store.getState().school.school;
  world.store.subscribe(() => {
    if (world.store.getState().school.school !== held) storeSets += 1;
    held = world.store.getState().school.school;
  });
  const read = vi.spyOn(DB, 'get');
  const { result } = renderHook(() => useOwnRecord(OWN_RECORD_SPECS.admin), {
    wrapper: ({ children }) => world.wrapAll(<MemoryRouter>{children}</MemoryRouter>),
  });
  const first = result.current;
  expect(first?.branding).toEqual({ logo: 'logo.png' });

  await waitFor(() => expect(read).toHaveBeenCalledTimes(1));
  await act(async () => {
    await read.mock.results[0].value;
  });
  expect(result.current).toBe(first);
  expect(storeSets).toBe(0);

  await DB.put('schools', { ...stored, name: 'Hill Top College' }, { queue: false });
  act(() => world.emit('syncComplete', {} as never));
  await waitFor(() => expect(result.current?.name).toBe('Hill Top College'));
  expect(world.store.getState().school.school.name).toBe('Hill Top College');
  expect(storeSets).toBe(1);
});
