// @vitest-environment page
import { act, cleanup, renderHook, waitFor } from '@testing-library/react';
import { afterAll, afterEach, beforeAll, beforeEach, expect, test } from 'vitest';
import { DB } from '../../db';
import type { SqlBridge } from '@test/sqlbridge';
import { freshPageDb, hookWorld, openPageDb, SUBJECTS_SYNC } from '@test/support/hookHarness';
import { useFirstDownload, useFirstDownloadState } from './useFirstDownload';
import { UnstoredRecordsError } from '../../sync/engine/unstoredRecords';

let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
});
afterAll(async () => {
  await bridge?.stop();
});
beforeEach(() => freshPageDb());
afterEach(cleanup);

function mount(stores: string[], inShell = true) {
  const world = hookWorld({ online: false, configs: [SUBJECTS_SYNC] });
  const view = renderHook(() => useFirstDownload(...stores), {
    wrapper: ({ children }) => (inShell ? world.wrapAll(children) : <>{children}</>),
  });
  return { world, view };
}

test('a store never downloaded says so until its first successful sync', async () => {
  const { world, view } = mount(['subjects']);
  await waitFor(() => expect(view.result.current).toBe('Downloading subjects…'));
  act(() =>
    world.emit('syncSuccess', {
      store: 'subjects',
      pushed: 0,
      pulled: 0,
      pages: 1,
      wentOffline: false,
      skipped: 0,
    }),
  );
  expect(view.result.current).toBeNull();
});

test.each([
  [
    'a failed attempt that is tried again',
    'Downloading subjects…',
    new Error('Server error'),
    false,
  ],
  ['a last failed attempt', null, new Error('Server error'), true],
  [
    'a run that stored all but a record it could not hold',
    null,
    new UnstoredRecordsError('subjects', [{ id: 's1', reason: 'no name', kind: 'incomplete' }], {
      pushed: 0,
      pulled: 3,
    }),
    true,
  ],
])('after %s the store reads %s', async (_, text, error, isLast) => {
  const { world, view } = mount(['subjects']);
  await waitFor(() => expect(view.result.current).toBe('Downloading subjects…'));
  act(() => world.emit('syncError', { store: 'subjects', error, attempt: 0, isLast }));
  expect(view.result.current).toBe(text);
});

test.each([
  ['a successful sync', 'lastSuccess_subjects'],
  ['a pull cursor', 'lastSync_subjects'],
  ['a failure kept from its last run', 'syncFailure_subjects'],
])('a store marked with %s is downloaded', async (_, mark) => {
  await DB.setMeta(mark, '2026-01-01T00:00:00.000Z');
  const { view } = mount(['subjects']);
  // The database answers in order: once this read is back, the hook's own have been too.
  await act(() => DB.getMeta(mark));
  expect(view.result.current).toBeNull();
});

test.each([
  ['a store its engine never syncs', ['teachers'], true],
  ['a list outside a role shell', ['subjects'], false],
])('claims nothing for %s', async (_, stores, inShell) => {
  const { view } = mount(stores, inShell);
  await act(() => DB.getMeta('lastSuccess_subjects'));
  expect(view.result.current).toBeNull();
});

test.each([
  ['never downloaded', null, { settled: true, downloading: 'Downloading subjects…' }],
  ['downloaded before', 'lastSuccess_subjects', { settled: true, downloading: null }],
])('a store %s is unsettled until its marks are read', async (_, mark, after) => {
  if (mark) await DB.setMeta(mark, '2026-01-01T00:00:00.000Z');
  const world = hookWorld({ online: false, configs: [SUBJECTS_SYNC] });
  const view = renderHook(() => useFirstDownloadState('subjects'), {
    wrapper: ({ children }) => world.wrapAll(children),
  });
  // Not yet known either way: a count made now would count what may still be coming.
  expect(view.result.current).toEqual({ settled: false, downloading: null });
  await waitFor(() => expect(view.result.current).toEqual(after));
});

test('outside a role shell there is nothing to wait for', () => {
  const view = renderHook(() => useFirstDownloadState('subjects'));
  expect(view.result.current).toEqual({ settled: true, downloading: null });
});
