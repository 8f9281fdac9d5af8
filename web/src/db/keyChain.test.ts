import { describe, expect, it } from 'vitest';
import { stretchesDuring } from '../../test/support/passwordStretches';
import { IDLE_LOCK_MS, KeyChain } from './keyChain';
import { LOCKED_MESSAGE } from './errors';
import { FakeClock } from '../../test/fakeClock';
import { utf8 } from './crypto/bytes';
import { startKeyHeadStart, type KeyHeadStart } from './crypto/keyHeadStart';

const salt = async () => new Uint8Array(16).fill(7);

describe('key chain and idle lock', () => {
  it('locks after 900,000 ms without activity and drops the password too', async () => {
    const clock = new FakeClock();
    const logs: string[] = [];
    const keys = new KeyChain(clock, undefined, (...parts) => logs.push(parts.join(' ')));
    const seen: boolean[] = [];
    keys.onLockChange((l) => seen.push(l));
    keys.setPassword('pw');
    await keys.derive('u1', salt);
    expect(keys.isLocked()).toBe(false);
    clock.advance(IDLE_LOCK_MS - 1);
    keys.touchActivity();
    clock.advance(IDLE_LOCK_MS - 1);
    expect(keys.isLocked()).toBe(false);
    clock.advance(1);
    expect(keys.isLocked()).toBe(true);
    expect(seen).toEqual([true]);
    expect(logs).toEqual(['[DB] Idle timeout — clearing KEK from memory']);
    expect(() => keys.requireKey()).toThrow(LOCKED_MESSAGE);
    try {
      keys.requireKey();
    } catch (err) {
      expect((err as { code: string }).code).toBe('DB_LOCKED');
    }
    await expect(keys.derive('u1', salt)).rejects.toThrow('Password not set');
  });

  it('refuses an empty password and a missing user id', async () => {
    const keys = new KeyChain(new FakeClock());
    expect(() => keys.setPassword('')).toThrow('Password required');
    keys.setPassword('pw');
    await expect(keys.derive('', salt)).rejects.toThrow('UserId required');
  });

  it('keeps calling listeners after one throws, and confirms unlock only on request', async () => {
    const logs: string[] = [];
    const keys = new KeyChain(new FakeClock(), undefined, (...parts) => logs.push(parts.join(' ')));
    const seen: string[] = [];
    keys.onLockChange(() => {
      throw new Error('boom');
    });
    const off = keys.onLockChange((l) => seen.push(`b${l}`));
    keys.confirmUnlocked();
    off();
    keys.confirmUnlocked();
    expect(seen).toEqual(['bfalse']);
    expect(logs).toEqual(Array(2).fill('[DB] onLockChange listener threw: Error: boom'));
  });

  it('lets a read wait for a derivation in flight', async () => {
    const keys = new KeyChain(new FakeClock());
    keys.setPassword('pw');
    const deriving = keys.derive('u1', salt);
    expect(keys.isKeyPending()).toBe(true);
    const key = await keys.awaitKey();
    await deriving;
    expect(key).toBeTruthy();
    expect(keys.isKeyPending()).toBe(false);
  });

  it('clearSession stops the timer without telling listeners', async () => {
    const clock = new FakeClock();
    const keys = new KeyChain(clock);
    const seen: boolean[] = [];
    keys.onLockChange((l) => seen.push(l));
    keys.setPassword('pw');
    await keys.derive('u1', salt);
    keys.clearSession();
    clock.advance(IDLE_LOCK_MS * 2);
    expect(seen).toEqual([]);
    expect(keys.isLocked()).toBe(true);
    expect(keys.hasPassword()).toBe(false);
  });

  it('a shorter idle lock set while unlocked counts from the change', async () => {
    const { clock, keys } = await unlocked();
    clock.advance(IDLE_LOCK_MS - 10);
    keys.setIdleLockMs(20);
    expectLockAfter(clock, keys, 20);
  });

  it('a length set while locked applies from the next unlock', async () => {
    const { clock, keys } = await unlocked();
    keys.setIdleLockMs(20);
    expectLockAfter(clock, keys, 20);
    keys.setIdleLockMs(IDLE_LOCK_MS);
    keys.setPassword('pw');
    await keys.derive('u1', salt);
    expectLockAfter(clock, keys, IDLE_LOCK_MS);
  });

  it.each([0, -5, 1.5, Number.NaN, Number.MAX_SAFE_INTEGER + 1])(
    'refuses %s as an idle lock and keeps the one it had',
    async (ms) => {
      const { clock, keys } = await unlocked();
      expect(() => keys.setIdleLockMs(ms)).toThrow('whole number of milliseconds above 0');
      expectLockAfter(clock, keys, IDLE_LOCK_MS);
    },
  );
});

async function unlocked() {
  const clock = new FakeClock();
  const keys = new KeyChain(clock);
  keys.setPassword('pw');
  await keys.derive('u1', salt);
  return { clock, keys };
}

/** The key is held until `ms` have passed from now, and not a moment longer. */
function expectLockAfter(clock: FakeClock, keys: KeyChain, ms: number) {
  clock.advance(ms - 1);
  expect(keys.isLocked()).toBe(false);
  clock.advance(1);
  expect(keys.isLocked()).toBe(true);
}

describe('a sign-in’s head start on the key', () => {
  const bytes = (n: number) => new Uint8Array(16).fill(n);
  /** Whether two key chains hold the same key: a key one wraps, the other unwraps. */
  async function sameKey(a: KeyChain, b: KeyChain) {
    const iv = new Uint8Array(12);
    const probe = await crypto.subtle.generateKey({ name: 'AES-GCM', length: 256 }, true, [
      'encrypt',
    ]);
    const wrapped = await crypto.subtle.wrapKey('raw', probe, a.requireKey(), {
      name: 'AES-GCM',
      iv,
    });
    return crypto.subtle
      .unwrapKey('raw', wrapped, b.requireKey(), { name: 'AES-GCM', iv }, 'AES-GCM', true, [
        'encrypt',
      ])
      .then(
        () => true,
        () => false,
      );
  }
  async function chain(password: string, head?: KeyHeadStart) {
    const keys = new KeyChain(new FakeClock());
    keys.setPassword(password);
    await keys.derive('u1', salt, head);
    return keys;
  }

  it.each([
    ['the same password under the same salt: one stretch', 'pw', bytes(7), 1],
    ['another password: stretched again', 'other', bytes(7), 2],
    ['another salt: stretched again', 'pw', bytes(8), 2],
  ])('is used only for %s', async (_, headPassword, headSalt, stretches) => {
    let keys: KeyChain | null = null;
    const count = await stretchesDuring(async () => {
      const head = startKeyHeadStart(utf8(headPassword), headSalt);
      keys = await chain('pw', head);
      head.discard();
    });
    expect(count).toBe(stretches);
    // Whichever way it was made, the key is the password's under the database's salt.
    expect(await sameKey(await chain('pw'), keys!)).toBe(true);
    expect(await sameKey(await chain('other'), keys!)).toBe(false);
  });

  it('hands its stretch over once, and nothing after it is discarded', async () => {
    const head = startKeyHeadStart(utf8('pw'), bytes(7));
    expect(head.fresh).toBe(false);
    const first = head.take(utf8('pw'), bytes(7));
    expect(first).not.toBeNull();
    expect(head.take(utf8('pw'), bytes(7))).toBeNull();
    (await first!).fill(0);

    const unused = startKeyHeadStart(utf8('pw'), null);
    expect(unused.fresh).toBe(true);
    expect(unused.salt).toHaveLength(16);
    unused.discard();
    expect(unused.take(utf8('pw'), unused.salt)).toBeNull();
  });
});
