import { existsSync } from 'node:fs';
import path from 'node:path';
import { describe, expect, it, vi } from 'vitest';
import { stretchesDuring } from '../../test/support/passwordStretches';
import { adminEngine, serveSessions, type SessionHarness } from '../../test/support/sessionHarness';
import { ADMIN_LOGIN, TEACHER_LOGIN } from '../sync/operations/accountDocuments';
import { IDLE_LOCK_MS } from '../db/idleLock';
import type { SignInStage } from './signInStages';
import { readStoredAuth } from './storedAuth';
import { utf8 } from '../db/crypto/bytes';
import { startKeyHeadStart, type KeyHeadStart } from '../db/crypto/keyHeadStart';
import { formatDate } from '@tvh/common/dates/formatDate';
import { rememberedSalt, rememberSalt, SALT_MEMORY_KEY } from './rememberedSalt';
import { loginAndRefreshToken } from './loginAndRefreshToken';
import {
  INVALID_PASSWORD,
  LOCAL_DATA_UNAVAILABLE,
  OFFLINE_WINDOW_TEXT,
  unlockSession,
} from './unlockSession';

const DAY = 86_400_000;

const session = serveSessions();
const harness = (start?: number) => session.harness(start);

async function seedTeacher(fields: Record<string, unknown> = {}) {
  const seeded = await session.server.seed({
    teachers: [{ email: 'ada@school.test', password: 'teachpass', firstName: 'Ada', ...fields }],
  });
  return seeded.teachers[0];
}

async function signInTeacher(
  h: SessionHarness,
  password = 'teachpass',
  { email = 'ada@school.test', headStart }: { email?: string; headStart?: KeyHeadStart } = {},
) {
  const answer = await h.handle.client.mutate({
    mutation: TEACHER_LOGIN,
    variables: { email, password },
  });
  expect(answer.errors).toBeUndefined();
  return loginAndRefreshToken(
    { role: 'teacher', password, data: answer.data, client: h.handle.client, headStart },
    h.deps,
  );
}

const saltOf = async (h: SessionHarness) => JSON.parse((await h.db.getMeta('salt'))!) as number[];

/** The page closes: key, password and connection go; `auth` and the file stay. */
async function restart(h: SessionHarness) {
  h.db.clearSession();
  await h.db.close();
  h.session.clear();
}

describe('online sign-in', { timeout: 120_000 }, () => {
  it('opens the teacher database, keeps local fields and takes arrays whole from the server', async () => {
    const teacher = await seedTeacher({
      subjects: [{ subject: { id: 'subj-c', name: 'C' }, classes: [3] }],
    });
    const h = harness();
    // What this computer already knew of the teacher, under the same password.
    const first = await signInTeacher(h);
    expect(first.success).toBe(true);
    await h.db.put(
      'teachers',
      {
        ...first.user,
        subjects: [
          { subject: { id: 'subj-a', name: 'A' }, classes: [1] },
          { subject: { id: 'subj-b', name: 'B' }, classes: [2] },
        ],
        specialization: 'x',
      },
      { queue: false },
    );
    await restart(h);

    const result = await signInTeacher(h);
    expect(result).toMatchObject({ success: true });
    expect(readStoredAuth(h.local)).toEqual({ id: teacher.id, name: 'Ada', type: 'teacher' });
    expect(existsSync(path.join(session.bridge.configDir, `tarven-teacher-${teacher.id}.db`))).toBe(
      true,
    );
    const token = h.session.getItem('token');
    expect(token).toBeTruthy();
    expect(await h.db.getCurrentToken()).toBe(token);

    const record = await h.db.get('teachers', teacher.id);
    expect(record).toMatchObject({ specialization: 'x', isDirty: false });
    expect((record as { subjects: unknown }).subjects).toEqual([
      expect.objectContaining({
        subject: expect.objectContaining({ id: 'subj-c', name: 'C' }),
        classes: [3],
      }),
    ]);
    const queued = await h.db._getDb()!.select('SELECT * FROM sync_log');
    expect(queued).toEqual([]);
    expect(h.refreshStarts.at(-1)).toEqual({ role: 'teacher', lifetime: expect.anything() });
  });

  it('answers a login without a user id, and an unknown role, with their texts', async () => {
    const h = harness();
    const none = await loginAndRefreshToken(
      { role: 'teacher', password: 'pw12', data: { teacherLogin: { token: 't', teacher: {} } } },
      h.deps,
    );
    expect(none).toEqual({ success: false, error: '[initDB] Could not extract userId' });
    const unknown = await loginAndRefreshToken(
      { role: 'parent', password: 'pw12', data: {} },
      h.deps,
    );
    expect(unknown).toEqual({ success: false, error: '[initDB] Unknown role "parent"' });
    expect(h.local.getItem('auth')).toBeNull();
  });
});

describe('the password stretched while the login request is out', { timeout: 120_000 }, () => {
  it('a later sign-in stretches once, under the salt kept from the last; its key opens what the last sealed', async () => {
    const teacher = await seedTeacher();
    const h = harness();
    expect((await signInTeacher(h)).success).toBe(true);
    await h.db.put(
      'teachers',
      { id: teacher.id, firstName: 'Ada', specialization: 'x' },
      { queue: false },
    );
    const kept = rememberedSalt(h.local, 'teacher');
    expect(kept && [...kept]).toEqual(await saltOf(h));
    await restart(h);

    const stretches = await stretchesDuring(async () => {
      const headStart = startKeyHeadStart(utf8('teachpass'), rememberedSalt(h.local, 'teacher'));
      expect((await signInTeacher(h, 'teachpass', { headStart })).success).toBe(true);
      headStart.discard();
    });
    expect(stretches).toBe(1);
    expect(await h.db.get('teachers', teacher.id)).toMatchObject({ specialization: 'x' });
  });

  it('a fresh salt becomes a new database’s own; a kept one never does', async () => {
    await session.server.seed({
      teachers: [
        { email: 'ada@school.test', password: 'teachpass', firstName: 'Ada' },
        { email: 'bola@school.test', password: 'teachpass', firstName: 'Bola' },
      ],
    });
    const h = harness();
    const fresh = startKeyHeadStart(utf8('teachpass'), null);
    const first = await stretchesDuring(async () => {
      expect((await signInTeacher(h, 'teachpass', { headStart: fresh })).success).toBe(true);
    });
    expect(first).toBe(1);
    expect(await saltOf(h)).toEqual([...fresh.salt]);
    await restart(h);

    // Another teacher on this computer: the salt kept is Ada's, which Bola's new database must
    // not share. The stretch under it goes unused and the key is stretched again.
    const kept = startKeyHeadStart(utf8('teachpass'), rememberedSalt(h.local, 'teacher'));
    const second = await stretchesDuring(async () => {
      const result = await signInTeacher(h, 'teachpass', {
        email: 'bola@school.test',
        headStart: kept,
      });
      expect(result.success).toBe(true);
      kept.discard();
    });
    expect(second).toBe(2);
    expect(await saltOf(h)).not.toEqual([...kept.salt]);
    expect(await h.db.getCurrentToken()).toBe(h.session.getItem('token'));
  });
});

/** The teacher's unlock on the lock screen, offline (no GraphQL client). */
const unlockTeacher = (
  h: SessionHarness,
  password: string,
  id: string,
  onStage?: (stage: SignInStage) => void,
) => unlockSession(password, id, 'teacher', 'teachers', null, h.deps, onStage);

describe('offline unlock', { timeout: 120_000 }, () => {
  async function signedInThenClosed(h: SessionHarness) {
    const teacher = await seedTeacher();
    expect((await signInTeacher(h)).success).toBe(true);
    await restart(h);
    h.refreshStarts.length = 0;
    return teacher;
  }

  it('accepts an expired token 13 days after the last contact, without refresh or session token', async () => {
    const h = harness();
    const teacher = await signedInThenClosed(h);
    h.clock.advance(13 * DAY);
    const result = await unlockSession(
      'teachpass',
      teacher.id,
      'teacher',
      'teachers',
      h.handle.client,
      h.deps,
    );
    expect(result).toMatchObject({ success: true, user: { id: teacher.id } });
    expect(h.refreshStarts).toEqual([]);
    expect(h.session.getItem('token')).toBeNull();
    expect(h.db.isLocked()).toBe(false);
  });

  it('refuses an expired token 15 days after the last contact with the date and the 14-day text', async () => {
    const h = harness();
    const signedInAt = h.clock.now();
    const teacher = await signedInThenClosed(h);
    h.clock.advance(15 * DAY);
    const result = await unlockSession(
      'teachpass',
      teacher.id,
      'teacher',
      'teachers',
      h.handle.client,
      h.deps,
    );
    expect(result.success).toBe(false);
    expect(result.error).toBe(
      `This computer last reached the server on ${formatDate(signedInAt)}. ` + OFFLINE_WINDOW_TEXT,
    );
    // The application's one date form, not the computer's locale's.
    expect(result.error).toMatch(/ on \d{2} [A-Z][a-z]{2,3} \d{4}\. /);
    expect(h.db.isLocked()).toBe(true);
  });

  it('starts the refresh with the remaining lifetime of a live token', async () => {
    const h = harness();
    const teacher = await signedInThenClosed(h);
    h.clock.advance(600_000);
    const result = await unlockSession(
      'teachpass',
      teacher.id,
      'teacher',
      'teachers',
      h.handle.client,
      h.deps,
    );
    expect(result.success).toBe(true);
    expect(h.session.getItem('token')).toBe(await h.db.getCurrentToken());
    const token = String(await h.db.getCurrentToken());
    const exp = JSON.parse(atob(token.split('.')[1].replace(/-/g, '+').replace(/_/g, '/'))).exp;
    expect(h.refreshStarts).toEqual([
      { role: 'teacher', lifetime: `${(exp * 1000 - h.clock.now()) / 1000}s` },
    ]);
  });

  it('answers a wrong password with "Invalid password" and keeps no key to write with', async () => {
    const h = harness();
    const teacher = await signedInThenClosed(h);
    const result = await unlockSession(
      'not-it',
      teacher.id,
      'teacher',
      'teachers',
      h.handle.client,
      h.deps,
    );
    expect(result).toMatchObject({
      success: false,
      error: INVALID_PASSWORD,
      authenticationFailed: true,
    });
    expect(h.db.isLocked()).toBe(true);
    await expect(
      h.db.put('teachers', { id: teacher.id, firstName: 'Eve' }, { queue: false }),
    ).rejects.toMatchObject({
      code: 'DB_LOCKED',
    });
    // The right password still opens it afterwards, and nothing was sealed under the wrong one.
    const again = await unlockSession('teachpass', teacher.id, 'teacher', 'teachers', null, h.deps);
    expect(again).toMatchObject({ success: true, user: { firstName: 'Ada' } });
  });

  it('stretches the password from the press under the salt kept for the role, and only a stale salt stretches it twice', async () => {
    const h = harness();
    const teacher = await signedInThenClosed(h);
    const keptSalt = h.local.getItem(SALT_MEMORY_KEY);
    expect(keptSalt).not.toBeNull();
    const keep = {
      kept: () => h.local.setItem(SALT_MEMORY_KEY, keptSalt!),
      stale: () => rememberSalt(h.local, 'teacher', JSON.stringify(new Array(16).fill(7))),
      none: () => h.local.removeItem(SALT_MEMORY_KEY),
    };
    const cases = [
      ['kept', 'teachpass', { success: true }, true, 1],
      ['kept', 'not-it', { success: false, error: INVALID_PASSWORD }, true, 1],
      ['stale', 'teachpass', { success: true }, true, 2],
      ['stale', 'not-it', { success: false, error: INVALID_PASSWORD }, true, 2],
      ['none', 'teachpass', { success: true }, false, 1],
    ] as const;
    const importKey = vi.spyOn(crypto.subtle, 'importKey');
    try {
      for (const [salt, password, answer, atOnce, expectedStretches] of cases) {
        keep[salt]();
        importKey.mockClear();
        const stretches = await stretchesDuring(async () => {
          const unlocking = unlockTeacher(h, password, teacher.id);
          // Begun before the unlock's first wait: before the database was opened or read.
          const begun = importKey.mock.calls.filter(([, , algorithm]) => algorithm === 'PBKDF2');
          expect(begun.length, `${salt} salt, ${password}`).toBe(atOnce ? 1 : 0);
          expect(await unlocking, `${salt} salt, ${password}`).toMatchObject(answer);
        });
        expect(stretches, `${salt} salt, ${password}`).toBe(expectedStretches);
        await restart(h);
      }
    } finally {
      importKey.mockRestore();
    }
  });

  it('unlocks after the idle lock on the database the page holds, a wrong password as a right one', async () => {
    const h = harness();
    const teacher = await seedTeacher();
    expect((await signInTeacher(h)).success).toBe(true);
    h.clock.advance(IDLE_LOCK_MS);
    expect(h.db.isLocked()).toBe(true);
    const loads = h.loads();

    const cases = [
      ['not-it', { success: false, error: INVALID_PASSWORD }, ['database', 'key']],
      ['teachpass', { success: true, user: { id: teacher.id } }, ['database', 'key', 'record']],
    ] as const;
    for (const [password, answer, expectedStages] of cases) {
      const stages: SignInStage[] = [];
      const result = await unlockTeacher(h, password, teacher.id, (stage) => stages.push(stage));
      expect(result).toMatchObject(answer);
      expect(stages).toEqual(expectedStages);
    }
    // Neither unlock opened the database again.
    expect(h.loads()).toBe(loads);
    expect(h.db.isLocked()).toBe(false);
  });

  it('answers a database without the own record with the reconnect text', async () => {
    const h = harness();
    const teacher = await signedInThenClosed(h);
    const result = await unlockSession(
      'teachpass',
      teacher.id,
      'teacher',
      'teachers',
      null,
      h.deps,
    );
    expect(result.success).toBe(true);
    await h.db._getDb()!.execute('DELETE FROM teachers WHERE id = ?', [teacher.id]);
    await restart(h);
    const missing = await unlockSession(
      'teachpass',
      teacher.id,
      'teacher',
      'teachers',
      null,
      h.deps,
    );
    expect(missing).toMatchObject({
      success: false,
      error: LOCAL_DATA_UNAVAILABLE,
      authenticationFailed: false,
    });
  });

  it('answers a database that never held a session with the online-first text', async () => {
    const h = harness();
    const result = await unlockSession(
      'pw1234',
      'aaaaaaaaaaaaaaaaaaaaaaaa',
      'teacher',
      'teachers',
      null,
      h.deps,
    );
    expect(result).toMatchObject({
      success: false,
      error: 'No stored session. Please login online first',
    });
    expect(
      existsSync(path.join(session.bridge.configDir, 'tarven-teacher-aaaaaaaaaaaaaaaaaaaaaaaa.db')),
    ).toBe(true);
  });
});

async function adminSignIn(h: SessionHarness, password: string) {
  const answer = await h.handle.client.mutate({
    mutation: ADMIN_LOGIN,
    variables: { email: 'admin@school.test', password },
  });
  expect(answer.errors).toBeUndefined();
  return loginAndRefreshToken({ role: 'admin', password, data: answer.data, client: null }, h.deps);
}

describe('the sign-in answer as the own record', { timeout: 120_000 }, () => {
  it('sends an edit of the school made before the first pull as a change, not a conflict', async () => {
    const seeded = await session.server.seed({});
    const h = harness();
    expect((await adminSignIn(h, 'adminpass')).success).toBe(true);
    // Offline at once: the first pull never ran, so the stored school is the sign-in answer.
    await h.db.put('school', { id: seeded.school.id, phone: '0803 000 0000' }, { queue: true });
    const engine = adminEngine(h, seeded.school.id, ['school']);
    await engine.syncOne('school');
    engine.stop();
    expect(await h.db.getSyncQueue('attention')).toEqual([]);
    expect(await h.db.get('school', seeded.school.id)).toMatchObject({
      phone: '0803 000 0000',
      isDirty: false,
    });
  });
});

describe('password changed on another computer', { timeout: 180_000 }, () => {
  const studentsEngine = (h: SessionHarness, schoolId: string) =>
    adminEngine(h, schoolId, ['students']);

  it('clears the pull cursors, so one full pass makes the old rows readable again', async () => {
    const seeded = await session.server.seed({
      records: { students: [{ firstName: 'Tola', lastName: 'Ade', studentId: 'S-001' }] },
    });
    const studentId = seeded.records.students[0];
    const h = harness();
    expect((await adminSignIn(h, 'adminpass')).success).toBe(true);
    const first = studentsEngine(h, seeded.school.id);
    await first.syncOne('students');
    first.stop();
    expect(await h.db.get('students', studentId)).toMatchObject({ firstName: 'Tola' });
    expect(await h.db.getMeta('lastSync_students')).toBeTruthy();
    await restart(h);

    await session.server.control('POST', '/password', {
      id: seeded.school.id,
      password: 'changed-pw',
    });
    const again = await adminSignIn(h, 'changed-pw');
    expect(again).toMatchObject({ success: true, user: { id: seeded.school.id } });
    expect(await h.db.getMeta('lastSync_students')).toBeNull();
    // Until the pass, the row sealed under the old password stays unreadable.
    expect(await h.db.get('students', studentId)).toMatchObject({ _decryptionFailed: true });

    const second = studentsEngine(h, seeded.school.id);
    await second.syncOne('students');
    second.stop();
    expect(await h.db.get('students', studentId)).toMatchObject({
      firstName: 'Tola',
      lastName: 'Ade',
      isDirty: false,
    });
    expect(await h.db.get('schools', seeded.school.id)).toMatchObject({ name: 'Hill Top School' });
  });
});
