import { describe, expect, it } from 'vitest';
import {
  lastFullSyncView,
  pillView,
  relativeTime,
  syncStateOf,
  type StatusFacts,
} from './syncStatusTexts';

const NOW = Date.parse('2026-03-10T12:00:00Z');
const base: StatusFacts = {
  hasLocalData: true,
  online: true,
  syncing: false,
  authExpired: false,
  waiting: 0,
  attention: 0,
  lastFullSync: null,
};

function view(facts: Partial<StatusFacts>) {
  const f = { ...base, ...facts };
  return { state: syncStateOf(f), ...pillView(syncStateOf(f), f, NOW) };
}

describe('the sync status', () => {
  it('puts one conflict among ten waiting changes first, in the bad tone, even offline', () => {
    const v = view({ attention: 1, waiting: 10, online: false });
    expect(v).toMatchObject({ state: 'attention', tone: 'bad', text: '1 change needs you' });
    expect(view({ attention: 2 }).text).toBe('2 changes need you');
  });

  it('says offline changes are saved here', () => {
    expect(view({ online: false, waiting: 2 })).toMatchObject({
      tone: 'warn',
      text: 'Offline · 2 changes saved here',
      detail: 'Saved on this computer. They are sent when you reconnect.',
    });
    expect(view({ online: false, waiting: 1 }).text).toBe('Offline · 1 change saved here');
  });

  it('names the last sync when offline with nothing waiting', () => {
    const twoHoursAgo = new Date(NOW - 2 * 3600_000).toISOString();
    expect(view({ online: false, lastFullSync: twoHoursAgo })).toMatchObject({
      text: 'Offline · all work saved here',
      detail: 'Last synced 2 hours ago.',
    });
  });

  it('asks a user unlocked on an expired token to sign in to send their changes', () => {
    expect(view({ authExpired: true, waiting: 3 })).toMatchObject({
      state: 'signin',
      text: 'Sign in to send 3 changes',
      detail: 'You signed in offline. Your work is saved here; sign in online to send it.',
    });
  });

  it.each([
    ['attendance', 25_000, 'Downloading attendance… 25,000 so far'],
    ['students', 50, 'Downloading students… 50 so far'],
  ])(
    'tells a download of %s under way, with how much has come, over "All synced"',
    (store, arrived, text) => {
      const v = view({
        download: { store, arrived },
        lastFullSync: new Date(NOW - 60_000).toISOString(),
        waiting: 2,
      });
      expect(v).toMatchObject({ state: 'downloading', tone: 'busy', text });
      // Offline, the download does not go on: that is what the user needs to know.
      expect(view({ download: { store, arrived }, online: false }).state).toBe('offline');
    },
  );

  it.each([
    [{ hasLocalData: false }, 'Online', 'ok'],
    [{ hasLocalData: false, online: false }, 'No connection', 'warn'],
    [{ syncing: true, waiting: 1 }, 'Sending 1 change…', 'busy'],
    [{ syncing: true }, 'Syncing…', 'busy'],
    [{ waiting: 4 }, '4 changes waiting to send', 'warn'],
    [{}, 'Not synced yet', 'busy'],
    [{ lastFullSync: new Date(NOW - 30_000).toISOString() }, 'All synced · just now', 'ok'],
    [
      {
        lastFullSync: new Date(NOW - 30_000).toISOString(),
        failedStores: [{ store: 'students', reason: 'x' }],
      },
      "Students didn't sync",
      'warn',
    ],
    [
      {
        failedStores: [
          { store: 'students', reason: 'x' },
          { store: 'lesson_notes', reason: 'y' },
        ],
      },
      "2 kinds of records didn't sync",
      'warn',
    ],
    [
      { failedStores: [{ store: 'students', reason: 'x' }], waiting: 1 },
      '1 change waiting to send',
      'warn',
    ],
  ] as const)('%j reads "%s" (%s)', (facts, text, tone) => {
    expect(view(facts)).toMatchObject({ text, tone });
  });

  it.each([
    [
      'last synced two hours ago',
      [{ store: 'subjects', reason: 'x', lastSuccess: new Date(NOW - 2 * 3600_000).toISOString() }],
      'Everything else synced. Subjects last synced 2 hours ago; open to see why. It is tried again on the next sync.',
    ],
    [
      'never synced here',
      [{ store: 'subjects', reason: 'x', lastSuccess: null }],
      "Everything else synced. Subjects hasn't synced on this computer yet; open to see why. It is tried again on the next sync.",
    ],
  ])('one store that did not sync, %s, is named with since when', (_, failedStores, detail) => {
    expect(view({ failedStores })).toMatchObject({ text: "Subjects didn't sync", detail });
  });

  it.each([
    ['nothing synced yet', {}, 'never', null],
    [
      'every store synced',
      { lastFullSync: new Date(NOW - 3600_000).toISOString() },
      '1 hour ago',
      /^\d/,
    ],
    [
      'every pass but for one store that keeps failing',
      {
        lastRun: new Date(NOW - 5 * 60_000).toISOString(),
        failedStores: [{ store: 'subjects', reason: 'x' }],
      },
      'All but Subjects',
      /^Everything else synced 5 min ago$/,
    ],
    [
      'a full sync, then a store failing since',
      {
        lastFullSync: new Date(NOW - 3 * 86_400_000).toISOString(),
        lastRun: new Date(NOW - 60_000).toISOString(),
        failedStores: [
          { store: 'subjects', reason: 'x' },
          { store: 'duty_rosters', reason: 'y' },
        ],
      },
      '3 days ago',
      /\. Since then, all but 2 kinds of records$/,
    ],
  ] as const)('the last full sync after %s reads %s', (_, facts, value, below) => {
    const shown = lastFullSyncView({ ...base, ...facts }, NOW);
    expect(shown.value).toBe(value);
    if (below === null) expect(shown.below).toBeNull();
    else expect(shown.below).toMatch(below);
  });

  it.each([
    [null, 'never'],
    [NOW - 44_000, 'just now'],
    [NOW + 60_000, 'just now'],
    [NOW - 50_000, '1 min ago'],
    [NOW - 45 * 60_000, '45 min ago'],
    [NOW - 3600_000, '1 hour ago'],
    [NOW - 23 * 3600_000, '23 hours ago'],
    [NOW - 86_400_000, '1 day ago'],
    [NOW - 13 * 86_400_000, '13 days ago'],
    [NOW - 20 * 86_400_000, '18 Feb 2026'],
  ])('%s was %s', (time, text) => {
    expect(relativeTime(time, NOW)).toBe(text);
  });
});
