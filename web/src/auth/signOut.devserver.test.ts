import { existsSync } from 'node:fs';
import path from 'node:path';
import { describe, expect, it } from 'vitest';
import { serveSessions, type SessionHarness } from '../../test/support/sessionHarness';
import { loadDatabase } from '../db/connection';
import { TEACHER_LOGIN } from '../sync/operations/accountDocuments';
import { loginAndRefreshToken } from './loginAndRefreshToken';
import {
  countUnsentChanges,
  LOGGED_OUT,
  LOGGING_OUT,
  openSignedInDatabase,
  signOut,
  type SignOutDeps,
} from './signOut';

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
    await h.db.put('teachers', { id: teacher.id, firstName: 'Ada', specialization: 'one' }, true);
    await h.db.put(
      'teachers',
      { id: 'local_1', firstName: 'Bo', lastName: 'Ade', email: 'bo@school.test', role: 'teacher' },
      true,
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
});
