import { createHmac } from 'node:crypto';

// The code a classroom screen shows: the screen computes it from its key and the clock, and the
// server checks what a teacher's phone read against the same computation. Written apart from
// the screen's own code so that each checks the other.

export const CODE_STEP_SECONDS = 30;
const CODE_SPACE = 36 ** 6;

export function codeStep(unixMs: number): number {
  return Math.floor(unixMs / 1000 / CODE_STEP_SECONDS);
}

/** Six characters of 0-9 and A-Z from the first four bytes of a MAC. */
export function codeFromMac(mac: Uint8Array): string {
  const head = Buffer.from(mac.subarray(0, 4)).readUInt32BE(0);
  return (head % CODE_SPACE).toString(36).toUpperCase().padStart(6, '0');
}

export function classroomCode(key: string, step: number): string {
  return codeFromMac(createHmac('sha256', Buffer.from(key, 'utf8')).update(String(step)).digest());
}

/** A code read a moment ago still counts: the current step's and the one before it. */
export function codeMatches(key: string, code: string, unixMs: number): boolean {
  const step = codeStep(unixMs);
  const wanted = code.trim().toUpperCase();
  return [step, step - 1].some((s) => classroomCode(key, s) === wanted);
}
