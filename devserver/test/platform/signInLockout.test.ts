/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print } from 'graphql';
import { describe, expect, it } from 'vitest';
import {
  ADMIN_LOGIN,
  STAFF_LOGIN,
  TEACHER_LOGIN,
} from '../../../web/src/sync/operations/accountDocuments.js';
import { codeOf, useServer } from '../support/harness.js';

const LOGIN = { admin: ADMIN_LOGIN, teacher: TEACHER_LOGIN, 'non-teaching-staff': STAFF_LOGIN };
const EMAIL = {
  admin: 'admin@school.test',
  teacher: 'tess@school.test',
  'non-teaching-staff': 'sam@school.test',
};
const PASSWORD = 'rightpass';
const MINUTE = 60_000;

type Role = keyof typeof LOGIN;

// Every wrong password costs a full password check: these tests take their time on a busy machine.
describe('sign-in lockout', { timeout: 60_000 }, () => {
  const s = useServer();

  async function school(securitySettings?: Record<string, unknown>) {
    return s.client.seed({
      school: {
        email: EMAIL.admin,
        password: PASSWORD,
        name: 'Hill Top School',
        ...(securitySettings ? { securitySettings } : {}),
      },
      teachers: [{ email: EMAIL.teacher, password: PASSWORD }],
      staff: [{ email: EMAIL['non-teaching-staff'], password: PASSWORD }],
    });
  }

  const signIn = (role: Role, password: string) =>
    s.client.gql(print(LOGIN[role]), { email: EMAIL[role], password });
  const clockAhead = (ms: number) => s.client.control('POST', '/clock', { dateSkewMs: ms });

  it.each([
    ['admin', { maxLoginAttempts: 3, lockoutDurationMinutes: 10 }, 3, 10],
    ['teacher', { maxLoginAttempts: 3, lockoutDurationMinutes: 10 }, 3, 10],
    ['non-teaching-staff', { maxLoginAttempts: 3, lockoutDurationMinutes: 10 }, 3, 10],
    ['teacher', undefined, 5, 15],
  ] as const)(
    'locks a %s (settings %j) after %i wrong passwords for %i minutes, the right one included',
    async (role, settings, attempts, minutes) => {
      await school(settings);
      for (let i = 1; i < attempts; i++) {
        const wrong = await signIn(role, 'wrongpass');
        expect(wrong.errors?.[0].message).toBe('Invalid email or password.');
      }
      const locking = await signIn(role, 'wrongpass');
      const lockedText = `Too many failed sign-in attempts. Try again in ${minutes} minutes.`;
      expect(codeOf(locking)).toBe('FORBIDDEN');
      expect(locking.errors?.[0].message).toBe(lockedText);
      const right = await signIn(role, PASSWORD);
      expect(codeOf(right)).toBe('FORBIDDEN');
      expect(right.errors?.[0].message).toBe(lockedText);
      // No token comes with the refusal.
      expect(Object.values(right.data ?? {}).filter(Boolean)).toEqual([]);

      // Another account of the same school is not held up.
      const other: Role = role === 'admin' ? 'teacher' : 'admin';
      expect((await signIn(other, PASSWORD)).errors).toBeUndefined();

      await clockAhead((minutes - 1) * MINUTE);
      const stillLocked = await signIn(role, PASSWORD);
      expect(stillLocked.errors?.[0].message).toBe(
        'Too many failed sign-in attempts. Try again in 1 minute.',
      );
      await clockAhead(minutes * MINUTE + 1000);
      const after = await signIn(role, PASSWORD);
      expect(after.errors).toBeUndefined();
      expect((Object.values(after.data!)[0] as any).token).toEqual(expect.any(String));
    },
  );

  it('counts only wrong passwords in a row: a right one starts the count again', async () => {
    await school({ maxLoginAttempts: 3, lockoutDurationMinutes: 10 });
    for (const password of ['wrongpass', 'wrongpass', PASSWORD, 'wrongpass', 'wrongpass']) {
      const res = await signIn('teacher', password);
      if (password === PASSWORD) expect(res.errors).toBeUndefined();
      else expect(res.errors?.[0].message).toBe('Invalid email or password.');
    }
    expect((await signIn('teacher', PASSWORD)).errors).toBeUndefined();
  });

  // The password check is slow: guesses sent together must be counted before it, or they all
  // pass the lock test and the right one among them gets in.
  describe('guesses sent at once', () => {
    const LOCKED = 'Too many failed sign-in attempts. Try again in 10 minutes.';
    const tokenOf = (res: { data: Record<string, unknown> | null }) =>
      (Object.values(res.data ?? {})[0] as any)?.token ?? null;

    it.each(['admin', 'teacher', 'non-teaching-staff'] as const)(
      'give a %s no token for the right password sent among them after the limit',
      async (role) => {
        await school({ maxLoginAttempts: 3, lockoutDurationMinutes: 10 });
        const burst = Array.from({ length: 200 }, (_, i) => (i === 149 ? PASSWORD : 'wrongpass'));
        const answers = await Promise.all(burst.map((password) => signIn(role, password)));

        expect(answers.map(tokenOf).filter(Boolean)).toEqual([]);
        expect(answers[149].errors?.[0].message).toBe(LOCKED);
        // Every guess is refused, and no more than the limit's worth as merely wrong.
        const said = answers.map((a) => a.errors?.[0].message);
        expect(said.filter((m) => m !== LOCKED && m !== 'Invalid email or password.')).toEqual([]);
        expect(said.filter((m) => m !== LOCKED).length).toBeLessThan(3);

        // The lock stands: the right password alone is still refused, and so is the next burst.
        const after = await signIn(role, PASSWORD);
        expect(after.errors?.[0].message).toBe(LOCKED);
        const again = await Promise.all([PASSWORD, PASSWORD].map((p) => signIn(role, p)));
        expect(again.map(tokenOf)).toEqual([null, null]);
        await clockAhead(10 * MINUTE + 1000);
        expect(tokenOf(await signIn(role, PASSWORD))).toEqual(expect.any(String));
      },
    );

    it('let the right password in when the guesses with it stay under the limit', async () => {
      await school({ maxLoginAttempts: 5, lockoutDurationMinutes: 10 });
      const burst = ['wrongpass', 'wrongpass', PASSWORD, 'wrongpass'];
      const answers = await Promise.all(burst.map((password) => signIn('teacher', password)));
      expect(tokenOf(answers[2])).toEqual(expect.any(String));
      for (const i of [0, 1, 3])
        expect(answers[i].errors?.[0].message).toBe('Invalid email or password.');
    });

    // The school's computers share its administrator's account: all sign in at 8 a.m.
    it.each(['admin', 'teacher'] as const)(
      'let every right password of a %s in, more at once than the limit',
      async (role) => {
        await school({ maxLoginAttempts: 3, lockoutDurationMinutes: 10 });
        const answers = await Promise.all(Array.from({ length: 8 }, () => signIn(role, PASSWORD)));
        expect(answers.map((a) => a.errors)).toEqual(Array(8).fill(undefined));
        expect(answers.map(tokenOf)).toEqual(Array(8).fill(expect.any(String)));
      },
    );

    it('refuse a right password whose check ends under a lock set meanwhile', async () => {
      await school({ maxLoginAttempts: 3, lockoutDurationMinutes: 10 });
      await signIn('teacher', 'wrongpass');
      await signIn('teacher', 'wrongpass');
      // One wrong short of the limit, three attempts at once: whichever is counted first is
      // checked, the others wait for it, and its wrong password sets the lock that refuses them.
      const pair = Promise.all([signIn('teacher', 'wrongpass'), signIn('teacher', PASSWORD)]);
      const third = await signIn('teacher', PASSWORD);
      const [wrong, right] = await pair;
      expect(wrong.errors?.[0].message).toBe(LOCKED);
      expect(tokenOf(right)).toBeNull();
      expect(third.errors?.[0].message).toBe(LOCKED);
    });
  });

  it('answers an unknown e-mail as a wrong password however often it is tried', async () => {
    await school({ maxLoginAttempts: 1, lockoutDurationMinutes: 10 });
    for (let i = 0; i < 2; i++) {
      const res = await s.client.gql(print(TEACHER_LOGIN), {
        email: 'nobody@school.test',
        password: 'wrongpass',
      });
      expect(res.errors?.[0].message).toBe('Invalid email or password.');
    }
  });
});
