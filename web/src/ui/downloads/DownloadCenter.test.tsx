// @vitest-environment page
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
// jsdom's own Blob cannot hand out its bytes; the web view's can, as Node's does.
import { Blob } from 'node:buffer';
import { Provider } from 'react-redux';
import { afterEach, beforeAll, beforeEach, expect, test, vi } from 'vitest';
import { FakeTimers } from '@test/support/fakeTimers';
import { RecordedHost } from '@test/support/recordedHost';
import { storeWithRecordedMessages, type SentMessage } from '@test/support/recordedMessages';
import type { AppStore } from '../store/createAppStore';
import { createDownloadQueue, type DownloadQueue } from './downloadQueue';
import { DownloadCenter } from './DownloadCenter';

let host: RecordedHost;
let timers: FakeTimers;
let queue: DownloadQueue;
let store: AppStore;
let sent: SentMessage[];

beforeAll(async () => {
  await import('./saveBlobWithDialog');
});

beforeEach(() => {
  host = new RecordedHost().install();
  timers = new FakeTimers();
  let n = 0;
  queue = createDownloadQueue({ timers, newId: () => `d${++n}` });
  ({ store, sent } = storeWithRecordedMessages());
  vi.spyOn(console, 'error').mockImplementation(() => {});
  render(
    <Provider store={store}>
      <DownloadCenter queue={queue} />
    </Provider>,
  );
});

afterEach(() => {
  cleanup();
  RecordedHost.uninstall();
  vi.restoreAllMocks();
});

/** Lets the queue's promise jobs run inside React's act. */
const flush = () => act(() => timers.advance(0));
const file = (name: string) => ({
  kind: 'file' as const,
  fileName: name,
  sourcePath: `/data/${name}`,
  destPath: `/usb/${name}`,
});
const header = () => screen.getByRole('button', { expanded: true }).textContent;

test('hidden while empty; the header counts running items and averages every item', async () => {
  expect(screen.queryByRole('complementary', { name: 'Downloads' })).toBeNull();
  host.defer('start_download');
  let first = '';
  act(() => {
    first = queue.enqueueDownload(file('a.tarvenbackup'));
    queue.enqueueDownload(file('b.tarvenbackup'));
  });
  await flush();
  expect(header()).toContain('2 downloads · 0%');
  act(() => host.emit('download-progress', { downloadId: first, bytesCopied: 1, totalBytes: 1 }));
  expect(header()).toContain('2 downloads · 50%');
  await act(async () => {
    host
      .held('start_download')[0]
      .resolve({ status: 'completed', path: '/usb/a', bytesCopied: 1, totalBytes: 1 });
  });
  await flush();
  expect(header()).toContain('1 download · 50%');
  expect(screen.getAllByRole('progressbar')).toHaveLength(1);
  expect(screen.getByText('Completed')).toBeTruthy();
  expect(screen.getByRole('button', { name: 'Pause' })).toBeTruthy();
});

test('a completed item leaves after 8,000 ms and the tray hides when empty; one message only', async () => {
  host.on('plugin:dialog|save', () => '/home/me/scores.csv');
  act(() => {
    queue.enqueueDownload({ blob: new Blob(['x']) as never, fileName: 'scores.csv' });
  });
  expect(await screen.findByText('Completed')).toBeTruthy();
  expect(header()).toContain('1 download');
  expect(header()).not.toContain('%');
  // Other items changing the list do not announce it again.
  act(() => {
    queue.enqueueDownload({ blob: new Blob(['y']) as never, fileName: 'other.csv' });
  });
  await flush();
  await act(() => timers.advance(7999));
  expect(screen.getByText('scores.csv')).toBeTruthy();
  await act(() => timers.advance(1));
  expect(screen.queryByText('scores.csv')).toBeNull();
  await act(() => timers.advance(8000));
  expect(screen.queryByRole('complementary', { name: 'Downloads' })).toBeNull();
  expect(sent.filter((m) => m.message === 'scores.csv downloaded.')).toEqual([
    { result: 'success', message: 'scores.csv downloaded.' },
  ]);
});

test('a closed save dialog reads "Cancelled" and sends no message', async () => {
  host.on('plugin:dialog|save', () => null);
  act(() => {
    queue.enqueueDownload({ blob: new Blob(['x']) as never, fileName: 'report.pdf' });
  });
  await flush();
  expect(screen.getByText('Cancelled')).toBeTruthy();
  expect(screen.queryByRole('button', { name: 'Cancel' })).toBeNull();
  expect(sent).toEqual([]);
});

test('a failure shows its text in the row and in one error message; Retry queues it again', async () => {
  host.on('start_download', () => {
    throw 'Could not read source file /data/a: No such file or directory';
  });
  act(() => {
    queue.enqueueDownload(file('a'));
  });
  await flush();
  expect(screen.getByText('Failed')).toBeTruthy();
  expect(
    screen.getByText('Could not read source file /data/a: No such file or directory'),
  ).toBeTruthy();
  expect(sent.map((m) => [m.result, m.message])).toEqual([
    ['error', 'Could not read source file /data/a: No such file or directory'],
  ]);
  fireEvent.click(screen.getByRole('button', { name: 'Retry' }));
  await flush();
  expect(host.callsOf('start_download')).toHaveLength(2);
  expect(sent).toHaveLength(1);
});

test('an error without text is announced as "<fileName> failed to download."', () => {
  cleanup();
  const failed = { id: 'x', kind: 'file', fileName: 'late.zip', status: 'error', error: null };
  const stub = {
    ...queue,
    subscribeDownloads: (listener: (items: never[]) => void) => {
      listener([failed as never]);
      return () => undefined;
    },
  };
  render(
    <Provider store={store}>
      <DownloadCenter queue={stub} />
    </Provider>,
  );
  expect(screen.getByText('Failed')).toBeTruthy();
  expect(sent.map((m) => [m.result, m.message])).toEqual([
    ['error', 'late.zip failed to download.'],
  ]);
});

test('Pause and Resume act on the row; the header button folds the list', async () => {
  host.defer('start_download');
  host.on('resume_download', () => {
    throw 'This download is already running.';
  });
  act(() => {
    queue.enqueueDownload(file('a'));
  });
  await flush();
  fireEvent.click(screen.getByRole('button', { name: 'Pause' }));
  await flush();
  expect(screen.getByText('Paused')).toBeTruthy();
  fireEvent.click(screen.getByRole('button', { name: 'Resume' }));
  await flush();
  expect(screen.getByText('Failed')).toBeTruthy();
  expect(screen.getAllByText('This download is already running.').length).toBeGreaterThan(0);
  await act(async () => {
    host
      .held('start_download')[0]
      .resolve({ status: 'paused', path: '/usb/a', bytesCopied: 1, totalBytes: 2 });
  });
  await flush();
  expect(screen.getByText('Paused')).toBeTruthy();
  fireEvent.click(screen.getByRole('button', { expanded: true }));
  expect(screen.queryByText('Paused')).toBeNull();
});
