// Byte helpers for the envelope format, which stores every byte string as a JSON array of
// numbers so that the file can be read back with nothing but a JSON parser.

const encoder = new TextEncoder();
const decoder = new TextDecoder('utf-8', { fatal: true });

export function utf8(text: string): Uint8Array {
  return encoder.encode(text);
}

export function fromUtf8(bytes: ArrayBuffer | Uint8Array): string {
  return decoder.decode(bytes);
}

/** Fresh random bytes, any number of them (getRandomValues fills 65,536 at most a call). */
export function randomBytes(length: number): Uint8Array {
  const bytes = new Uint8Array(length);
  for (let at = 0; at < length; at += 65_536) {
    crypto.getRandomValues(bytes.subarray(at, Math.min(length, at + 65_536)));
  }
  return bytes;
}

export function toByteList(bytes: ArrayBuffer | Uint8Array): number[] {
  return Array.from(bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes));
}

/** Each byte's decimal digits as character codes, four slots a byte, and how many there are. */
const DIGIT_CODES = new Uint8Array(256 * 4);
const DIGIT_COUNT = new Uint8Array(256);
for (let byte = 0; byte < 256; byte++) {
  const digits = String(byte);
  DIGIT_COUNT[byte] = digits.length;
  for (let k = 0; k < digits.length; k++) DIGIT_CODES[byte * 4 + k] = digits.charCodeAt(k);
}
const COMMA = 44;
const OPEN = 91;
const CLOSE = 93;
/** Grown as needed and kept: every sealed record writes its lists through it. */
let scratch = new Uint8Array(4_096);

/**
 * The JSON text of a byte list, as JSON.stringify writes it, without building the list first.
 * The characters are written into one reused buffer and decoded once: a text built by joining
 * a piece a byte leaves hundreds of short-lived pieces a record for the collector.
 */
export function byteListText(bytes: ArrayBuffer | Uint8Array): string {
  const view = bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes);
  const need = view.length * 4 + 2;
  if (scratch.length < need) scratch = new Uint8Array(need);
  let at = 0;
  scratch[at++] = OPEN;
  for (let i = 0; i < view.length; i++) {
    if (i > 0) scratch[at++] = COMMA;
    const byte = view[i];
    for (let k = 0, from = byte * 4; k < DIGIT_COUNT[byte]; k++)
      scratch[at++] = DIGIT_CODES[from + k];
  }
  scratch[at++] = CLOSE;
  return decoder.decode(scratch.subarray(0, at));
}

/** Reads a JSON byte list (text or already parsed); fails on anything that is not one. */
export function fromByteList(value: unknown, expectedLength?: number): Uint8Array {
  const list = typeof value === 'string' ? (JSON.parse(value) as unknown) : value;
  if (!Array.isArray(list) || list.some((b) => !Number.isInteger(b) || b < 0 || b > 255)) {
    throw new Error('not a byte list');
  }
  if (expectedLength !== undefined && list.length !== expectedLength) {
    throw new Error(`expected ${expectedLength} bytes, got ${list.length}`);
  }
  return Uint8Array.from(list as number[]);
}
