import { afterEach, beforeAll, beforeEach, describe, expect, test, vi } from 'vitest';
import { FakeTimers, settle } from '@test/support/fakeTimers';
import { RecordedHost } from '@test/support/recordedHost';
import { installNotificationShim } from '../../platform/notification';
import { createDownloadQueue, type DownloadQueue } from './downloadQueue';
import type { DownloadItem } from './downloadTypes';

let host: RecordedHost;
let timers: FakeTimers;
let queue: DownloadQueue;
let latest: DownloadItem[];
let notifications: number;
let errors: unknown[][];

function makeQueue(overrides: Parameters<typeof createDownloadQueue>[0] = {}) {
  let n = 0;
  queue = createDownloadQueue({ timers, newId: () => `d${++n}`, ...overrides });
  notifications = 0;
  queue.subscribeDownloads((items) => {
    latest = items;
    notifications += 1;
  });
}

const statusOf = (id: string) => latest.find((item) => item.id === id)?.status;
const itemOf = (id: string) => latest.find((item) => item.id === id)!;
const blob = (text: string) => new Blob([text], { type: 'text/plain' });
const file = (name: string) => ({
  kind: 'file' as const,
  fileName: name,
  sourcePath: `/data/backups/${name}`,
  destPath: `/media/usb/${name}`,
});

// The save path is its own chunk; loading it once up front keeps each test's timing its own.
beforeAll(async () => {
  await import('./saveBlobWithDialog');
});

beforeEach(() => {
  host = new RecordedHost().install();
  timers = new FakeTimers();
  errors = [];
  vi.spyOn(console, 'error').mockImplementation((...args) => void errors.push(args));
  vi.spyOn(console, 'warn').mockImplementation(() => {});
  makeQueue();
});

afterEach(() => {
  RecordedHost.uninstall();
  delete (globalThis as { Notification?: unknown }).Notification;
  vi.restoreAllMocks();
});

describe('blob saves', () => {
  test('the second blob stays queued until the first save ends, also while copies run', async () => {
    host.defer('plugin:dialog|save').defer('start_download');
    const copy = queue.enqueueDownload(file('a.tarvenbackup'));
    const first = queue.enqueueDownload({ blob: blob('one'), fileName: 'one.csv' });
    const second = queue.enqueueDownload({ blob: blob('two'), fileName: 'two.csv' });
    await settle();
    expect([statusOf(copy), statusOf(first), statusOf(second)]).toEqual([
      'downloading',
      'downloading',
      'queued',
    ]);
    expect(host.held('plugin:dialog|save')).toHaveLength(1);

    host.held('plugin:dialog|save')[0].resolve('/home/me/one.csv');
    await settle();
    expect(statusOf(first)).toBe('completed');
    expect(statusOf(second)).toBe('downloading');
    expect(statusOf(copy)).toBe('downloading');
    expect(host.held('plugin:dialog|save')).toHaveLength(2);
    expect(host.callsOf('plugin:dialog|save')[1]).toEqual({ options: { defaultPath: 'two.csv' } });
  });

  test('a saved blob is written whole to the chosen path and announced on the desktop', async () => {
    installNotificationShim();
    host.on('plugin:dialog|save', () => '/home/me/Scores.csv');
    const id = queue.enqueueDownload({ blob: blob('a,b\r\n1,2'), fileName: 'Scores.csv' });
    await settle(10);
    expect(host.callsOf('plugin:fs|write_file')).toEqual([
      { path: '/home/me/Scores.csv', data: btoa('a,b\r\n1,2') },
    ]);
    expect(host.callsOf('plugin:notification|notify')).toEqual([
      { title: 'Download complete', body: 'Scores.csv' },
    ]);
    expect(itemOf(id)).toMatchObject({ status: 'completed', progress: 100, error: null });
  });

  test('a save dialog closed without a choice cancels the item and writes nothing', async () => {
    host.on('plugin:dialog|save', () => null);
    const id = queue.enqueueDownload({ blob: blob('x'), fileName: 'x.csv' });
    await settle(10);
    expect(itemOf(id)).toMatchObject({ status: 'cancelled', error: null });
    expect(host.callsOf('plugin:fs|write_file')).toEqual([]);
    expect(errors).toEqual([]);
    await timers.advance(8000);
    expect(latest).toEqual([]);
  });

  test('a write the host refuses fails the item with the host text', async () => {
    host.on('plugin:dialog|save', () => '/home/me/x.csv');
    host.on('plugin:fs|write_file', () => {
      throw 'forbidden path: /home/me/x.csv';
    });
    const id = queue.enqueueDownload({ blob: blob('x'), fileName: 'x.csv' });
    await settle(10);
    expect(itemOf(id)).toMatchObject({ status: 'error', error: 'forbidden path: /home/me/x.csv' });
    expect(errors.some((e) => e[0] === '[DownloadManager] download failed:')).toBe(true);
  });

  test('a caller waiting on a save hears how it ended, only once it has', async () => {
    host.defer('plugin:dialog|save');
    const ends: string[] = [];
    const saved = queue.enqueueDownload({ blob: blob('a'), fileName: 'a.pdf' });
    const closed = queue.enqueueDownload({ blob: blob('b'), fileName: 'b.pdf' });
    void queue.whenDownloadSettles(saved).then((s) => ends.push(`a ${s}`));
    void queue.whenDownloadSettles(closed).then((s) => ends.push(`b ${s}`));
    await settle();
    expect(ends).toEqual([]);
    host.held('plugin:dialog|save')[0].resolve('/home/me/a.pdf');
    await settle(10);
    expect(ends).toEqual(['a completed']);
    host.held('plugin:dialog|save')[1].resolve(null);
    await settle(10);
    expect(ends).toEqual(['a completed', 'b cancelled']);
    expect(await queue.whenDownloadSettles(saved)).toBe('completed');
  });

  test('outside the host a blob goes to the browser at once, with no dialog', async () => {
    RecordedHost.uninstall();
    const saved: string[] = [];
    makeQueue({ browserSave: (item) => void saved.push(item.fileName) });
    const id = queue.enqueueDownload({ blob: blob('x'), fileName: 'report.pdf' });
    await settle();
    expect(saved).toEqual(['report.pdf']);
    expect(itemOf(id)).toMatchObject({ status: 'completed', progress: 100 });
    expect(host.calls).toEqual([]);
  });
});

describe('file copies', () => {
  test('four copies: three run, the fourth waits until one ends', async () => {
    host.defer('start_download');
    const ids = ['a', 'b', 'c', 'd'].map((n) => queue.enqueueDownload(file(`${n}.tarvenbackup`)));
    await settle();
    expect(ids.map(statusOf)).toEqual(['downloading', 'downloading', 'downloading', 'queued']);
    expect(host.callsOf('start_download')[0]).toEqual({
      downloadId: ids[0],
      sourcePath: '/data/backups/a.tarvenbackup',
      destPath: '/media/usb/a.tarvenbackup',
    });
    host.held('start_download')[1].resolve({
      status: 'paused',
      path: '/media/usb/b.tarvenbackup',
      bytesCopied: 1048576,
      totalBytes: 4194304,
    });
    await settle();
    expect(itemOf(ids[1])).toMatchObject({ status: 'paused', progress: 25 });
    expect(statusOf(ids[3])).toBe('downloading');
    expect(host.callsOf('start_download')).toHaveLength(4);
  });

  test('progress events move the matching item only; an unknown id changes nothing', async () => {
    host.defer('start_download');
    const id = queue.enqueueDownload(file('a.tarvenbackup'));
    await settle();
    expect(host.listenerCount('download-progress')).toBe(1);
    const before = notifications;
    host.emit('download-progress', { downloadId: 'nobody', bytesCopied: 5, totalBytes: 10 });
    expect(notifications).toBe(before);
    expect(itemOf(id)).toMatchObject({ bytesCopied: 0, totalBytes: 0, progress: 0 });

    host.emit('download-progress', { downloadId: id, bytesCopied: 1, totalBytes: 3 });
    expect(itemOf(id)).toMatchObject({ bytesCopied: 1, totalBytes: 3, progress: 33 });
    host.emit('download-progress', { downloadId: id, bytesCopied: 0, totalBytes: 0 });
    expect(itemOf(id)).toMatchObject({ progress: 0, status: 'downloading' });

    host.held('start_download')[0].resolve({
      status: 'completed',
      path: '/media/usb/a (1).tarvenbackup',
      bytesCopied: 3,
      totalBytes: 3,
    });
    await settle();
    expect(itemOf(id)).toMatchObject({
      status: 'completed',
      progress: 100,
      finalPath: '/media/usb/a (1).tarvenbackup',
    });
    // A second copy does not register a second listener.
    queue.enqueueDownload(file('b.tarvenbackup'));
    await settle();
    expect(host.listenerCount('download-progress')).toBe(1);
  });

  test('a completed item leaves the list 8,000 ms after it ends', async () => {
    host.on('start_download', () => ({
      status: 'completed',
      path: '/m/a',
      bytesCopied: 1,
      totalBytes: 1,
    }));
    const id = queue.enqueueDownload(file('a'));
    await settle();
    expect(statusOf(id)).toBe('completed');
    await timers.advance(7999);
    expect(statusOf(id)).toBe('completed');
    await timers.advance(1);
    expect(latest).toEqual([]);
  });

  test('a failed start keeps its native text; Retry sends the same id again', async () => {
    const refusal = 'The file this download was copying has changed since it started.';
    host.on('start_download', () => {
      throw refusal;
    });
    const id = queue.enqueueDownload(file('a'));
    await settle();
    expect(itemOf(id)).toMatchObject({ status: 'error', error: refusal });
    await timers.advance(60_000);
    expect(statusOf(id)).toBe('error');
    queue.retryDownload(id);
    await settle();
    expect(host.callsOf('start_download').map((a) => a.downloadId)).toEqual([id, id]);
    expect(itemOf(id)).toMatchObject({ status: 'error', error: refusal });
  });

  test('a failure without text reads "Download failed."; a resume failure "Resume failed."', async () => {
    host.on('start_download', () => {
      throw '';
    });
    const id = queue.enqueueDownload(file('a'));
    await settle();
    expect(itemOf(id).error).toBe('Download failed.');
    host.on('resume_download', () => {
      throw { message: '' };
    });
    await queue.resumeDownload(id);
    expect(itemOf(id)).toMatchObject({ status: 'error', error: 'Resume failed.' });
  });

  test('Resume right after Pause shows the native refusal, then the late answer "paused"', async () => {
    host.defer('start_download');
    host.on('resume_download', () => {
      throw 'This download is already running.';
    });
    const id = queue.enqueueDownload(file('a'));
    await settle();
    await queue.pauseDownload(id);
    expect(statusOf(id)).toBe('paused');
    await queue.resumeDownload(id);
    expect(itemOf(id)).toMatchObject({
      status: 'error',
      error: 'This download is already running.',
    });
    host.held('start_download')[0].resolve({
      status: 'paused',
      path: '/m/a',
      bytesCopied: 2,
      totalBytes: 4,
    });
    await settle();
    expect(itemOf(id)).toMatchObject({ status: 'paused', progress: 50 });
  });

  test('Cancel marks a running copy cancelled at once; the late native answer leaves it so', async () => {
    host.defer('start_download');
    const id = queue.enqueueDownload(file('a'));
    await settle();
    queue.cancelDownload(id);
    expect(statusOf(id)).toBe('cancelled');
    expect(host.callsOf('cancel_download')).toEqual([{ downloadId: id }]);
    host.held('start_download')[0].resolve({
      status: 'cancelled',
      path: '/m/a',
      bytesCopied: 0,
      totalBytes: 9,
    });
    await settle();
    expect(statusOf(id)).toBe('cancelled');
    await timers.advance(8000);
    expect(latest).toEqual([]);
  });

  test('a queued item cancelled never starts; a failed pause changes nothing', async () => {
    host.defer('start_download');
    host.on('pause_download', () => {
      throw 'bridge gone';
    });
    const ids = ['a', 'b', 'c', 'd'].map((n) => queue.enqueueDownload(file(n)));
    await settle();
    queue.cancelDownload(ids[3]);
    await queue.pauseDownload(ids[0]);
    expect(statusOf(ids[0])).toBe('downloading');
    expect(errors.some((e) => e[0] === '[DownloadManager] pause failed:')).toBe(true);
    host
      .held('start_download')[0]
      .resolve({ status: 'completed', path: '/m/a', bytesCopied: 1, totalBytes: 1 });
    await settle();
    expect(host.callsOf('start_download')).toHaveLength(3);
    expect(statusOf(ids[3])).toBe('cancelled');
  });
});

test('a refused progress listener is logged once and not asked for again', async () => {
  host.on('plugin:event|listen', () => {
    throw 'Command plugin:event|listen not allowed by ACL';
  });
  host.defer('start_download');
  queue.enqueueDownload(file('a'));
  queue.enqueueDownload(file('b'));
  await settle();
  expect(host.callsOf('plugin:event|listen')).toHaveLength(1);
  expect(
    errors.filter((e) => e[0] === '[DownloadManager] could not attach progress listener:'),
  ).toHaveLength(1);
});
