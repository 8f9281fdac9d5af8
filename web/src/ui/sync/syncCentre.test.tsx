// @vitest-environment page
import { cleanup, render, screen, waitFor } from '@testing-library/react';
import { createMemoryRouter, RouterProvider } from 'react-router-dom';
import { afterEach, describe, expect, it } from 'vitest';
import { storeHarness } from '@test/support/appStore';
import { OnlineFlagProvider } from '../data/onlineFlag';
import {
  DISCARD_QUESTION,
  discardChange,
  keepChoices,
  restoreAsNew,
  type ChangeQueue,
} from './changeActions';
import { SyncCentre } from './SyncCentre';

afterEach(cleanup);

describe('the Sync Centre without local data', () => {
  it.each([
    [true, 'You are online.'],
    [false, 'You are offline right now.'],
  ])('online %s: only the title and the no-local-data text', (online, tail) => {
    const router = createMemoryRouter([{ path: '*', element: <SyncCentre /> }], {
      initialEntries: ['/non-teaching-staff/sync'],
    });
    render(
      storeHarness().wrap(
        <OnlineFlagProvider online={online}>
          <RouterProvider router={router} />
        </OnlineFlagProvider>,
      ),
    );
    expect(screen.getByRole('heading', { name: 'Sync Centre' })).toBeTruthy();
    expect(document.body.textContent).toContain(
      `Your screens work with a connection and nothing is kept on this computer, so there is nothing waiting to be sent. ${tail}`,
    );
    expect(screen.queryByRole('button')).toBeNull();
    expect(screen.queryByRole('tab')).toBeNull();
  });
});

/** The queue calls an action makes, in order. */
function recordingQueue() {
  const calls: unknown[][] = [];
  const queue: ChangeQueue = {
    requeueChange: async (...args) => void calls.push(['requeueChange', ...args]),
    requeueAsNewRecord: async (...args) => (calls.push(['requeueAsNewRecord', ...args]), 'n1'),
    discardFailedChange: async (...args) => void calls.push(['discardFailedChange', ...args]),
    setMeta: async (...args) => void calls.push(['setMeta', ...args]),
  };
  return { queue, calls };
}

const conflict = {
  changeId: 'ch1',
  storeName: 'classes',
  payload: { id: 'c1', name: 'Form 2A', capacity: 40, updatedAt: '2026-03-01T10:00:00Z' },
  serverCopy: {
    id: 'c1',
    name: 'Form 2B',
    capacity: 35,
    version: 7,
    updatedAt: '2026-03-02T09:00:00Z',
  },
};

describe('settling a change', () => {
  it("keeps the user's choices on top of the server's copy and sends the store", async () => {
    const { queue, calls } = recordingQueue();
    const synced: string[] = [];
    const ctx = { queue, online: true, syncOne: async (s: string) => void synced.push(s) };
    const text = await keepChoices(ctx, conflict, { name: "Server's", capacity: 'Yours' });
    expect(text).toBe('Sent again.');
    expect(calls).toEqual([
      [
        'requeueChange',
        'ch1',
        {
          payload: { ...conflict.payload, name: 'Form 2B' },
          baseVersion: 7,
          baseUpdatedAt: '2026-03-02T09:00:00Z',
        },
      ],
    ]);
    expect(synced).toEqual(['classes']);
  });

  it('offline, queues "Keep mine" without sending', async () => {
    const { queue, calls } = recordingQueue();
    let sent = 0;
    const ctx = { queue, online: false, syncOne: async () => void sent++ };
    expect(await keepChoices(ctx, conflict)).toBe('Queued. It is sent when you are back online.');
    expect((calls[0][2] as { payload: unknown }).payload).toEqual(conflict.payload);
    expect(sent).toBe(0);
  });

  it('discards after the confirmation and forgets the store cursor', async () => {
    const { queue, calls } = recordingQueue();
    const pending = discardChange({ queue, online: false }, conflict);
    await waitFor(() => expect(document.body.textContent).toContain(DISCARD_QUESTION));
    screen.getByRole('button', { name: 'Discard change' }).click();
    expect(await pending).toBe("Change discarded. The server's version is kept.");
    expect(calls).toEqual([
      ['discardFailedChange', 'ch1'],
      ['setMeta', 'lastSync_classes', null],
    ]);
  });

  it('changes nothing when the confirmation is declined', async () => {
    const { queue, calls } = recordingQueue();
    const pending = discardChange({ queue, online: true }, conflict);
    await waitFor(() => expect(document.body.textContent).toContain(DISCARD_QUESTION));
    screen.getByRole('button', { name: 'Cancel' }).click();
    expect(await pending).toBeNull();
    expect(calls).toEqual([]);
  });

  it('restores a change to a deleted record as a new record', async () => {
    const { queue, calls } = recordingQueue();
    expect(await restoreAsNew({ queue, online: false }, conflict)).toBe(
      'Restored as a new record.',
    );
    expect(calls).toEqual([['requeueAsNewRecord', 'ch1']]);
  });
});
