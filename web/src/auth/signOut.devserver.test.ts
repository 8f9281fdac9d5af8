import { existsSync } from 'node:fs';
import path from 'node:path';
import { describe, expect, it } from 'vitest';
import { adminEngine, serveSessions, type SessionHarness } from '../../test/support/sessionHarness';
import { composeDb, createDbContext } from '../db';
import { loadDatabase, type DatabaseLoader, type Row } from '../db/connection';
import { ADMIN_LOGIN, TEACHER_LOGIN } from '../sync/operations/accountDocuments';
import { loginAndRefreshToken } from './loginAndRefreshToken';
import {
  countUnsentChanges,
  LOGGED_OUT,
  LOGGING_OUT,
  openSignedInDatabase,
  signOut,
  type SignOutDeps,
} from './signOut';
import { readStoredAuth } from './storedAuth';

const session = serveSessions();
const harness = (start?: number) => session.harness(start);

interface Watched {
  deps: SignOutDeps;
  notices: string[];
  paths: string[];
}

function watch(h: SessionHarness): Watched {
  const notices: string[] = [];
  const paths: string[] = [];
  return {
    notices,
    paths,
    deps: {
      ...h.deps,
      navigate: (p) => paths.push(p),
      notify: (result, message) => notices.push(`${result}: ${message}`),
      resetCache: () => h.handle.client.clearStore(),
    },
  };
}

async function signedInTeacher() {
  const seeded = await session.server.seed({
    teachers: [{ email: 'ada@school.test', password: 'teachpass', firstName: 'Ada' }],
  });
  const teacher = seeded.teachers[0];
  const h = harness();
  const answer = await h.handle.client.mutate({
    mutation: TEACHER_LOGIN,
    variables: { email: 'ada@school.test', password: 'teachpass' },
  });
  const signedIn = await loginAndRefreshToken(
    { role: 'teacher', password: 'teachpass', data: answer.data, client: null },
    h.deps,
  );
  expect(signedIn.success).toBe(true);
  return {
    h,
    teacher,
    file: path.join(session.bridge.configDir, `tarven-teacher-${teacher.id}.db`),
  };
}

describe('sign-out', { timeout: 120_000 }, () => {
  it('counts waiting changes, then wipes the tables, both storages and the key', async () => {
    const { h, teacher } = await signedInTeacher();
    await h.db.put(
      'teachers',
      { id: teacher.id, firstName: 'Ada', specialization: 'one' },
      { queue: true },
    );
    await h.db.put(
      'teachers',
      { id: 'local_1', firstName: 'Bo', lastName: 'Ade', email: 'bo@school.test', role: 'teacher' },
      { queue: true },
    );
    expect(await countUnsentChanges(h.deps)).toBe(2);

    const w = watch(h);
    await signOut(w.deps, null);
    expect(w.notices).toEqual([`loading: ${LOGGING_OUT}`, `success: ${LOGGED_OUT}`]);
    expect(w.paths).toEqual(['/login']);
    expect(h.local.items.size).toBe(0);
    expect(h.session.items.size).toBe(0);
    expect(h.db.isLocked()).toBe(true);
    const tables = await h.db
      ._getDb()!
      .select("SELECT name FROM sqlite_master WHERE type = 'table'");
    expect(tables).toEqual([]);
  });

  it("from the start page after a restart, opens the stored user's file and empties it", async () => {
    const { h, teacher, file } = await signedInTeacher();
    h.db.clearSession();
    await h.db.close();
    expect(h.db._getDb()).toBeNull();

    await openSignedInDatabase(h.deps);
    expect(await countUnsentChanges(h.deps)).toBe(0);
    const w = watch(h);
    await signOut(w.deps, null);
    expect(w.notices.at(-1)).toBe(`success: ${LOGGED_OUT}`);
    expect(existsSync(file)).toBe(true);
    const raw = await loadDatabase(`sqlite:tarven-teacher-${teacher.id}.db`);
    expect(await raw.select("SELECT name FROM sqlite_master WHERE type = 'table'")).toEqual([]);
  });

  it('never reports success when there was a user but no copy could be wiped', async () => {
    const { h } = await signedInTeacher();
    h.db.clearSession();
    await h.db.close();
    const w = watch(h);
    await signOut(w.deps, null);
    expect(w.notices.at(-1)).toMatch(/^error: \u274C Error during app reset: /);
    expect(h.local.items.size).toBe(0);
  });

  it('stops the engine it was given', async () => {
    const { h } = await signedInTeacher();
    let stopped = 0;
    await signOut(watch(h).deps, { stop: () => (stopped += 1) });
    expect(stopped).toBe(1);
  });

  describe('a change waiting when the computer signs out', () => {
    async function adminSignIn(h: SessionHarness) {
      const answer = await h.handle.client.mutate({
        mutation: ADMIN_LOGIN,
        variables: { email: 'admin@school.test', password: 'adminpass' },
      });
      expect(answer.errors).toBeUndefined();
      const signedIn = await loginAndRefreshToken(
        { role: 'admin', password: 'adminpass', data: answer.data, client: null },
        h.deps,
      );
      expect(signedIn.success).toBe(true);
    }

    async function syncSubjects(h: SessionHarness, schoolId: string) {
      const engine = adminEngine(h, schoolId, ['subjects']);
      try {
        await engine.syncAll();
      } finally {
        engine.stop();
      }
    }

    async function serverName(id: string) {
      const { records } = await session.server.control<{
        records: Array<{ id: string; name: string }>;
      }>('GET', '/records?store=subjects');
      return records.find((r) => r.id === id)?.name;
    }

    /** A subject renamed offline; the window closes with the change still waiting. */
    async function renamedOfflineThenRestarted() {
      const seeded = await session.server.seed({
        records: { subjects: [{ name: 'further maths', category: 'General', type: 'All' }] },
      });
      const schoolId = seeded.school.id;
      const subjectId = seeded.records.subjects[0];
      const h = harness();
      await adminSignIn(h);
      await syncSubjects(h, schoolId);
      const pulled = (await h.db.get('subjects', subjectId)) as Record<string, unknown>;
      expect(pulled).toMatchObject({ name: 'further maths' });
      await h.db.put('subjects', { ...pulled, name: 'Further Maths Offline' }, { queue: true });
      h.db.clearSession();
      await h.db.close();
      h.session.clear();
      return { h, schoolId, subjectId };
    }

    /**
     * A loader whose connection stops answering at the given DROP TABLE, as when the page that
     * was signing out goes away: that statement and every later one never reach the file.
     */
    function pageGoingAwayAtDrop(drop: number) {
      let drops = 0;
      let goAway!: () => void;
      const gone = new Promise<void>((resolve) => (goAway = resolve));
      let away = false;
      const never = <T>() => new Promise<T>(() => undefined);
      const load: DatabaseLoader = async (connection) => {
        const inner = await loadDatabase(connection);
        return {
          path: inner.path,
          execute(query, values) {
            if (!away && /^DROP TABLE/i.test(query) && ++drops >= drop) {
              away = true;
              goAway();
            }
            return away ? never() : inner.execute(query, values);
          },
          select: <T = Row>(query: string, values?: readonly unknown[]) =>
            away ? never<T[]>() : inner.select<T>(query, values),
          executeBatch: (statements, mode) =>
            away ? never() : inner.executeBatch(statements, mode),
          close: (name) => (away ? never() : inner.close(name)),
        };
      };
      return { load, gone };
    }

    it("is dropped with the copy: the next sign-in shows the server's name and sends nothing", async () => {
      const { h, schoolId, subjectId } = await renamedOfflineThenRestarted();

      // The start page after the restart: the question, then the sign-out.
      await openSignedInDatabase(h.deps);
      expect(await countUnsentChanges(h.deps)).toBe(1);
      const w = watch(h);
      await signOut(w.deps, null);
      expect(w.notices.at(-1)).toBe(`success: ${LOGGED_OUT}`);

      await adminSignIn(h);
      expect(await countUnsentChanges(h.deps)).toBe(0);
      await syncSubjects(h, schoolId);
      expect(await serverName(subjectId)).toBe('further maths');
      expect(await h.db.get('subjects', subjectId)).toMatchObject({ name: 'further maths' });
    });

    it('keeps the stored user while the copy is not yet gone, so a sign-out cut short is finished from the start page', async () => {
      const { h, schoolId, subjectId } = await renamedOfflineThenRestarted();

      // The page goes away (the window is closed or reloaded) part way through the wipe.
      const page = pageGoingAwayAtDrop(5);
      const dying = { ...h.deps, db: composeDb(createDbContext({ load: page.load })) };
      await openSignedInDatabase(dying);
      expect(await countUnsentChanges(dying)).toBe(1);
      void signOut({ ...watch(h).deps, db: dying.db }, null);
      await page.gone;

      // The next page still knows whose copy is on this computer, so its start page offers
      // the sign-out again rather than an online sign-in over a half-emptied copy.
      expect(readStoredAuth(h.local)).toMatchObject({ id: schoolId, type: 'admin' });
      const left = await loadDatabase(`sqlite:tarven-admin-${schoolId}.db`);
      expect(
        (await left.select("SELECT name FROM sqlite_master WHERE type = 'table'")).length,
      ).toBeGreaterThan(0);

      await openSignedInDatabase(h.deps);
      const w = watch(h);
      await signOut(w.deps, null);
      expect(w.notices.at(-1)).toBe(`success: ${LOGGED_OUT}`);
      expect(readStoredAuth(h.local)).toBeNull();

      await adminSignIn(h);
      expect(await countUnsentChanges(h.deps)).toBe(0);
      await syncSubjects(h, schoolId);
      expect(await serverName(subjectId)).toBe('further maths');
      expect(await h.db.get('subjects', subjectId)).toMatchObject({ name: 'further maths' });
    });
  });
});
