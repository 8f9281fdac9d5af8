// The sync engine against the local school server, on the real SQL plugin.
import { describe, expect, it, vi } from 'vitest';
import { type ClientOptions, type EngineClient } from '@test/support/engineHarness';
import { engineSuite } from '@test/support/engineSuite';
import { FakeTimers } from '@test/support/fakeTimers';
import { DEBOUNCE_MS } from './syncEngine';
import { ServerUnreachable } from '../serverUnreachable';

const suite = engineSuite('engine');
const seed = (records?: Record<string, unknown[]>) => suite.seed(records);
const client = (stores: string[], extra: Partial<ClientOptions> = {}) =>
  suite.client({ ...extra, stores });

const hex = (n: number) => n.toString(16).padStart(24, '0');

function students(count: number, from = 1) {
  return Array.from({ length: count }, (_, i) => ({
    id: hex(from + i),
    firstName: `First${from + i}`,
    lastName: `Last${from + i}`,
    studentId: `S-${from + i}`,
  }));
}

describe('pulls', () => {
  it('pulls 120 records in pages of 50 and sends the saved cursor next time', async () => {
    await seed({ students: students(120) });
    const c = await client(['students']);
    expect(await c.engine.syncOne('students')).toBe(true);
    const pages = c.events.filter((e) => e.event === 'syncPage').map((e) => e.payload);
    expect(pages.map((p) => (p as { pulled: number }).pulled)).toEqual([50, 50, 20]);
    expect(await c.db.getAll('students')).toHaveLength(120);
    const cursor = await c.db.getMeta('lastSync_students');
    expect(cursor).toBeTruthy();

    await suite.server.control('POST', '/edit', {
      store: 'students',
      id: hex(7),
      set: { firstName: 'Changed' },
    });
    await suite.server.control('DELETE', '/requests');
    expect(await c.engine.syncOne('students')).toBe(true);
    const sent = await suite.server.requests('GetStudentChanges');
    expect((sent[0].variables as { input: { since: string } }).input.since).toBe(cursor);
    expect(((await c.db.get('students', hex(7))) as Record<string, unknown>).firstName).toBe(
      'Changed',
    );
  });
});

function eventsOf(c: EngineClient, event: string) {
  return c.events.filter((e) => e.event === event).map((e) => e.payload as Record<string, unknown>);
}

async function serverRecords(store: string) {
  const { records } = await suite.server.control<{ records: Array<Record<string, unknown>> }>(
    'GET',
    `/records?store=${store}`,
  );
  return records;
}

describe('temporary ids', () => {
  it('re-keys an offline class everywhere and sends the referring section with the real id first', async () => {
    await seed();
    const c = await client(['classes', 'class_sections']);
    const school = suite.seeded.school.id;
    await c.db.put('classes', { id: 'local_1', name: 'JSS 1', schoolId: school }, { queue: true });
    await c.db.put(
      'class_sections',
      { id: 'local_2', classId: 'local_1', section: 'A', schoolId: school },
      { queue: true },
    );

    const order: string[] = [];
    c.engine.on('syncSuccess', (p) => order.push(p.store));
    const result = await c.engine.syncAll();
    expect(result.failed).toEqual([]);

    const classes = await serverRecords('classes');
    expect(classes).toHaveLength(1);
    const realClassId = String(classes[0].id);
    expect(realClassId).toMatch(/^[0-9a-f]{24}$/);
    const sections = await serverRecords('class_sections');
    expect(sections).toHaveLength(1);
    expect(JSON.stringify(sections[0])).toContain(realClassId);
    expect(JSON.stringify(sections[0])).not.toContain('local_1');
    // The section's follow-up run finished before the class store reported success.
    expect(order.indexOf('class_sections')).toBeLessThan(order.indexOf('classes'));

    // Pages that show the new class learn its new address.
    expect(eventsOf(c, 'idReplaced')).toEqual([
      { store: 'classes', tempId: 'local_1', realId: realClassId },
      { store: 'class_sections', tempId: 'local_2', realId: String(sections[0].id) },
    ]);

    expect(await c.db.get('classes', 'local_1')).toBeFalsy();
    expect(((await c.db.get('classes', realClassId)) as Record<string, unknown>).name).toBe(
      'JSS 1',
    );
    const localSections = await c.db.getAll('class_sections');
    // A pulled section holds its class as the server sends it, as an id or a reference object.
    const classRef = (s: Record<string, unknown>) =>
      s.classId ?? (s.class as { id?: string } | undefined)?.id ?? s.class;
    expect(localSections.map(classRef)).toEqual([realClassId]);
  });

  it('lets no second copy in while a create waits for its lost answer, and keeps every edit of it', async () => {
    await seed();
    let later = 0;
    let loseAnswer = true;
    const c = await client(['subjects'], {
      timers: new FakeTimers(),
      now: () => new Date(Date.now() + later),
      engine: { maxRetries: 0 },
      wrapClient: (inner) => ({
        query: (o) => inner.query(o),
        async mutate(o) {
          const answer = await inner.mutate(o);
          if (loseAnswer) {
            loseAnswer = false;
            throw new Error('The connection closed before the answer arrived.');
          }
          return answer;
        },
      }),
    });
    const peer = await client(['subjects']);
    await c.db.put(
      'subjects',
      { id: 'local_1', name: 'Biology', type: 'SCIENCE', category: 'CORE' },
      { queue: true },
    );
    await c.engine.syncAll();
    const [created] = await serverRecords('subjects');
    expect(created).toMatchObject({ name: 'Biology' });
    // Another computer adds a subject while this one's create waits out its back-off.
    await peer.db.put(
      'subjects',
      { id: 'local_p', name: 'Music', type: 'ARTS', category: 'ELECTIVE' },
      { queue: true },
    );
    expect((await peer.engine.syncAll()).failed).toEqual([]);
    await c.engine.syncAll();
    const ids = async () => (await c.db.getAll('subjects')).map((r) => String(r.id)).sort();
    expect(await ids()).toEqual(['local_1']);

    await c.db.put('subjects', { id: 'local_1', name: 'Biology II' }, { queue: true });
    await c.db.put('subjects', { id: 'local_1', category: 'ELECTIVE' }, { queue: true });
    later = 3_600_000;
    expect((await c.engine.syncAll()).failed).toEqual([]);
    expect((await c.engine.syncAll()).failed).toEqual([]);

    const onServer = await serverRecords('subjects');
    const music = onServer.find((r) => r.name === 'Music')!;
    expect(onServer.find((r) => r.id === created.id)).toMatchObject({
      name: 'Biology II',
      category: 'ELECTIVE',
    });
    expect(await ids()).toEqual([String(created.id), String(music.id)].sort());
    expect(await c.db.get('subjects', String(created.id))).toMatchObject({
      name: 'Biology II',
      category: 'ELECTIVE',
    });
  });

  it('an edit made between a create taking its server id and the next pull is accepted', async () => {
    await seed();
    let holdPull: (() => void) | null = null;
    let holding = false;
    const c = await client(['students'], {
      timers: new FakeTimers(),
      wrapClient: (inner) => ({
        mutate: (o) => inner.mutate(o),
        async query(o) {
          if (holding && holdPull === null)
            await new Promise<void>((release) => (holdPull = release));
          return inner.query(o);
        },
      }),
    });
    await c.db.put(
      'students',
      { id: 'stu_1797000000000_cd34ef', firstName: 'Amaka', lastName: 'Obi', studentId: 'ex01' },
      { queue: true },
    );
    holding = true;
    const pass = c.engine.syncOne('students');
    await until(() => holdPull !== null);
    // The create has its server id; the pull that brings the server's copy is still to come.
    const [created] = (await c.db.getAll('students')) as Array<Record<string, unknown>>;
    expect(created.id).toMatch(/^[0-9a-f]{24}$/);
    await c.db.put(
      'students',
      { ...created, image: 'https://files.test/amaka.png' },
      { queue: true },
    );
    holding = false;
    holdPull!();
    expect(await pass).toBe(true);
    expect(await c.engine.syncOne('students')).toBe(true);
    expect((await c.queue('students')).map((q) => q.status)).toEqual(['synced', 'synced']);
    expect((await serverRecords('students'))[0]).toMatchObject({
      id: created.id,
      image: 'https://files.test/amaka.png',
    });
  });
});

describe('coalescing', () => {
  it('sends two queued edits of one record as one change and closes the other as MERGED', async () => {
    await seed({ classes: [{ id: hex(1), name: 'JSS 1', category: 'JUNIOR' }] });
    const c = await client(['classes']);
    await c.engine.syncOne('classes');
    // Two unsent entries for one record, as when a change is put back beside a newer one.
    const raw = c.db._getDb()!;
    const at = new Date().toISOString();
    for (const [id, payload] of [
      ['q1', { name: 'JSS One', category: 'OLD' }],
      ['q2', { category: 'NEW' }],
    ] as const) {
      await raw.execute(
        `INSERT INTO sync_log (id, store_name, record_id, operation, payload, base_version,
           status, created_at) VALUES (?, 'classes', ?, 'update', ?, NULL, 'pending', ?)`,
        [id, hex(1), JSON.stringify(payload), at],
      );
    }
    await suite.server.control('DELETE', '/requests');
    expect(await c.engine.syncOne('classes')).toBe(true);

    const pushes = await suite.server.requests('SyncClass');
    expect(pushes).toHaveLength(1);
    const changes = (pushes[0].variables as { input: { changes: Array<Record<string, unknown>> } })
      .input.changes;
    expect(
      changes.map((ch) => [ch.changeId, (ch.data as Record<string, unknown>).category]),
    ).toEqual([['q1', 'NEW']]);
    const stored = (await serverRecords('classes'))[0];
    expect([stored.name, stored.category]).toEqual(['JSS One', 'NEW']);
    const statuses = (await c.queue('classes')).map((r) => [r.id, r.status, r.failure_kind]);
    expect(statuses).toEqual([
      ['q1', 'synced', null],
      ['q2', 'synced', 'MERGED'],
    ]);
  });

  it('sends nothing for a record created and deleted offline, and cancels its queue entries', async () => {
    await seed();
    const c = await client(['students']);
    await c.db.put(
      'students',
      { id: 'local_9', firstName: 'Tmp', lastName: 'Rec', studentId: 'S-9' },
      { queue: true },
    );
    await c.db.remove('students', 'local_9');
    await suite.server.control('DELETE', '/requests');
    expect(await c.engine.syncOne('students')).toBe(true);
    expect(await suite.server.requests('SyncStudent')).toHaveLength(0);
    expect(await serverRecords('students')).toHaveLength(0);
    const kinds = (await c.queue('students')).map((r) => r.failure_kind);
    expect(kinds.length).toBeGreaterThan(0);
    expect(new Set(kinds)).toEqual(new Set(['CANCELLED']));
  });
});

describe('push answers', () => {
  async function editedStudent() {
    await seed({ students: students(1) });
    const c = await client(['students'], { engine: { maxRetries: 0 } });
    await c.engine.syncOne('students');
    await c.db.put(
      'students',
      { ...(await c.db.get('students', hex(1))), firstName: 'Mine' },
      { queue: true },
    );
    return c;
  }

  it.each([
    [{ kind: 'CONFLICT', reason: 'Edited elsewhere' }, 'CONFLICT', 'Edited elsewhere'],
    [{ reason: 'Name not allowed' }, 'REJECTED', 'Name not allowed'],
    [{ kind: 'SOMETHING_NEW' }, 'REJECTED', 'The server refused this change.'],
    [{ kind: 'DELETED' }, 'DELETED', 'This record was deleted on another computer.'],
  ])('answer %j fails the change as %s', async (answer, kind, reason) => {
    const c = await editedStudent();
    await suite.server.control('POST', '/push-answer', { store: 'students', ...answer });
    await c.engine.syncOne('students');
    const failed = (await c.queue('students')).filter((r) => r.status === 'failed');
    expect(failed.map((r) => [r.failure_kind, r.last_error])).toEqual([[kind, reason]]);
    const conflict = eventsOf(c, 'syncConflict')[0] as {
      conflicts: Array<{ kind: string; reason: string }>;
    };
    expect(conflict.conflicts.map((x) => [x.kind, x.reason])).toEqual([[kind, reason]]);
  });

  it('keeps the server copy of a real conflict for the user', async () => {
    const c = await editedStudent();
    await c.db.put(
      'students',
      { ...(await c.db.get('students', hex(1))), firstName: 'Again' },
      { queue: true },
    );
    // Someone else edits first: the queued change's base is now stale.
    await suite.server.control('POST', '/edit', {
      store: 'students',
      id: hex(1),
      set: { firstName: 'Theirs' },
    });
    await c.engine.syncOne('students');
    const failed = (await c.queue('students')).filter((r) => r.status === 'failed');
    expect(failed).toHaveLength(1);
    expect(failed[0].failure_kind).toBe('CONFLICT');
    expect(String(failed[0].server_copy ?? '')).not.toBe('');
  });

  it('leaves DEFERRED changes pending with their reason and sends them again next pass', async () => {
    const c = await editedStudent();
    await suite.server.control('POST', '/push-answer', {
      store: 'students',
      kind: 'DEFERRED',
      reason: 'Waiting for class',
    });
    await c.engine.syncOne('students');
    const pending = (await c.queue('students')).filter((r) => r.status === 'pending');
    expect(pending.map((r) => r.last_error)).toEqual(['Waiting for class']);
    await suite.server.control('DELETE', '/requests');
    await c.engine.syncOne('students');
    expect(await suite.server.requests('SyncStudent')).toHaveLength(1);
    expect((await serverRecords('students'))[0].firstName).toBe('Mine');
  });

  it('believes no acceptance without a result: success false with no entries fails the changes as TRANSIENT', async () => {
    const c = await editedStudent();
    await suite.server.control('POST', '/push-answer', { store: 'students', successFalse: true });
    await c.engine.syncOne('students');
    const rows = await c.queue('students');
    expect(rows.filter((r) => r.status === 'synced' && r.failure_kind == null)).toHaveLength(0);
    expect(rows.filter((r) => r.status === 'failed').map((r) => r.failure_kind)).toEqual([
      'TRANSIENT',
    ]);
    expect(eventsOf(c, 'syncPushError')).toHaveLength(1);
  });

  it('takes the changes a push answered "success: false" lists as synced, beside the one it refused', async () => {
    await seed({ students: students(2) });
    const c = await client(['students'], { engine: { maxRetries: 0 } });
    await c.engine.syncOne('students');
    for (const n of [1, 2])
      await c.db.put(
        'students',
        { ...(await c.db.get('students', hex(n))), firstName: `Mine${n}` },
        { queue: true },
      );
    await suite.server.control('POST', '/edit', {
      store: 'students',
      id: hex(1),
      set: { firstName: 'Theirs' },
    });
    await c.engine.syncOne('students');
    const rows = await c.queue('students');
    const rowOf = (id: string) => rows.find((r) => r.record_id === id)!;
    expect([rowOf(hex(1)).status, rowOf(hex(1)).failure_kind]).toEqual(['failed', 'CONFLICT']);
    expect([rowOf(hex(2)).status, rowOf(hex(2)).failure_kind ?? null]).toEqual(['synced', null]);
    // The record's next edit goes out on the next pass, not behind a change taken already.
    await c.db.put(
      'students',
      { ...(await c.db.get('students', hex(2))), firstName: 'Later' },
      { queue: true },
    );
    await c.engine.syncOne('students');
    const server = await serverRecords('students');
    expect(server.find((r) => r.id === hex(2))?.firstName).toBe('Later');
  });

  it('a change put off behind a record made here that the server refused waits for the user beside it', async () => {
    await seed();
    const c = await client(['class_sections', 'students'], { engine: { maxRetries: 0 } });
    // A section of a class the server does not have: refused.
    await c.db.put(
      'class_sections',
      { id: 'local_S1', classId: hex(0xdead), section: 'A' },
      { queue: true },
    );
    await c.db.put(
      'students',
      { id: 'local_T1', firstName: 'Ada', lastName: 'New', studentId: 'S-1', classId: 'local_S1' },
      { queue: true },
    );
    await c.engine.syncAll();
    await c.engine.syncAll();
    const [section] = await c.queue('class_sections');
    expect([section.status, section.failure_kind]).toEqual(['failed', 'REJECTED']);
    const [student] = await c.queue('students');
    expect([student.status, student.failure_kind]).toEqual(['failed', 'REJECTED']);
    expect(String(student.last_error)).toMatch(/server refused\. Settle that change first/);
    expect(eventsOf(c, 'syncConflict').map((e) => e.store)).toContain('students');
  });
});

describe('pull edge cases', () => {
  it('a full pull removes clean local records the server no longer lists; a pull from a cursor never does', async () => {
    await seed({ students: students(3) });
    const c = await client(['students']);
    await c.engine.syncOne('students');
    // A clean record with a server id that the server does not have.
    await c.db.bulkPut(
      'students',
      [{ id: hex(99), firstName: 'Gone', lastName: 'Away', studentId: 'S-99' }],
      { queue: false },
    );
    await c.engine.syncOne('students');
    expect(await c.db.get('students', hex(99))).toBeTruthy();

    await c.db._getDb()!.execute("DELETE FROM _meta WHERE key = 'lastSync_students'");
    await c.engine.syncOne('students');
    expect(await c.db.get('students', hex(99))).toBeFalsy();
    expect((await c.db.getAll('students')).length).toBe(3);
  });

  it('a record deleted here and not sent yet stays deleted when a later page of a pull brings it', async () => {
    await seed({ students: students(60) });
    let refuse = false;
    const c = await client(['students'], {
      engine: { maxRetries: 0 },
      wrapClient: (inner) => ({
        query: (o) => inner.query(o),
        mutate: (o) =>
          refuse ? Promise.reject(new Error('The server did not answer.')) : inner.mutate(o),
      }),
    });
    await c.engine.syncOne('students');
    await c.db.remove('students', hex(60));
    // The first page brings only records held here; the deleted one comes on the second.
    for (const id of [...students(50).map((s) => s.id), hex(60)])
      await suite.server.control('POST', '/edit', {
        store: 'students',
        id,
        set: { house: 'Red' },
      });
    refuse = true;
    await c.engine.syncOne('students');
    const pages = c.events.filter((e) => e.event === 'syncPage').map((e) => e.payload);
    expect(pages.slice(-2).map((p) => (p as { pulled: number }).pulled)).toEqual([50, 1]);
    expect(await c.db.get('students', hex(60))).toBeFalsy();
    expect(await c.db.get('students', hex(50))).toMatchObject({ house: 'Red' });
  });

  it('a full pull cut short by going offline saves no cursor and removes nothing', async () => {
    await seed({ students: students(120) });
    const c = await client(['students'], { engine: { maxRetries: 0 } });
    await c.db.bulkPut(
      'students',
      [{ id: hex(999), firstName: 'Keep', lastName: 'Me', studentId: 'S-999' }],
      { queue: false },
    );
    c.engine.on('syncPage', (p) => {
      if (p.page === 1) c.engine.setOnline(false);
    });
    expect(await c.engine.syncOne('students')).toBe(false);
    expect(eventsOf(c, 'syncPartial')).toHaveLength(1);
    expect(await c.db.getMeta('lastSync_students')).toBeNull();
    expect(await c.db.get('students', hex(999))).toBeTruthy();
  });

  it.each(['pull', 'fetch'])(
    'a %s page the store cannot write at once is written record by record, and the log says why',
    async (how) => {
      await seed({ students: students(4) });
      // The server's second record carries a field the local table has no column for.
      const withStrayField = (value: unknown) => {
        const page = value as { items?: Array<Record<string, unknown>> } | null;
        if (!page?.items?.[1]) return value;
        const items = page.items.map((r, i) => (i === 1 ? { ...r, nickname: 'Stray' } : r));
        return { ...page, items };
      };
      const c = await client(['students'], {
        engine: { maxRetries: 0 },
        wrapClient: (inner) => ({
          mutate: (o) => inner.mutate(o),
          async query(o) {
            const result = await inner.query(o);
            const data = Object.fromEntries(
              Object.entries(result.data ?? {}).map(([k, v]) => [k, withStrayField(v)]),
            );
            return { ...result, data };
          },
        }),
      });
      const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
      try {
        // The pull fails the store with the reason; the one-off download only logs it.
        if (how === 'pull') {
          expect(await c.engine.syncOne('students')).toBe(false);
          const [failure] = eventsOf(c, 'syncError');
          expect(failure).toMatchObject({ store: 'students', isLast: true });
          expect(String((failure.error as Error).message)).toMatch(
            /: this computer has no place for its nickname\. /,
          );
        } else
          await new Promise<void>((resolve, reject) =>
            c.engine.fetch('students', {}, (s) => {
              if (s.status === 'success') resolve();
              if (s.status === 'error') reject(new Error(s.error ?? 'fetch failed'));
            }),
          );
        await vi.waitFor(async () => expect((await c.db.getAll('students')).length).toBe(3), {
          timeout: 10_000,
        });
        const logged = warn.mock.calls.map((args) => args.map(String).join(' '));
        expect(logged).toEqual(
          expect.arrayContaining([
            expect.stringMatching(/bulkPutAtomic failed for "students".*nickname/),
            expect.stringMatching(new RegExp(`skipping item ${hex(2)} .*nickname`)),
          ]),
        );
      } finally {
        warn.mockRestore();
      }
      expect(await c.db.get('students', hex(2))).toBeFalsy();
    },
  );

  it('a page with hasMore and no cursor is not applied, and saves and removes nothing', async () => {
    await seed({ students: students(120) });
    const c = await client(['students'], {
      wrapClient: (inner) => ({
        mutate: (o) => inner.mutate(o),
        async query(o) {
          const result = await inner.query(o);
          const page = result.data?.getStudentChanges as Record<string, unknown> | undefined;
          const input = (o.variables as { input: { cursor: string | null } }).input;
          if (page && input.cursor)
            return { ...result, data: { getStudentChanges: { ...page, cursor: null } } };
          return result;
        },
      }),
    });
    await c.db.bulkPut(
      'students',
      [{ id: hex(999), firstName: 'Keep', lastName: 'Me', studentId: 'S-999' }],
      { queue: false },
    );
    await c.engine.syncOne('students');
    expect(eventsOf(c, 'syncPage')).toHaveLength(1);
    expect((await c.db.getAll('students')).length).toBe(51);
    expect(await c.db.getMeta('lastSync_students')).toBeNull();
  });

  it('a pull stopped by the page cap keeps the last applied watermark and the next pass goes on from it at once', async () => {
    await seed({ students: students(120) });
    const c = await client(['students'], { engine: { maxPullPages: 1 } });
    await c.db.bulkPut(
      'students',
      [{ id: hex(999), firstName: 'Keep', lastName: 'Me', studentId: 'S-999' }],
      { queue: false },
    );
    const watermarks: Array<string | null> = [];
    c.engine.on('syncSuccess', () => {
      void c.db.getMeta('lastSync_students').then((w) => watermarks.push(w));
    });
    expect(await c.engine.syncOne('students')).toBe(true);
    expect((await c.db.getAll('students')).length).toBe(121);
    expect(await c.db.get('students', hex(999))).toBeTruthy();
    // One page a pass, each pass from where the one before stopped.
    expect(eventsOf(c, 'syncStart')).toHaveLength(3);
    expect(eventsOf(c, 'syncPage').map((p) => (p as { page: number }).page)).toEqual([1, 1, 1]);
    expect(new Set(watermarks).size).toBe(3);
    expect(c.engine.downloadUnderWay()).toBeNull();
  });
});

type PageEdit = (page: Record<string, unknown>) => unknown;

/** A client whose pulls of students pass through `edit` while `active` says so. */
function editingStudentPages(edit: PageEdit, active: () => boolean): Partial<ClientOptions> {
  return {
    wrapClient: (inner) => ({
      mutate: (o) => inner.mutate(o),
      async query(o) {
        const result = await inner.query(o);
        if (!active() || !result.data) return result;
        return {
          ...result,
          data: { getStudentChanges: edit(result.data.getStudentChanges as never) },
        };
      },
    }),
  };
}

describe('pull faults', () => {
  it('removes a record the server deleted while an edit of it that the server took waited for its answer', async () => {
    await seed({ students: students(2) });
    let later = 0;
    let loseAnswer = false;
    const c = await client(['students'], {
      engine: { maxRetries: 0 },
      now: () => new Date(Date.now() + later),
      wrapClient: (inner) => ({
        query: (o) => inner.query(o),
        async mutate(o) {
          const result = await inner.mutate(o);
          if (loseAnswer) throw new Error('The connection closed before the answer arrived.');
          return result;
        },
      }),
    });
    await c.engine.syncOne('students');
    await c.db.put(
      'students',
      { ...(await c.db.get('students', hex(1))), firstName: 'Mine' },
      { queue: true },
    );
    loseAnswer = true;
    await c.engine.syncOne('students');
    loseAnswer = false;
    // Another computer deletes the record; a full pull, while the edit waits out its back-off,
    // passes the deletion and keeps the record for the edit.
    await suite.server.control('POST', '/edit', { store: 'students', id: hex(1), delete: true });
    // An edit after the deletion: the full pull's cursor ends past the deletion.
    await suite.server.control('POST', '/edit', {
      store: 'students',
      id: hex(2),
      set: { firstName: 'Theirs' },
    });
    await c.db.setMeta('lastSync_students', null);
    expect(await c.engine.syncOne('students')).toBe(true);
    expect(await c.db.get('students', hex(1))).toBeTruthy();
    // Sent again, the edit is answered as taken; the record the server deleted goes.
    later = 3 * 3_600_000;
    expect(await c.engine.syncOne('students')).toBe(true);
    expect((await c.queue('students')).map((r) => r.status)).toEqual(['synced']);
    expect(await c.db.get('students', hex(1))).toBeFalsy();
    expect(await c.db.get('students', hex(2))).toBeTruthy();
  });

  it('removes a record deleted on another computer while a full pull was paging', async () => {
    await seed({ students: students(25) });
    let edited = false;
    const c = await client(['students'], {
      engine: { pageSize: 10 },
      wrapClient: (inner) => ({
        mutate: (o) => inner.mutate(o),
        async query(o) {
          const result = await inner.query(o);
          const input = (o.variables as { input: { since: unknown; cursor: unknown } }).input;
          if (!edited && input.since === null && input.cursor === null) {
            edited = true;
            // Both records came with this first page; the edit numbers its record after the
            // deletion, so the last page's watermark lies beyond the deletion.
            await suite.server.control('POST', '/edit', {
              store: 'students',
              id: hex(3),
              delete: true,
            });
            await suite.server.control('POST', '/edit', {
              store: 'students',
              id: hex(5),
              set: { firstName: 'Edited' },
            });
          }
          return result;
        },
      }),
    });
    expect(await c.engine.syncOne('students')).toBe(true);
    expect(edited).toBe(true);
    expect(await c.engine.syncOne('students')).toBe(true);
    expect(await c.db.get('students', hex(3))).toBeFalsy();
    expect(((await c.db.get('students', hex(5))) as Record<string, unknown>).firstName).toBe(
      'Edited',
    );
    expect(await c.db.getAll('students')).toHaveLength(24);
  });

  it('does not download the school again on the pull after a full one', async () => {
    await seed({ students: students(25) });
    const sent: number[] = [];
    const c = await client(['students'], {
      engine: { pageSize: 10 },
      wrapClient: (inner) => ({
        mutate: (o) => inner.mutate(o),
        async query(o) {
          const result = await inner.query(o);
          const data = result.data as Record<string, { items?: unknown[] } | undefined> | null;
          const page = data ? Object.values(data)[0] : undefined;
          sent.push(page?.items?.length ?? 0);
          return result;
        },
      }),
    });
    expect(await c.engine.syncOne('students')).toBe(true);
    expect(sent.reduce((a, b) => a + b, 0)).toBe(25);
    sent.length = 0;
    await suite.server.control('POST', '/edit', {
      store: 'students',
      id: hex(7),
      set: { firstName: 'Later' },
    });
    expect(await c.engine.syncOne('students')).toBe(true);
    // Only the one change since the full pull comes down.
    expect(sent.reduce((a, b) => a + b, 0)).toBe(1);
    expect(((await c.db.get('students', hex(7))) as Record<string, unknown>).firstName).toBe(
      'Later',
    );
  });

  it.each<[string, PageEdit]>([
    ['a null page', () => null],
    ['a page without items', (page) => ({ ...page, items: undefined })],
    ['a page whose items are not a list', (page) => ({ ...page, items: { id: 'x' } })],
    ['a page without lastSync', (page) => ({ ...page, lastSync: undefined })],
  ])(
    'fails the pull on %s: nothing removed, no cursor saved, and the next pass succeeds',
    async (_name, edit) => {
      await seed({ students: students(3) });
      let broken = true;
      const c = await client(['students'], {
        engine: { maxRetries: 0 },
        ...editingStudentPages(edit, () => broken),
      });
      // A clean record the server does not list: only a completed full pull may remove it.
      await c.db.bulkPut(
        'students',
        [{ id: hex(99), firstName: 'Keep', lastName: 'Me', studentId: 'S-99' }],
        { queue: false },
      );
      expect(await c.engine.syncOne('students')).toBe(false);
      expect(eventsOf(c, 'syncError')).toHaveLength(1);
      expect(await c.db.getMeta('lastSync_students')).toBeNull();
      expect(await c.db.get('students', hex(99))).toBeTruthy();

      broken = false;
      expect(await c.engine.syncOne('students')).toBe(true);
      expect(await c.db.getMeta('lastSync_students')).toBeTruthy();
      expect((await c.db.getAll('students')).map((r) => r.id).sort()).toEqual(
        students(3).map((r) => r.id),
      );
    },
  );

  it('fails the store on a student without the admission number the local table requires, stores the rest, and takes it in once the server has it', async () => {
    const bad = hex(50);
    await seed({ students: [...students(2), { id: bad, firstName: 'No', lastName: 'Number' }] });
    const c = await client(['students'], { engine: { maxRetries: 0 } });
    const reason =
      'Student "No Number": the server\'s copy has no student id. Complete or remove it on the server (the administrator can). The next sync then brings it here; everything else is stored.';
    expect(await c.engine.syncAll()).toEqual({
      succeeded: [],
      failed: ['students'],
      reasons: { students: reason },
      offline: false,
    });
    expect(eventsOf(c, 'syncSuccess')).toEqual([]);
    expect(await c.db.get('students', bad)).toBeFalsy();
    expect((await c.db.getAll('students')).length).toBe(2);
    // Kept where the status and the Sync Centre read it; no success is written.
    expect(await c.db.getMeta('syncFailure_students')).toBe(reason);
    expect(await c.db.getMeta('lastSuccess_students')).toBeNull();
    expect(await c.db.getMeta('lastFullSync')).toBeNull();
    // Saved past it, the cursor would never bring the record again.
    expect(await c.db.getMeta('lastSync_students')).toBeNull();

    // Each pass fails alike while the server's record lacks the number, and the store is not
    // blocked: the record comes in once the server has what it lacked.
    expect(await c.engine.syncOne('students')).toBe(false);
    await suite.server.control('POST', '/edit', {
      store: 'students',
      id: bad,
      set: { studentId: 'S-50' },
    });
    expect(await c.engine.syncOne('students')).toBe(true);
    expect(await c.db.get('students', bad)).toMatchObject({ studentId: 'S-50' });
    expect(await c.db.getMeta('lastSync_students')).toBeTruthy();
    expect(await c.db.getMeta('syncFailure_students')).toBeNull();
  });

  it('fails the store on a student the local table refuses, with the reason, stores the rest, and takes it in once it fits', async () => {
    const twin = hex(50);
    await seed({
      students: [
        ...students(2),
        { id: twin, firstName: 'Twin', lastName: 'Two', studentId: 'S-1' },
      ],
    });
    // Retries are allowed, yet none is made: the refusal would be the same on each.
    const c = await client(['students'], { engine: { maxRetries: 3 } });
    const result = await c.engine.syncAll();
    expect(result).toMatchObject({ succeeded: [], failed: ['students'], offline: false });
    expect(result.reasons?.students).toMatch(
      /^Student "Twin Two": another student has this student id\. Rename or remove one of the two students on the server/,
    );
    expect(eventsOf(c, 'syncError')).toEqual([
      expect.objectContaining({ store: 'students', attempt: 0, isLast: true }),
    ]);
    expect(eventsOf(c, 'syncSuccess')).toEqual([]);
    expect(await c.db.get('students', twin)).toBeFalsy();
    expect((await c.db.getAll('students')).length).toBe(2);
    // Saved past it, the cursor would never bring the refused record again.
    expect(await c.db.getMeta('lastSync_students')).toBeNull();

    // The number is freed here (the other student is renumbered on the server): the next pull
    // brings both.
    await suite.server.control('POST', '/edit', {
      store: 'students',
      id: hex(1),
      set: { studentId: 'S-1b' },
    });
    expect(await c.engine.syncOne('students')).toBe(true);
    expect(await c.db.get('students', twin)).toMatchObject({ studentId: 'S-1' });
    expect(await c.db.get('students', hex(1))).toMatchObject({ studentId: 'S-1b' });
    expect(await c.db.getMeta('lastSync_students')).toBeTruthy();
  });
});

describe('why a store did not sync', () => {
  it.each([
    [
      'a server error is kept as its reason',
      new Error('The server had a problem.'),
      'The server had a problem.',
    ],
    [
      'a server not reached is not kept: the connection says so',
      new ServerUnreachable(new TypeError('Failed to fetch')),
      null,
    ],
  ])('%s', async (_name, failure, kept) => {
    await seed({ students: students(1) });
    const c = await client(['students'], {
      engine: { maxRetries: 0 },
      wrapClient: (inner) => ({
        mutate: (o) => inner.mutate(o),
        query: async () => {
          throw failure;
        },
      }),
    });
    expect(await c.engine.syncAll()).toMatchObject({ failed: ['students'] });
    expect(await c.db.getMeta('syncFailure_students')).toBe(kept);
  });

  it('forgets the reason once a run of the store succeeds', async () => {
    await seed({ students: students(1) });
    let failing = true;
    const c = await client(['students'], {
      engine: { maxRetries: 0 },
      wrapClient: (inner) => ({
        mutate: (o) => inner.mutate(o),
        query: async (o) => {
          if (failing) throw new Error('The server had a problem.');
          return inner.query(o);
        },
      }),
    });
    expect(await c.engine.syncAll()).toEqual({
      succeeded: [],
      failed: ['students'],
      reasons: { students: 'The server had a problem.' },
      offline: false,
    });
    failing = false;
    expect(await c.engine.syncAll()).toEqual({
      succeeded: ['students'],
      failed: [],
      offline: false,
    });
    expect(await c.db.getMeta('syncFailure_students')).toBeNull();
  });
});

describe('retries and locks', () => {
  it('tries a failing store 4 times with waits of 1, 2 and 4 seconds', async () => {
    await seed({ students: students(1) });
    const timers = new FakeTimers();
    const c = await client(['students'], { timers });
    await suite.server.control('POST', '/fail', {
      operation: 'GetStudentChanges',
      code: 'INTERNAL_SERVER_ERROR',
      times: 10,
    });
    const run = c.engine.syncOne('students');
    const waits: number[] = [];
    for (let i = 0; i < 3; i++) {
      await until(() => timers.pendingDelays().some((d) => d >= 1000));
      waits.push(Math.max(...timers.pendingDelays().filter((d) => d < 60_000)));
      await timers.advance(waits[waits.length - 1]);
    }
    expect(await run).toBe(false);
    expect(waits).toEqual([1000, 2000, 4000]);
    expect(eventsOf(c, 'syncError').map((e) => [e.attempt, e.isLast])).toEqual([
      [0, false],
      [1, false],
      [2, false],
      [3, true],
    ]);
  });

  it.each(['UNAUTHENTICATED', 'FORBIDDEN'])('tries %s once', async (code) => {
    await seed({ students: students(1) });
    const c = await client(['students']);
    await suite.server.control('POST', '/fail', {
      operation: 'GetStudentChanges',
      code,
      times: 10,
    });
    expect(await c.engine.syncOne('students')).toBe(false);
    expect(eventsOf(c, 'syncStart')).toHaveLength(1);
  });

  it('a create whose answer meets the database lock takes its server id after the unlock', async () => {
    await seed();
    let lockOnAnswer = false;
    const c: EngineClient = await client(['students'], {
      timers: new FakeTimers(),
      wrapClient: (inner) => ({
        query: (o) => inner.query(o),
        async mutate(o) {
          const answer = await inner.mutate(o);
          // The idle lock goes off while the answer is on its way back.
          if (lockOnAnswer) {
            lockOnAnswer = false;
            c.db.clearDerivedKey();
          }
          return answer;
        },
      }),
    });
    c.engine.start();
    await until(() => eventsOf(c, 'syncComplete').length === 1);
    await c.db.put(
      'students',
      { id: 'stu_1797000000000_ab12cd', firstName: 'amaka', lastName: 'obi', studentId: 'ex01' },
      { queue: true },
    );
    lockOnAnswer = true;
    expect((await c.engine.syncAll()).locked).toBe(true);
    const [held] = await serverRecords('students');
    expect(held).toMatchObject({ firstName: 'amaka' });

    c.db.setPassword('adminpass');
    await c.db.deriveKey(suite.seeded.school.id);
    c.db.confirmUnlocked();
    await until(() => eventsOf(c, 'syncComplete').length === 3);
    const local = (await c.db.getAll('students')) as Array<Record<string, unknown>>;
    expect(local.map((r) => [r.id, r.studentId])).toEqual([[held.id, 'ex01']]);
    expect(await serverRecords('students')).toHaveLength(1);
    expect((await c.queue('students')).map((q) => q.status)).toEqual(['synced']);
  });

  it('ends a full pass on the database lock with syncComplete {locked: true}', async () => {
    await seed({ students: students(2) });
    const c = await client(['classes', 'students', 'subjects']);
    c.db.clearDerivedKey();
    const result = await c.engine.syncAll();
    expect(result.locked).toBe(true);
    const complete = eventsOf(c, 'syncComplete');
    expect(complete).toHaveLength(1);
    expect(complete[0].locked).toBe(true);
    expect(eventsOf(c, 'syncError')).toHaveLength(0);
    expect(eventsOf(c, 'locked')).toHaveLength(1);
  });
});

async function until(predicate: () => boolean, ms = 10_000) {
  const end = Date.now() + ms;
  while (!predicate()) {
    if (Date.now() > end) throw new Error('condition not reached');
    await new Promise((r) => setTimeout(r, 10));
  }
}

describe('triggers', () => {
  it('runs one store 5,000 ms after its last queued change, and full passes on interval and reconnect', async () => {
    await seed({ students: students(1) });
    const timers = new FakeTimers();
    const c = await client(['students', 'classes'], { timers, engine: { intervalMs: 3_600_000 } });
    c.engine.start();
    await until(() => eventsOf(c, 'syncComplete').length === 1);

    const record = (await c.db.get('students', hex(1))) as Record<string, unknown>;
    await c.db.put('students', { ...record, firstName: 'One' }, { queue: true });
    await timers.advance(3_000);
    await c.db.put('students', { ...record, firstName: 'Two' }, { queue: true });
    await timers.advance(4_999);
    expect(eventsOf(c, 'syncStart').filter((e) => e.store === 'students')).toHaveLength(1);
    await timers.advance(1);
    await until(
      () => eventsOf(c, 'syncSuccess').filter((e) => e.store === 'students').length === 2,
    );
    expect((await serverRecords('students'))[0].firstName).toBe('Two');

    await timers.advance(3_600_000);
    await until(() => eventsOf(c, 'syncComplete').length === 2);

    c.engine.setOnline(false);
    expect(c.events.map((e) => e.event)).toContain('offline');
    c.engine.setOnline(true);
    await until(() => eventsOf(c, 'syncComplete').length === 3);
  });

  it('a store asked to sync while its run is pulling runs again afterwards and sends the newer change', async () => {
    await seed({ students: students(1) });
    let holdPull: (() => void) | null = null;
    const c = await client(['students'], {
      // Fake timers keep the queue's own 5-second trigger out of the way.
      timers: new FakeTimers(),
      wrapClient: (inner) => ({
        mutate: (o) => inner.mutate(o),
        async query(o) {
          const result = await inner.query(o);
          if (holdPull === null && (await c.db.get('students', hex(1))))
            await new Promise<void>((release) => (holdPull = release));
          return result;
        },
      }),
    });
    await c.engine.syncOne('students');
    const record = (await c.db.get('students', hex(1))) as Record<string, unknown>;
    // This run's push has gone by (nothing queued); its pull is held.
    const first = c.engine.syncOne('students');
    await until(() => holdPull !== null);
    await c.db.put('students', { ...record, firstName: 'Settled' }, { queue: true });
    const second = c.engine.syncOne('students');
    holdPull!();
    expect(await first).toBe(true);
    expect(await second).toBe(true);
    expect((await serverRecords('students'))[0].firstName).toBe('Settled');
    expect(await c.queue('students')).toEqual([expect.objectContaining({ status: 'synced' })]);
  });

  it('a reconnection while a pass still runs is followed by a full pass that confirms the sync', async () => {
    await seed({ students: students(1) });
    let holdClasses: (() => void) | null = null;
    const c = await client(['students', 'classes'], {
      timers: new FakeTimers(),
      wrapClient: (inner) => ({
        mutate: (o) => inner.mutate(o),
        async query(o) {
          if (holdClasses === null && JSON.stringify(o).includes('GetClassChanges'))
            await new Promise<void>((release) => (holdClasses = release));
          return inner.query(o);
        },
      }),
    });
    // The connection drops while the pass is under way: one store has failed, the next hangs.
    await suite.server.control('POST', '/fail', {
      operation: 'GetStudentChanges',
      code: 'FORBIDDEN',
      times: 1,
    });
    const pass = c.engine.syncAll();
    await until(() => holdClasses !== null);
    c.engine.setOnline(false);
    c.engine.setOnline(true);
    holdClasses!();
    expect((await pass).failed).toEqual(['students']);
    await until(() => eventsOf(c, 'syncComplete').length === 2);
    expect(eventsOf(c, 'syncComplete')[1]).toMatchObject({ failed: [], offline: false });
    expect(await c.db.getMeta('lastFullSync')).toEqual(expect.any(String));
    expect(await c.db.get('students', hex(1))).toMatchObject({ firstName: 'First1' });
  });

  it('runs a full pass when the database is unlocked again', async () => {
    await seed({ students: students(1) });
    const c = await client(['students']);
    c.engine.start();
    await until(() => eventsOf(c, 'syncComplete').length === 1);
    c.db.clearDerivedKey();
    // The pass meets the lock on the first encrypted read and waits for the unlock.
    expect((await c.engine.syncAll()).locked).toBe(true);
    expect(c.engine.isLocked()).toBe(true);
    c.db.setPassword('adminpass');
    await c.db.deriveKey(suite.seeded.school.id);
    c.db.confirmUnlocked();
    await until(() => eventsOf(c, 'syncComplete').length === 2);
    expect(c.engine.isLocked()).toBe(false);
  });
});

describe('retry after a failed send', () => {
  /**
   * A started client of one store whose network can be cut without the engine noticing, with the
   * database's clock (queue times, back-off) and the engine's on the same fake timers; full
   * passes come hourly, so only the change queue's own triggers run the store.
   */
  async function cuttableClient({ databaseAheadMs = 0 } = {}) {
    const timers = new FakeTimers();
    const base = Date.now();
    const at = () => base + timers.now;
    const network = { up: true, sends: 0 };
    const cut = () => new TypeError('Failed to fetch');
    const c = await client(['students'], {
      timers,
      now: () => new Date(at() + databaseAheadMs),
      engine: { intervalMs: 3_600_000, maxRetries: 0, clock: { now: at } },
      wrapClient: (inner) => ({
        async query(o) {
          if (!network.up) throw cut();
          return inner.query(o);
        },
        async mutate(o) {
          network.sends += 1;
          if (!network.up) throw cut();
          return inner.mutate(o);
        },
      }),
    });
    c.engine.start();
    await until(() => eventsOf(c, 'syncComplete').length === 1);
    return { c, timers, network };
  }

  /** Saves an edit just as the network drops: the queue's trigger sends it, and the send fails. */
  async function saveAsNetworkDrops(
    { c, timers, network }: Awaited<ReturnType<typeof cuttableClient>>,
    firstName: string,
  ) {
    const failures = eventsOf(c, 'syncPushError').length;
    const record = (await c.db.get('students', hex(1))) as Record<string, unknown>;
    network.up = false;
    await c.db.put('students', { ...record, firstName }, { queue: true });
    await timers.advance(DEBOUNCE_MS);
    await until(() => eventsOf(c, 'syncPushError').length === failures + 1);
    await until(() => c.engine.isSyncing() === false);
    const last = (await c.queue('students')).at(-1);
    expect(last).toMatchObject({ status: 'failed', failure_kind: 'TRANSIENT' });
    network.up = true;
  }

  const firstNameOnServer = async () => (await serverRecords('students'))[0].firstName;

  it('sends a change that failed on the network once its back-off ends, with nothing else to run the store', async () => {
    await seed({ students: students(1) });
    const h = await cuttableClient();
    await saveAsNetworkDrops(h, 'Saved offline');
    const sends = h.network.sends;

    // The first failure waits 60 s; the engine runs the store a moment after that, not before.
    await h.timers.advance(59_000);
    await settleRuns(h.c);
    expect(h.network.sends).toBe(sends);
    expect(await firstNameOnServer()).toBe('First1');

    await h.timers.advance(2_000);
    await until(() => h.network.sends > sends);
    await until(() => h.c.engine.isSyncing() === false);
    expect(await firstNameOnServer()).toBe('Saved offline');
    expect((await h.c.queue('students')).map((q) => q.status)).toEqual(['synced']);
    // Nothing waits any more: no retry timer is left beside the hourly pass.
    expect(h.timers.pendingDelays()).toEqual([3_600_000]);
  });

  it('a retry timer that fires offline or locked sends nothing; the reconnection or unlock does', async () => {
    await seed({ students: students(1) });
    const h = await cuttableClient();
    await saveAsNetworkDrops(h, 'While offline');
    let sends = h.network.sends;
    h.c.engine.setOnline(false);
    // Going offline leaves the timer armed; firing, it finds the engine offline.
    expect(h.timers.pendingDelays()).toEqual([61_000, 3_600_000]);
    await h.timers.advance(61_000);
    await settleRuns(h.c);
    expect(h.network.sends).toBe(sends);
    expect(await firstNameOnServer()).toBe('First1');
    h.c.engine.setOnline(true);
    await until(() => eventsOf(h.c, 'syncComplete').length === 2);
    expect(await firstNameOnServer()).toBe('While offline');

    await saveAsNetworkDrops(h, 'While locked');
    h.c.db.clearDerivedKey();
    expect((await h.c.engine.syncAll()).locked).toBe(true);
    // That pass armed the store's retry again, in place of the one armed before.
    expect(h.timers.pendingDelays()).toEqual([61_000, 3_600_000]);
    sends = h.network.sends;
    await h.timers.advance(61_000);
    await settleRuns(h.c);
    expect(h.network.sends).toBe(sends);
    expect(await firstNameOnServer()).toBe('While offline');
    h.c.db.setPassword('adminpass');
    await h.c.db.deriveKey(suite.seeded.school.id);
    h.c.db.confirmUnlocked();
    await until(() => eventsOf(h.c, 'syncComplete').length === 4);
    expect(await firstNameOnServer()).toBe('While locked');
    expect((await h.c.queue('students')).map((q) => q.status)).toEqual(['synced', 'synced']);
  });

  it('waits at most a day for a retry time far ahead, where a timer would overflow', async () => {
    await seed({ students: students(1) });
    // The queue's times were written under a clock 40 days ahead of the engine's.
    const h = await cuttableClient({ databaseAheadMs: 40 * 86_400_000 });
    await saveAsNetworkDrops(h, 'Saved offline');
    expect(h.timers.pendingDelays()).toEqual([3_600_000, 86_400_000]);
  });

  it('stop() leaves no retry timer behind', async () => {
    await seed({ students: students(1) });
    const h = await cuttableClient();
    await saveAsNetworkDrops(h, 'Saved offline');
    expect(h.timers.pendingDelays()).toEqual([61_000, 3_600_000]);
    h.c.engine.stop();
    expect(h.timers.pendingDelays()).toEqual([]);
  });
});

/** Gives a run the timers may have started time to begin and finish on the real I/O. */
async function settleRuns(c: EngineClient) {
  await new Promise((r) => setTimeout(r, 200));
  await until(() => c.engine.isSyncing() === false);
}
