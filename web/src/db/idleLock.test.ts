import { readFileSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import { DEFAULT_IDLE_LOCK_MS, IDLE_LOCK_MS, idleLockMsFrom } from './idleLock';

// The value a school's build gets when it names none: the native build's default.
function nativeDefault(): number {
  const cmake = readFileSync(
    new URL('../../../native/cmake/BuildSettings.cmake', import.meta.url),
    'utf8',
  );
  const found = /set\(TVH_IDLE_LOCK_MS\s+"(\d+)"/.exec(cmake);
  if (!found) throw new Error('BuildSettings.cmake sets no TVH_IDLE_LOCK_MS');
  return Number(found[1]);
}

describe('idle lock setting', () => {
  it('ships at 15 minutes, in the page and in the native build', () => {
    expect(DEFAULT_IDLE_LOCK_MS).toBe(900_000);
    expect(nativeDefault()).toBe(900_000);
    // Tests run without the build's value, as a build that names none.
    expect(IDLE_LOCK_MS).toBe(900_000);
  });

  it.each([
    [{}, 900_000],
    [{ VITE_IDLE_LOCK_MS: '' }, 900_000],
    [{ VITE_IDLE_LOCK_MS: '60000' }, 60_000],
    [{ VITE_IDLE_LOCK_MS: ' 5000 ' }, 5_000],
  ])('reads %j as %i ms', (env, expected) => {
    const errors: string[] = [];
    expect(idleLockMsFrom(env, (m) => errors.push(m))).toBe(expected);
    expect(errors).toEqual([]);
  });

  it.each(['0', '-5', '15m', '1.5', '99999999999999999999'])(
    'keeps the default and says why for %j',
    (value) => {
      const errors: string[] = [];
      expect(idleLockMsFrom({ VITE_IDLE_LOCK_MS: value }, (m) => errors.push(m))).toBe(900_000);
      expect(errors).toEqual([
        `[DB] The idle lock "${value}" is not a whole number of milliseconds; locking after 900000 ms instead.`,
      ]);
    },
  );
});
