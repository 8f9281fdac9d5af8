// @vitest-environment page
// A first sync of a store larger than one pass's page cap: the engine goes on with the next
// pass at once, not an hour later, and until the server has no more the pill says how much has
// arrived, never "All synced".
import { cleanup, render, screen, waitFor } from '@testing-library/react';
import { MemoryRouter } from 'react-router-dom';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, test } from 'vitest';
import { DB } from '../../db';
import { createGraphQLClient, type GraphQLClientHandle } from '../../sync/graphqlClient';
import { adminSyncConfigs } from '../../sync/operations/library';
import { serverSettingsFrom } from '../../sync/serverSettings';
import { MAX_PULL_PAGES, DEFAULT_PAGE_SIZE } from '../../sync/engine/syncEngine';
import type { SqlBridge } from '@test/sqlbridge';
import { Devserver } from '@test/support/devserverProcess';
import { freshPageDb, hookWorld, openPageDb } from '@test/support/hookHarness';
import { MemoryStorage } from '@test/support/memoryStorage';
import { SyncStatusPill } from './SyncStatusPill';

const RECORDS = 30_000;
const PER_PASS = MAX_PULL_PAGES * DEFAULT_PAGE_SIZE;
const STUDENTS = 100;
const hex = (n: number) => n.toString(16).padStart(24, '0');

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
  await handle?.dispose();
  handle = null;
});

/** A school with a year of attendance for its pupils, and one subject. */
async function seedSchool() {
  const seeded = await server.seed({
    records: {
      students: Array.from({ length: STUDENTS }, (_, i) => ({
        id: hex(i + 1),
        firstName: `First${i}`,
        lastName: `Last${i}`,
      })),
      subjects: [{ name: 'Chemistry', category: 'SCIENCE', type: 'CORE' }],
    },
  });
  const day = (n: number) => new Date(Date.UTC(2026, 0, 1 + n)).toISOString();
  // In slices, so no single request body grows large.
  for (let start = 0; start < RECORDS; start += 3_000) {
    const attendance = Array.from({ length: Math.min(3_000, RECORDS - start) }, (_, i) => {
      const k = start + i;
      return {
        id: hex(0x100000 + k),
        student: hex((k % STUDENTS) + 1),
        date: day(Math.floor(k / STUDENTS)),
        status: 'PRESENT',
      };
    });
    await server.control('POST', '/seed', { schoolId: seeded.school.id, records: { attendance } });
  }
  return seeded;
}

describe('a store larger than a pass brings', () => {
  test('every record comes at once, pass after pass, and the pill tells the download until then', async () => {
    const seeded = await seedSchool();
    const session = new MemoryStorage();
    session.setItem('token', seeded.school.token);
    handle = createGraphQLClient({
      settings: serverSettingsFrom({ VITE_SERVER_ORIGIN: server.url }),
      storages: { session, local: new MemoryStorage() },
      callbacks: { stopTokenRefresh: () => {}, alert: () => {}, navigate: () => {} },
    });
    const configs = adminSyncConfigs();
    // The large store first: the small one's pass must come before the large one's second.
    const world = hookWorld({
      online: true,
      configs: ['attendance', 'subjects'].map((s) => configs.find((c) => c.storeName === s)!),
      client: handle.client as never,
      auth: { id: seeded.school.id, type: 'admin' },
    });
    // Every text the pill shows, in order; the engine's timers are fake and never advanced, so
    // no hourly (or any timed) pass can bring the rest.
    const shown: string[] = [];
    const pill = () => screen.getByRole('button').textContent ?? '';
    const { container } = render(
      world.wrapAll(
        <MemoryRouter initialEntries={['/admin/dashboard']}>
          <SyncStatusPill />
        </MemoryRouter>,
      ),
    );
    const watch = new MutationObserver(() => {
      const text = pill();
      if (shown[shown.length - 1] !== text) shown.push(text);
    });
    watch.observe(container, { subtree: true, characterData: true, childList: true });
    const starts: string[] = [];
    const pages: Array<{ store: string; page: number }> = [];
    world.engine().on('syncStart', ({ store }) => starts.push(store));
    world.engine().on('syncPage', ({ store, page }) => pages.push({ store, page }));

    await waitFor(() => expect(pill()).toMatch(/^All synced/), { timeout: 240_000 });
    watch.disconnect();

    expect(await DB.countLocal('attendance')).toBe(RECORDS);
    // The page cap still holds per pass; the large store's second pass waits for the other
    // store's turn.
    expect(Math.max(...pages.map((p) => p.page))).toBe(MAX_PULL_PAGES);
    expect(starts).toEqual(['attendance', 'subjects', 'attendance']);
    const downloading = shown.filter((t) => t.startsWith('Downloading attendance… '));
    const arrived = downloading.map((t) =>
      Number(/… ([\d,]+) so far$/.exec(t)![1].replace(/,/g, '')),
    );
    expect(arrived).toContain(PER_PASS);
    expect(arrived.some((n) => n > PER_PASS)).toBe(true);
    expect(arrived).toEqual([...arrived].sort((a, b) => a - b));
    // From the first page on, the pill says the download runs until the last page is in.
    const first = shown.indexOf(downloading[0]);
    const last = shown.indexOf(downloading[downloading.length - 1]);
    expect(
      shown.slice(first, last + 1).every((t) => t.startsWith('Downloading attendance… ')),
    ).toBe(true);
    expect(shown.some((t) => t.startsWith('All synced'))).toBe(true);
    expect(shown.slice(0, last).some((t) => t.startsWith('All synced'))).toBe(false);
  });
});
