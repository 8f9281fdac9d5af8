import { randomBytes, scrypt, timingSafeEqual } from 'node:crypto';
import { deriveOnWorker } from './passwordPool.js';

// scrypt parameters: N=2^15 makes each guess cost ~32 MiB and tens of milliseconds.
const FULL_N = 32768;
// For a server that only ever holds test fixtures: a test run signs in and seeds accounts
// thousands of times, and at full cost the hashing was most of the server's processor time.
// A hash records its own parameters, so either kind is checked by the same code.
const LIGHT_N = 1024;
let N = FULL_N;
const R = 8;
const P = 1;
const KEY_LENGTH = 32;
const MAX_MEM = 64 * 1024 * 1024;

/** Hashes made from now on cost little: for servers that hold nothing but test fixtures. */
export function setLightPasswordHashing(light: boolean): void {
  N = light ? LIGHT_N : FULL_N;
}

interface Cost {
  N: number;
  r: number;
  p: number;
}

/**
 * A full-cost key is derived on the password workers, so many sign-ins at once use every core.
 * A light one (test fixtures) costs less than the trip to a worker, and stays here.
 */
function derive(password: string, salt: Buffer, keyLength: number, cost: Cost): Promise<Buffer> {
  if (cost.N > LIGHT_N)
    return deriveOnWorker({ password, salt, keyLength, ...cost, maxmem: MAX_MEM });
  return new Promise((resolve, reject) => {
    scrypt(password, salt, keyLength, { ...cost, maxmem: MAX_MEM }, (err, key) =>
      err ? reject(err) : resolve(key),
    );
  });
}

/** Stored form: "scrypt$N$r$p$salt$hash" (salt and hash in base64). */
export async function hashPassword(password: string): Promise<string> {
  const salt = randomBytes(16);
  const key = await derive(password, salt, KEY_LENGTH, { N, r: R, p: P });
  return ['scrypt', N, R, P, salt.toString('base64'), key.toString('base64')].join('$');
}

export async function verifyPassword(password: string, stored: string): Promise<boolean> {
  const parts = stored.split('$');
  if (parts.length !== 6 || parts[0] !== 'scrypt') return false;
  const salt = Buffer.from(parts[4], 'base64');
  const expected = Buffer.from(parts[5], 'base64');
  const cost = { N: Number(parts[1]), r: Number(parts[2]), p: Number(parts[3]) };
  const key = await derive(password, salt, expected.length, cost);
  return key.length === expected.length && timingSafeEqual(key, expected);
}
