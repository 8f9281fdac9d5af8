import { describe, expect, it } from 'vitest';
import { pillView, relativeTime, syncStateOf, type StatusFacts } from './syncStatusTexts';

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
