// @vitest-environment page
// The update prompt against a recording stand-in for the host's updater and process plugins.
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { FakeTimers } from '@test/support/fakeTimers';
import { deferred, RecordedHost } from '@test/support/recordedHost';
import type { InvokeOptions } from '../../platform/host';
import { UPDATE_CHECK_INTERVAL_MS, UpdateNotification } from './UpdateNotification';

let host: RecordedHost;
let timers: FakeTimers;
let offered: { version: string; body?: string } | null;

beforeEach(() => {
  offered = { version: '1.4.0', body: 'Faster report cards.' };
  host = new RecordedHost().install().on('plugin:updater|check', () => offered);
  timers = new FakeTimers();
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
});
afterEach(() => {
  cleanup();
  RecordedHost.uninstall();
  vi.restoreAllMocks();
});

const checks = () => host.callsOf('plugin:updater|check').length;

async function mount() {
  render(<UpdateNotification timers={timers} />);
  await act(() => timers.advance(0));
}

/** Presses "Update Now" and holds the download, with the way to send its progress. */
async function startDownload() {
  let onEvent: InvokeOptions['onEvent'];
  const done = deferred();
  host.on('plugin:updater|download_and_install', (_args, _call, options) => {
    onEvent = options?.onEvent;
    return done.promise;
  });
  await mount();
  fireEvent.click(screen.getByRole('button', { name: 'Update Now' }));
  await waitFor(() => expect(onEvent).toBeDefined());
  return { send: (payload: unknown) => onEvent!(payload), done };
}

describe('the update prompt', () => {
  it('offers a new version with its notes', async () => {
    await mount();
    expect(screen.getByText('Update v1.4.0 available')).toBeTruthy();
    expect(screen.getByText('Faster report cards.')).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Update Now' })).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Dismiss' })).toBeTruthy();
  });

  it('shows nothing when the release server has nothing new, or outside the window', async () => {
    offered = null;
    await mount();
    expect(checks()).toBe(1);
    expect(screen.queryByRole('complementary')).toBeNull();
    cleanup();
    RecordedHost.uninstall();
    render(<UpdateNotification timers={timers} />);
    await act(() => timers.advance(UPDATE_CHECK_INTERVAL_MS));
    expect(checks()).toBe(1);
  });

  it.each([['Later'], ['Dismiss']])(
    'after "%s" the same version is not offered at the next check, a newer one is',
    async (button) => {
      await mount();
      fireEvent.click(screen.getByRole('button', { name: button }));
      expect(screen.queryByText('Update v1.4.0 available')).toBeNull();
      await act(() => timers.advance(UPDATE_CHECK_INTERVAL_MS));
      expect(checks()).toBe(2);
      expect(screen.queryByText('Update v1.4.0 available')).toBeNull();
      offered = { version: '1.5.0' };
      await act(() => timers.advance(UPDATE_CHECK_INTERVAL_MS));
      expect(screen.getByText('Update v1.5.0 available')).toBeTruthy();
    },
  );

  it('logs a failed check and shows nothing', async () => {
    host.on('plugin:updater|check', () => {
      throw 'The update server did not answer.';
    });
    await mount();
    expect(console.error).toHaveBeenCalledWith(
      'Update check failed:',
      'The update server did not answer.',
    );
    expect(screen.queryByRole('complementary')).toBeNull();
  });

  it('shows 0% for a download without a length until it finishes, then restarts', async () => {
    const { send, done } = await startDownload();
    act(() => {
      send({ event: 'Started', data: { contentLength: null } });
      send({ event: 'Progress', data: { chunkLength: 4096 } });
      send({ event: 'Progress', data: { chunkLength: 4096 } });
    });
    expect(screen.getByText('0%')).toBeTruthy();
    act(() => send({ event: 'Finished', data: {} }));
    expect(screen.getByText('100%')).toBeTruthy();
    await act(async () => done.resolve(null));
    expect(screen.getByText('Update ready')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Restart Now' }));
    await waitFor(() => expect(host.callsOf('plugin:process|restart')).toHaveLength(1));
  });

  it('counts progress against the length, and returns to the offer when the install fails', async () => {
    const { send, done } = await startDownload();
    act(() => {
      send({ event: 'Started', data: { contentLength: 1000 } });
      send({ event: 'Progress', data: { chunkLength: 333 } });
    });
    expect(screen.getByText('33%')).toBeTruthy();
    await act(async () => done.reject('The package signature does not match.'));
    expect(console.error).toHaveBeenCalledWith(
      'Update download/install failed:',
      'The package signature does not match.',
    );
    expect(screen.getByText('Update v1.4.0 available')).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Update Now' })).toBeTruthy();
    expect(host.callsOf('plugin:process|restart')).toEqual([]);
  });
});
