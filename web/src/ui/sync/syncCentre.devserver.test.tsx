// @vitest-environment page
// The Sync Centre against the local school server and a real database: settling the changes
// the server refused or changed first, and the status while the sign-in has expired.
import '@test/support/matchMedia';
import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { createMemoryRouter, RouterProvider } from 'react-router-dom';
import WebSocket from 'ws';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { openTestDb, type TestDb } from '@test/dbHarness';
import { storeHarness } from '@test/support/appStore';
import type { Seeded } from '@test/support/devserverProcess';
import { devserverSuite } from '@test/support/devserverSuite';
import { MemoryStorage } from '@test/support/memoryStorage';
import { ADMIN_ENCRYPTED_STORES } from '../../db';
import { createGraphQLClient, type GraphQLClientHandle } from '../../sync/graphqlClient';
import { adminSyncConfigs } from '../../sync/operations/library';
import { storeDisplayName } from '../../sync/storeLabels';
import { ADMIN_STORE_OPERATIONS } from '@tvh/common/stores/storeOperations';
import { serverSettingsFrom } from '../../sync/serverSettings';
import { SyncEngineProvider, type ProviderClient } from '../../sync/SyncEngineProvider';
import { OnlineFlagProvider } from '../data/onlineFlag';
import { SyncCentre, type CentreSource } from './SyncCentre';

const live = devserverSuite();

let db: TestDb | null = null;
let handle: GraphQLClientHandle | null = null;

beforeEach(async () => {
  localStorage.clear();
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
});
afterEach(async () => {
  cleanup();
  await handle?.dispose();
  handle = null;
  await db?.close();
  db = null;
  vi.restoreAllMocks();
});

const hex = (n: number) => n.toString(16).padStart(24, '0');
const AMA = { id: hex(1), firstName: 'Ama', lastName: 'Mensah', studentId: 'S-1' };
const JSS1 = { id: hex(5), name: 'JSS 1' };

/** An expired token in the shape the database reads (only its expiry matters here). */
const EXPIRED_TOKEN = `e30.${btoa(JSON.stringify({ exp: 1 }))}.sig`;

interface Centre {
  seeded: Seeded;
  db: TestDb;
  router: ReturnType<typeof createMemoryRouter>;
  toasts: Array<[string, string]>;
}

/** The Sync Centre over the students and classes stores of a real engine and database. */
async function openCentre({
  online = true,
  prepare,
  role = 'admin',
  countsAnswered,
  stores = ['students', 'classes'],
  school = { records: { students: [AMA], classes: [JSS1] } },
}: {
  online?: boolean;
  prepare?: (d: TestDb, seeded: Seeded) => Promise<unknown>;
  role?: string;
  /** Holds the status counts' read until it settles. */
  countsAnswered?: Promise<unknown>;
  /** The stores the engine keeps. */
  stores?: string[];
  /** The starting school the server is seeded with. */
  school?: Record<string, unknown>;
} = {}): Promise<Centre> {
  const seeded = await live.server.seed(school);
  db = await openTestDb({ encryptedStores: [...ADMIN_ENCRYPTED_STORES] });
  db.db.setPassword('adminpass');
  await db.db.deriveKey(seeded.school.id);
  await prepare?.(db, seeded);
  localStorage.setItem('auth', JSON.stringify({ id: seeded.school.id, name: 'Ada', type: role }));
  const session = new MemoryStorage();
  session.setItem('token', seeded.school.token);
  handle = createGraphQLClient({
    settings: serverSettingsFrom({ VITE_SERVER_ORIGIN: live.server.url }),
    storages: { session, local: new MemoryStorage() },
    webSocketImpl: WebSocket,
    callbacks: {
      stopTokenRefresh: () => undefined,
      alert: () => undefined,
      navigate: () => undefined,
    },
  });
  const base = db.db as unknown as CentreSource;
  const source: CentreSource = countsAnswered
    ? Object.assign(Object.create(base) as CentreSource, {
        getSyncQueueCounts: async () => {
          await countsAnswered;
          return base.getSyncQueueCounts();
        },
      })
    : base;
  const router = createMemoryRouter(
    [
      {
        path: '*',
        element: <SyncCentre source={source} />,
      },
    ],
    { initialEntries: [`/${role}/sync`] },
  );
  const harness = storeHarness();
  render(
    harness.wrap(
      <OnlineFlagProvider online={online}>
        <SyncEngineProvider
          client={handle.client as unknown as ProviderClient}
          configs={adminSyncConfigs().filter((c) => stores.includes(c.storeName))}
          auth={{ id: seeded.school.id, type: 'admin' }}
          intervalMs={3_600_000}
          db={db.db}
          connectivity={{
            // Offline means no answer: a probe that reached the server would bring the engine
            // online partway through the test, and its next run would send what it queued.
            probeUrls: online
              ? [`${live.server.url}/probe/a`, `${live.server.url}/probe/b`]
              : ['http://127.0.0.1:9/probe/a'],
            environment: {
              isBrowserOnline: () => online,
              isHidden: () => false,
              onVisibilityChange: () => () => undefined,
              onOnline: () => () => undefined,
              onOffline: () => () => undefined,
            },
          }}
          engineOptions={{ eventTarget: null, storage: null, initialOnline: online }}
        >
          <RouterProvider router={router} />
        </SyncEngineProvider>
      </OnlineFlagProvider>,
    ),
  );
  return { seeded, db, router, toasts: harness.toasts };
}

/** Someone else edits Ama on the server; then this computer saves its own edit of her. */
async function conflictOn(
  d: TestDb,
  theirs: Record<string, unknown>,
  mine: Record<string, unknown>,
) {
  await waitFor(async () => expect(await d.db.get('students', AMA.id)).toBeTruthy(), {
    timeout: 10_000,
  });
  await live.server.control('POST', '/edit', { store: 'students', id: AMA.id, set: theirs });
  const local = (await d.db.get('students', AMA.id)) as Record<string, unknown>;
  await d.db.put('students', { ...local, ...mine }, { queue: true });
}

async function openAttention(title: RegExp) {
  await waitFor(() => expect(screen.getByRole('tab', { name: /^Needs you 1/ })).toBeTruthy(), {
    timeout: 10_000,
  });
  fireEvent.click(screen.getByRole('tab', { name: /^Needs you/ }));
  fireEvent.click(await screen.findByRole('button', { name: title }));
  return within(await screen.findByRole('dialog'));
}

const queueOf = (d: TestDb) =>
  d.db
    ._getDb()!
    .select<
      Record<string, unknown>
    >("SELECT * FROM sync_log WHERE store_name = 'students' ORDER BY created_at, rowid");

const pushes = async () =>
  (await live.server.requests('SyncStudent')).map((r) => r.variables as Record<string, unknown>);

// A settled change goes out with the store's next run: on a busy machine that can take a while.
describe('the Sync Centre against the server', { timeout: 90_000 }, () => {
  it('says a conflict that differs only in its time is safe to send, and "Keep mine" sends it', async () => {
    const { db: d } = await openCentre();
    await waitFor(async () => expect(await d.db.get('classes', JSS1.id)).toBeTruthy(), {
      timeout: 30_000,
    });
    await live.server.control('POST', '/edit', {
      store: 'classes',
      id: JSS1.id,
      set: { name: 'JSS 1B' },
    });
    const local = (await d.db.get('classes', JSS1.id)) as Record<string, unknown>;
    await d.db.put('classes', { ...local, name: 'JSS 1B' }, { queue: true });
    const dialog = await openAttention(/Edited: JSS 1B/);
    expect(
      dialog.getByText("Your change and the server's copy now match. Sending it again is safe."),
    ).toBeTruthy();
    await live.server.control('DELETE', '/requests');
    fireEvent.click(dialog.getByRole('button', { name: 'Keep mine' }));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    await waitFor(async () => expect(await live.server.requests('SyncClass')).toHaveLength(1), {
      timeout: 30_000,
    });
  });

  it('"Keep my choices" sends the server\'s value for the field chosen so and mine for the rest', async () => {
    const { db: d, toasts } = await openCentre();
    await conflictOn(
      d,
      { firstName: 'Theirs', lastName: 'Owusu' },
      { firstName: 'Mine', lastName: 'Boateng' },
    );
    const dialog = await openAttention(/Edited: Mine Boateng/);
    expect(dialog.getByRole('button', { name: 'Keep mine' })).toBeTruthy();
    fireEvent.change(dialog.getByRole('combobox', { name: 'Keep Last name' }), {
      target: { value: "Server's" },
    });
    await live.server.control('DELETE', '/requests');
    fireEvent.click(dialog.getByRole('button', { name: 'Keep my choices' }));
    await waitFor(async () => expect(await pushes()).toHaveLength(1), { timeout: 30_000 });
    const sent = JSON.stringify(await pushes());
    expect(sent).toContain('"firstName":"Mine"');
    expect(sent).toContain('"lastName":"Owusu"');
    expect(sent).not.toContain('Boateng');
    await waitFor(() => expect(toasts).toContainEqual(['success', 'Sent again.']), {
      timeout: 30_000,
    });
  });

  it("compares a student's admission number under one name, so only the edited fields differ", async () => {
    const { db: d } = await openCentre();
    await conflictOn(
      d,
      { firstName: 'Theirs', lastName: 'Owusu' },
      { firstName: 'Mine', lastName: 'Boateng' },
    );
    const dialog = await openAttention(/Edited: Mine Boateng/);
    const rows = dialog.getAllByRole('combobox').map((c) => c.getAttribute('aria-label'));
    expect(rows).toEqual(['Keep First name', 'Keep Last name']);
    fireEvent.change(dialog.getByRole('combobox', { name: 'Keep First name' }), {
      target: { value: "Server's" },
    });
    await live.server.control('DELETE', '/requests');
    fireEvent.click(dialog.getByRole('button', { name: 'Keep my choices' }));
    await waitFor(async () => expect(await pushes()).toHaveLength(1), { timeout: 30_000 });
    const sent = JSON.stringify(await pushes());
    expect(sent).toContain('"firstName":"Theirs"');
    // On the students themselves the admission number goes under its own name, not as a reference.
    expect(sent).toContain('"studentId":"S-1"');
    const { records } = await live.server.control<{ records: Array<Record<string, unknown>> }>(
      'GET',
      '/records?store=students',
    );
    expect(records[0]).toMatchObject({
      firstName: 'Theirs',
      lastName: 'Boateng',
      studentId: 'S-1',
    });
  });

  it('offline, "Keep mine" queues the change and says it goes when back online', async () => {
    const { db: d, toasts } = await openCentre({
      online: false,
      prepare: async (t) => {
        // A conflict recorded by an earlier run, before the computer went offline.
        await t.db.bulkPut('students', [AMA], { queue: false });
        await t.db.put('students', { ...AMA, firstName: 'Mine' }, { queue: true });
        const [change] = (await t.db.getSyncQueue('waiting')) as Array<{ changeId: string }>;
        await t.db.markFailed([change.changeId], 'Edited elsewhere', 'CONFLICT', {
          serverCopy: {
            ...AMA,
            firstName: 'Theirs',
            version: 4,
            updatedAt: '2026-03-02T09:00:00Z',
          },
        });
      },
    });
    const dialog = await openAttention(/Edited: Mine Mensah/);
    fireEvent.click(dialog.getByRole('button', { name: 'Keep mine' }));
    await waitFor(
      () =>
        expect(toasts).toContainEqual(['success', 'Queued. It is sent when you are back online.']),
      { timeout: 30_000 },
    );
    const [row] = await queueOf(d);
    expect(row.status).toBe('pending');
    expect(row.base_version).toBe(4);
    expect(await pushes()).toEqual([]);
  });

  it('opens on "Needs you" when a change needs the user, also before the status counts answer', async () => {
    let answerCounts!: () => void;
    const countsAnswered = new Promise<void>((resolve) => (answerCounts = resolve));
    await openCentre({
      online: false,
      countsAnswered,
      prepare: async (t) => {
        await t.db.bulkPut('students', [AMA], { queue: false });
        await t.db.put('students', { ...AMA, firstName: 'Mine' }, { queue: true });
        const [change] = (await t.db.getSyncQueue('waiting')) as Array<{ changeId: string }>;
        await t.db.markFailed([change.changeId], 'Edited elsewhere', 'CONFLICT', {
          serverCopy: { ...AMA, firstName: 'Theirs', version: 4 },
        });
      },
    });
    const needsYou = await screen.findByRole('tab', { name: /^Needs you 1/ }, { timeout: 10_000 });
    expect(needsYou.getAttribute('aria-selected')).toBe('true');
    expect(await screen.findByRole('button', { name: /Edited: Mine Mensah/ })).toBeTruthy();
    answerCounts();
    await waitFor(() => expect(document.body.textContent).toContain('1 change needs you.'));
    expect(needsYou.getAttribute('aria-selected')).toBe('true');
  });

  it('"Discard" after its confirmation forgets the cursor, so the next pull is a full one', async () => {
    const { db: d, toasts } = await openCentre();
    await conflictOn(d, { firstName: 'Theirs' }, { firstName: 'Mine' });
    expect(await d.db.getMeta('lastSync_students')).toBeTruthy();
    const dialog = await openAttention(/Edited: Mine Mensah/);
    fireEvent.click(dialog.getByRole('button', { name: "Keep the server's version" }));
    const discard = await screen.findByRole('button', { name: 'Discard change' });
    const pulledBefore = (await live.server.requests('GetStudentChanges')).length;
    fireEvent.click(discard);
    await waitFor(() =>
      expect(toasts).toContainEqual(['success', "Change discarded. The server's version is kept."]),
    );
    // Other pulls may follow the full one (with the cursor it brought back): what counts is
    // that one after the discard asked from the start.
    await waitFor(async () => {
      const since = (await live.server.requests('GetStudentChanges'))
        .slice(pulledBefore)
        .map((pull) => (pull.variables as { input: { since: unknown } }).input.since);
      expect(since).toContain(null);
    });
    await waitFor(async () =>
      expect(((await d.db.get('students', AMA.id)) as { firstName: string }).firstName).toBe(
        'Theirs',
      ),
    );
  });

  it('offers "Restore as a new record" for a change to a record deleted elsewhere', async () => {
    const { db: d, toasts } = await openCentre();
    await waitFor(async () => expect(await d.db.get('students', AMA.id)).toBeTruthy(), {
      timeout: 30_000,
    });
    await live.server.control('POST', '/push-answer', { store: 'students', kind: 'DELETED' });
    const local = (await d.db.get('students', AMA.id)) as Record<string, unknown>;
    await d.db.put('students', { ...local, firstName: 'Kept' }, { queue: true });
    const dialog = await openAttention(/Edited: Kept Mensah/);
    expect(
      dialog.getByText(
        'This record was deleted on another computer. Your change is kept here. You can restore it as a new record.',
      ),
    ).toBeTruthy();
    fireEvent.click(dialog.getByRole('button', { name: 'Restore as a new record' }));
    await waitFor(() => expect(toasts).toContainEqual(['success', 'Restored as a new record.']), {
      timeout: 30_000,
    });
  });

  const ADA = hex(0x21);
  const PUPIL = hex(0x22);
  const BOOK = hex(0x23);
  const LOAN = hex(0x24);

  it.each([
    {
      what: "a teacher's e-mail that an account of another school uses",
      store: 'teachers',
      school: {
        teachers: [{ id: ADA, email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' }],
      },
      // This computer holds only its own school's teachers, so nothing here stops the change.
      elsewhere: {
        school: { email: 'head@other.test', password: 'headpass', name: 'Valley School' },
        teachers: [{ email: 'ben@school.test', firstName: 'Ben', lastName: 'Eze' }],
      },
      id: ADA,
      edit: { email: 'ben@school.test' },
      row: /^Edited: Ada Obi/,
      reason: 'Another account already uses this e-mail address.',
    },
    {
      what: 'a new teacher with an e-mail that an account of another school uses',
      store: 'teachers',
      school: {
        teachers: [{ id: ADA, email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' }],
      },
      elsewhere: {
        school: { email: 'head@other.test', password: 'headpass', name: 'Valley School' },
        teachers: [{ email: 'ben@school.test', firstName: 'Ben', lastName: 'Eze' }],
      },
      // Made here: the record has only its temporary id until the server takes it.
      id: 'local_kofi',
      edit: { email: 'ben@school.test', firstName: 'Kofi', lastName: 'Asante', role: 'teacher' },
      row: /^Edited: Kofi Asante/,
      reason: 'Another account already uses this e-mail address.',
    },
    {
      what: 'a loan edited here instead of lent or returned',
      store: 'book_loans',
      school: {
        records: {
          students: [{ ...AMA, id: PUPIL }],
          library_books: [{ id: BOOK, title: 'Things Fall Apart', totalCopies: 2 }],
          book_loans: [
            {
              id: LOAN,
              book: BOOK,
              borrower: { id: PUPIL, model: 'STUDENT' },
              dateBorrowed: '2026-03-02T08:00:00.000Z',
              dueDate: '2026-03-16T00:00:00.000Z',
              status: 'BORROWED',
            },
          ],
        },
      },
      elsewhere: null,
      id: LOAN,
      edit: { dueDate: '2026-04-30T00:00:00.000Z' },
      row: /^Edited: /,
      reason: 'Loans are recorded by lending and returning books.',
    },
  ])(
    'shows $what under "Needs you" with the server\'s message, keeps it, and sends it again on "Try again"',
    async ({ store, school, elsewhere, id, edit, row, reason }) => {
      const { db: d, toasts } = await openCentre({
        stores: [store],
        school,
        prepare: async () => elsewhere && live.server.seed(elsewhere),
      });
      const pulled = id.startsWith('local_') ? ADA : id;
      await waitFor(async () => expect(await d.db.get(store, pulled)).toBeTruthy(), {
        timeout: 30_000,
      });
      const local = ((await d.db.get(store, id)) ?? { id }) as Record<string, unknown>;
      await d.db.put(store, { ...local, ...edit }, { queue: true });

      await waitFor(() => expect(screen.getByRole('tab', { name: /^Needs you 1/ })).toBeTruthy(), {
        timeout: 30_000,
      });
      fireEvent.click(screen.getByRole('tab', { name: /^Needs you/ }));
      const group = within(await screen.findByRole('region', { name: storeDisplayName(store) }));
      expect(group.getByText(reason)).toBeTruthy();
      expect(group.getByText('Refused')).toBeTruthy();
      expect(document.body.textContent).toContain('1 change needs you.');

      // Refused is not dropped: the record here keeps the change, and the queue keeps it for the user.
      expect(await d.db.get(store, id)).toMatchObject(edit);
      const refused = async () =>
        (
          await d.db._getDb()!.select<{
            status: string;
            failure_kind: string;
            last_error: string;
          }>('SELECT status, failure_kind, last_error FROM sync_log WHERE store_name = ?', [store])
        ).map((r) => [r.status, r.failure_kind, r.last_error]);
      expect(await refused()).toEqual([['failed', 'REJECTED', reason]]);

      fireEvent.click(group.getByRole('button', { name: row }));
      const dialog = within(await screen.findByRole('dialog'));
      expect(dialog.getByText(`The server refused this change: ${reason}`)).toBeTruthy();
      expect(dialog.getByRole('button', { name: 'Copy details' })).toBeTruthy();
      expect(dialog.getByRole('button', { name: 'Discard my change' })).toBeTruthy();

      const push = ADMIN_STORE_OPERATIONS.find((row) => row.store === store)!.push!;
      const sentBefore = (await live.server.requests(push)).length;
      fireEvent.click(dialog.getByRole('button', { name: 'Try again' }));
      await waitFor(() => expect(toasts).toContainEqual(['success', 'Trying again now.']), {
        timeout: 30_000,
      });
      // Sent again, refused again: still there for the user, with the same message.
      await waitFor(
        async () => {
          expect((await live.server.requests(push)).length).toBeGreaterThan(sentBefore);
          expect(await refused()).toEqual([['failed', 'REJECTED', reason]]);
        },
        { timeout: 30_000 },
      );
      expect(await screen.findByRole('tab', { name: /^Needs you 1/ })).toBeTruthy();
      expect(await d.db.get(store, id)).toMatchObject(edit);
    },
  );

  it('closes the change detail on a click outside it', async () => {
    const { db: d } = await openCentre();
    await conflictOn(d, { firstName: 'Theirs' }, { firstName: 'Mine' });
    await openAttention(/Edited: Mine Mensah/);
    const dialog = screen.getByRole('dialog');
    fireEvent.mouseDown(dialog);
    expect(screen.getByRole('dialog')).toBeTruthy();
    fireEvent.mouseDown(dialog.parentElement!);
    expect(screen.queryByRole('dialog')).toBeNull();
  });
});

describe('a store whose pulled records cannot all be stored', { timeout: 90_000 }, () => {
  it('is shown as not synced, with the reason, while the other records arrive', async () => {
    const twin = { id: hex(2), firstName: 'Kofi', lastName: 'Mensah', studentId: AMA.studentId };
    const other = { id: hex(3), firstName: 'Esi', lastName: 'Owusu', studentId: 'S-3' };
    const { db: d } = await openCentre({
      school: { records: { students: [AMA, twin, other], classes: [JSS1] } },
    });
    const notice = within(
      await screen.findByRole('region', { name: "Didn't sync" }, { timeout: 30_000 }),
    );
    expect(notice.getByText('Students')).toBeTruthy();
    expect(
      notice.getByText(
        /Student "(Ama|Kofi) Mensah": another student has this student id\. Rename or remove one of the two students/,
      ),
    ).toBeTruthy();
    await waitFor(() => expect(document.body.textContent).toContain("Students didn't sync."));
    expect(document.body.textContent).not.toContain('All synced');
    // Every other store synced: the lead says which one did not and since when, and the last
    // full sync says what synced rather than "never".
    expect(document.body.textContent).toContain(
      "Everything else synced. Students hasn't synced on this computer yet",
    );
    await waitFor(() => expect(document.body.textContent).toContain('All but Students'));
    expect(document.body.textContent).toMatch(/Everything else synced (just now|1 min ago)/);
    // One of the two with the same number is stored, with the rest of the page.
    const stored = (await d.db.getAll('students')).map((r) => r.id).sort();
    expect(stored).toHaveLength(2);
    expect(stored).toContain(other.id);
    expect(await d.db.get('classes', JSS1.id)).toBeTruthy();

    // Once the server no longer holds the clash, the next sync stores it and the notice goes.
    await live.server.control('POST', '/edit', {
      store: 'students',
      id: AMA.id,
      set: { studentId: 'S-1b' },
    });
    fireEvent.click(await screen.findByRole('button', { name: 'Sync now' }));
    await waitFor(() => expect(screen.queryByRole('region', { name: "Didn't sync" })).toBeNull(), {
      timeout: 30_000,
    });
    expect((await d.db.getAll('students')).map((r) => r.id).sort()).toEqual(
      [AMA.id, twin.id, other.id].sort(),
    );
  });
});

describe('the status with an expired sign-in', () => {
  it('asks a teacher signed in offline to sign in online to send three changes', async () => {
    const { router } = await openCentre({
      role: 'teacher',
      prepare: async (t) => {
        await t.db.setToken(EXPIRED_TOKEN);
        for (const n of [2, 3, 4]) {
          await t.db.put(
            'students',
            { id: `local_${n}`, firstName: `New${n}`, lastName: 'Pupil', studentId: `S-${n}` },
            { queue: true },
          );
        }
      },
    });
    await waitFor(
      () =>
        expect(document.body.textContent).toContain(
          'Sign in to send 3 changes. You signed in offline. Your work is saved here; sign in online to send it.',
        ),
      { timeout: 10_000 },
    );
    expect(await pushes()).toEqual([]);
    fireEvent.click(screen.getByRole('button', { name: 'Sign in online' }));
    expect(router.state.location.pathname).toBe('/login/teacher');
  });

  it("shows each store's own last sync on this computer", async () => {
    const fiveMinutesAgo = new Date(Date.now() - 5 * 60_000).toISOString();
    await openCentre({
      online: false,
      prepare: (d) => d.db.setMeta('lastSuccess_students', fiveMinutesAgo),
    });
    const table = await screen.findByRole('table');
    const row = (name: string) =>
      within(table)
        .getAllByRole('row')
        .find((r) => within(r).queryByText(name))!;
    await waitFor(() => expect(within(row('Students')).getByText('5 min ago')).toBeTruthy());
    expect(within(row('Classes')).getByText('Not yet')).toBeTruthy();
  });
});
