import { afterEach, describe, expect, it, vi } from 'vitest';
import { openTestDb, type TestDb } from '@test/dbHarness';
import { createAppStore } from './createAppStore';
import type { MirrorDb } from './localMirror';
import { mergeSchool } from './schoolMerge';
import { resetState, setClasses, setSchool, setSessions, updateSession } from './schoolSlice';
import { setNonTeachingStaff, setTeacher } from './personSlices';
import {
  notificationPayload,
  resetNotification,
  resetStatus,
  setNotification,
  setStatus,
} from './notificationSlice';

let t: TestDb | null = null;
afterEach(async () => {
  await t?.close();
  t = null;
  vi.useRealTimers();
});

/** The test database, with every write the mirror starts kept so the test can wait for it. */
function watched(db: TestDb['db']) {
  const writes: Promise<unknown>[] = [];
  const calls: string[] = [];
  const keep = <T>(name: string, p: Promise<T>) => {
    calls.push(name);
    writes.push(p.catch(() => undefined));
    return p;
  };
  const mirrorDb: MirrorDb = {
    put: (store, record, options) => keep(`put ${store}`, db.put(store, record, options)),
    bulkPut: (store, records, options) =>
      keep(`bulkPut ${store}`, db.bulkPut(store, records, options)),
    putTeacher: (record, options) => keep('putTeacher', db.putTeacher(record, options)),
  };
  return { mirrorDb, calls, settled: () => Promise.all(writes) };
}

function quietLog() {
  return { warn: vi.fn(), error: vi.fn() };
}

async function setUp() {
  t = await openTestDb();
  const w = watched(t.db);
  const log = quietLog();
  const store = createAppStore(w.mirrorDb, log);
  return { db: t, store, log, ...w };
}

describe('the own records and their local mirror', () => {
  it('merges a payload of the same school and writes the merged record, unqueued', async () => {
    const { db, store, settled } = await setUp();
    store.dispatch(
      setSchool({
        id: 'sch1',
        email: 'office@hill.test',
        name: 'Hill School',
        phone: '0201111111',
      }),
    );
    store.dispatch(setSchool({ id: 'sch1', phone: '0202222222' }));
    await settled();
    expect(store.getState().school.school).toEqual({
      id: 'sch1',
      email: 'office@hill.test',
      name: 'Hill School',
      phone: '0202222222',
    });
    expect(await db.db.get('school', 'sch1')).toMatchObject({
      name: 'Hill School',
      phone: '0202222222',
    });
    expect(await db.sql('SELECT id FROM sync_log')).toEqual([]);
  });

  it('replaces the record when the payload is another school', async () => {
    const { store, settled } = await setUp();
    store.dispatch(
      setSchool({
        id: 'sch1',
        email: 'office@hill.test',
        name: 'Hill School',
        phone: '0201111111',
      }),
    );
    store.dispatch(setSchool({ id: 'sch2', name: 'Vale School' }));
    await settled();
    expect(store.getState().school.school).toEqual({ id: 'sch2', name: 'Vale School' });
  });

  it('keeps a merge of a partial answer through the one helper that carries the current id', async () => {
    const { db, store, settled } = await setUp();
    store.dispatch(
      setSchool({
        id: 'sch1',
        email: 'office@hill.test',
        name: 'Hill School',
        phone: '0201111111',
      }),
    );
    // A settings answer without the id would replace the school and lose its name.
    store.dispatch(mergeSchool({ phone: '0202222222' }));
    await settled();
    expect(store.getState().school.school).toEqual({
      id: 'sch1',
      email: 'office@hill.test',
      name: 'Hill School',
      phone: '0202222222',
    });
    expect(await db.db.get('school', 'sch1')).toMatchObject({ name: 'Hill School' });
  });

  it('clears the school to an empty record, and warns instead of writing', async () => {
    const { store, log, calls, settled } = await setUp();
    store.dispatch(setSchool({ id: 'sch1', name: 'Hill School' }));
    store.dispatch(setSchool(null));
    await settled();
    expect(store.getState().school.school).toEqual({});
    expect(calls).toEqual(['put school']);
    expect(log.warn).toHaveBeenCalledWith(
      expect.stringMatching(/^\[dbSyncMiddleware\] school\/setSchool: .*no id/),
    );
  });

  it('changes the store for an empty list and writes nothing', async () => {
    const { db, store, calls, settled } = await setUp();
    store.dispatch(setClasses([{ id: 'c1', name: 'JSS 1' }]));
    await settled();
    store.dispatch(setClasses([]));
    await settled();
    expect(store.getState().school.classes).toEqual([]);
    expect(calls).toEqual(['bulkPut classes']);
    expect((await db.sql('SELECT id FROM classes')).map((r) => r.id)).toEqual(['c1']);
  });

  it('appends a session of a new id and writes only that one record', async () => {
    const { db, store, calls, settled } = await setUp();
    store.dispatch(setSessions([{ id: 's1', year: 2025, description: '2025/2026' }]));
    store.dispatch(updateSession({ id: 's2', year: 2026, description: '2026/2027' }));
    store.dispatch(updateSession({ id: 's1', year: 2025, description: '2025/2026 (closed)' }));
    await settled();
    expect(store.getState().school.sessions).toEqual([
      { id: 's1', year: 2025, description: '2025/2026 (closed)' },
      { id: 's2', year: 2026, description: '2026/2027' },
    ]);
    expect(calls).toEqual(['bulkPut sessions', 'put sessions', 'put sessions']);
    expect((await db.sql('SELECT id FROM sessions ORDER BY id')).map((r) => r.id)).toEqual([
      's1',
      's2',
    ]);
    expect(await db.sql('SELECT id FROM sync_log')).toEqual([]);
  });

  it('writes the teacher through the teacher write and leaves the staff record in memory', async () => {
    const { db, store, calls, settled } = await setUp();
    store.dispatch(
      setTeacher({
        id: 't1',
        email: 't@school.test',
        role: 'teacher',
        firstName: 'Ada',
        lastName: 'Lovelace',
      }),
    );
    store.dispatch(setNonTeachingStaff({ id: 'n1', firstName: 'Bo' }));
    await settled();
    expect(calls).toEqual(['putTeacher']);
    expect(await db.db.get('teachers', 't1')).toMatchObject({ firstName: 'Ada' });
    expect(store.getState().nonTeachingStaff.nonTeachingStaff).toEqual({
      id: 'n1',
      firstName: 'Bo',
    });
  });

  it('logs a failed write with its prefix and keeps the state', async () => {
    const { store, log, settled } = await setUp();
    // The teachers table requires an e-mail and a role, so the write is refused.
    store.dispatch(setTeacher({ id: 't1', firstName: 'Ada' }));
    await settled();
    await new Promise((r) => setTimeout(r, 0));
    expect(store.getState().teacher.teacher).toEqual({ id: 't1', firstName: 'Ada' });
    expect(log.error).toHaveBeenCalledWith(
      '[dbSyncMiddlewareTeacher] putTeacher to "teachers" failed:',
      expect.any(Error),
    );
  });

  it('empties every list and the school on resetState', async () => {
    const { store } = await setUp();
    store.dispatch(setSchool({ id: 'sch1' }));
    store.dispatch(setClasses([{ id: 'c1' }]));
    store.dispatch(resetState());
    expect(store.getState().school).toEqual({
      school: {},
      classes: [],
      sessions: [],
      subjects: [],
    });
  });
});

describe('the message slots', () => {
  it('stamps every message with the time it was sent, so a repeat is a new message', () => {
    vi.useFakeTimers({ now: 1_000 });
    const store = createAppStore(watched({} as TestDb['db']).mirrorDb, quietLog());
    store.dispatch(setNotification(notificationPayload('success', 'Saved')));
    const first = store.getState().notification;
    vi.setSystemTime(1_005);
    store.dispatch(setNotification(notificationPayload('success', 'Saved')));
    expect(first).toEqual({
      result: 'success',
      message: 'Saved',
      header: '',
      notify: true,
      id: 1_000,
      alert: null,
    });
    expect(store.getState().notification.id).toBe(1_005);
    store.dispatch(resetNotification());
    expect(store.getState().notification).toEqual({
      result: '',
      message: '',
      header: '',
      notify: false,
      id: null,
      alert: null,
    });
  });

  it('carries a header when given and sets and clears the status line', () => {
    expect(notificationPayload('alert', 'Body', 'Title')).toEqual({
      result: 'alert',
      message: 'Body',
      header: 'Title',
    });
    const store = createAppStore(watched({} as TestDb['db']).mirrorDb, quietLog());
    store.dispatch(setStatus({ result: 'loading', message: 'Working' }));
    expect(store.getState().status).toEqual({
      result: 'loading',
      message: 'Working',
      notify: true,
      announce: true,
    });
    store.dispatch(resetStatus());
    expect(store.getState().status).toEqual({
      result: '',
      message: '',
      notify: false,
      announce: false,
    });
  });
});
