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

export function randomBytes(length: number): Uint8Array {
  return crypto.getRandomValues(new Uint8Array(length));
}

export function toByteList(bytes: ArrayBuffer | Uint8Array): number[] {
  return Array.from(bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes));
}

/** Each byte's decimal text, made once: a typed array's own join converts every byte anew. */
const DECIMAL = Array.from({ length: 256 }, (_, byte) => String(byte));

/** The JSON text of a byte list, as JSON.stringify writes it, without building the list first. */
export function byteListText(bytes: ArrayBuffer | Uint8Array): string {
  const view = bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes);
  if (view.length === 0) return '[]';
  let text = `[${DECIMAL[view[0]]}`;
  for (let i = 1; i < view.length; i++) text += `,${DECIMAL[view[i]]}`;
  return `${text}]`;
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
