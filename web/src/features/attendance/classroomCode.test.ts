import { createHmac } from 'node:crypto';
import { expect, test } from 'vitest';
import { classroomCode, codeFromMac, codeStep, secondsLeft } from './classroomCode';

test.each([
  [[0xff, 0xff, 0xff, 0xff], 'Z141Z3'],
  [[0x00, 0x00, 0x01, 0x00], '000074'],
  [[0x00, 0x00, 0x00, 0x2a], '000016'],
  [[0x00, 0x00, 0x00, 0x00], '000000'],
])('the MAC starting %j gives %s', (head, code) => {
  const mac = Uint8Array.from([...head, 0x12, 0x34, 0x56, 0x78]);
  expect(codeFromMac(mac)).toBe(code);
});

test('a MAC that is not a whole buffer is read from its own offset', () => {
  const bytes = Uint8Array.from([0xaa, 0x00, 0x00, 0x01, 0x00, 0xbb]);
  expect(codeFromMac(bytes.subarray(1))).toBe('000074');
});

test.each([
  ['a3f09c1d2e4b5a6978877665544332211', 0],
  ['0123456789abcdef0123456789abcdef', 56_666_666],
  ['key with spaces é', 1_234_567],
])('the code for key %s at step %d is an HMAC-SHA-256 over the decimal step', async (key, step) => {
  const mac = createHmac('sha256', Buffer.from(key, 'utf8')).update(String(step)).digest();
  const head = mac.readUInt32BE(0) % 36 ** 6;
  const expected = head.toString(36).toUpperCase().padStart(6, '0');
  expect(await classroomCode(key, step)).toBe(expected);
  expect(expected).toMatch(/^[0-9A-Z]{6}$/);
});

test.each([
  [59_000, 1, 1],
  [60_000, 2, 30],
  [89_999, 2, 1],
  [90_000, 3, 30],
  [0, 0, 30],
])('at %d ms the step is %d with %d seconds left', (ms, step, left) => {
  expect(codeStep(ms)).toBe(step);
  expect(secondsLeft(ms)).toBe(left);
});
