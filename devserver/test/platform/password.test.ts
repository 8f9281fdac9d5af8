import { afterAll, describe, expect, it } from 'vitest';
import { hashPassword, setLightPasswordHashing, verifyPassword } from '../../src/auth/password.js';
import { PASSWORD_WORKERS, passwordWorkersRunning } from '../../src/auth/passwordPool.js';

// Each file's setup makes hashing light; this file puts it back that way for the next file.
afterAll(() => setLightPasswordHashing(true));

describe('password hashes', () => {
  it.each([
    ['full', false, '32768'],
    ['light', true, '1024'],
  ])('a %s hash records its cost and checks only its own password', async (_, light, n) => {
    setLightPasswordHashing(light);
    const stored = await hashPassword('correct horse');
    expect(stored.split('$').slice(0, 4)).toEqual(['scrypt', n, '8', '1']);
    expect(await verifyPassword('correct horse', stored)).toBe(true);
    expect(await verifyPassword('correct horse!', stored)).toBe(false);
  });

  it('checks a hash made at either cost whichever cost new hashes have', async () => {
    setLightPasswordHashing(false);
    const full = await hashPassword('first password');
    setLightPasswordHashing(true);
    const light = await hashPassword('second password');
    expect(await verifyPassword('first password', full)).toBe(true);
    setLightPasswordHashing(false);
    expect(await verifyPassword('second password', light)).toBe(true);
  });

  it('gives one password a different hash each time', async () => {
    setLightPasswordHashing(true);
    expect(await hashPassword('same')).not.toBe(await hashPassword('same'));
  });

  it.each([['plain text'], ['scrypt$1024$8$1$onlyfive'], ['bcrypt$a$b$c$d$e']])(
    'refuses a stored value that is no hash of ours: %s',
    async (stored) => {
      expect(await verifyPassword('plain text', stored)).toBe(false);
    },
  );
});

describe('full-cost password checks', () => {
  it('run side by side on the password workers, each answering for its own password', async () => {
    setLightPasswordHashing(false);
    const passwords = ['one', 'two', 'three', 'four'];
    const stored = await Promise.all(passwords.map((p) => hashPassword(p)));
    const checks = await Promise.all([
      ...passwords.map((p, i) => verifyPassword(p, stored[i])),
      ...passwords.map((p, i) => verifyPassword(p, stored[(i + 1) % passwords.length])),
    ]);
    expect(checks).toEqual([true, true, true, true, false, false, false, false]);
    // Eight checks at once: a worker for each, as far as the machine has cores.
    expect(passwordWorkersRunning()).toBe(Math.min(checks.length, PASSWORD_WORKERS));
  });

  it('refuses a stored hash whose cost scrypt rejects, and the next check still answers', async () => {
    setLightPasswordHashing(false);
    const good = await hashPassword('kept');
    const [, , r, p, salt, hash] = good.split('$');
    // Above the light cost, so it goes to a worker, but no power of two.
    const broken = ['scrypt', 40000, r, p, salt, hash].join('$');
    await expect(verifyPassword('kept', broken)).rejects.toThrow();
    expect(await verifyPassword('kept', good)).toBe(true);
  });
});
