import { randomBytes } from 'node:crypto';

const SERVER_ID = /^[0-9a-fA-F]{24}$/;

/** A new record id: 24 hexadecimal digits, the only form clients treat as a server id. */
export function newId(): string {
  return randomBytes(12).toString('hex');
}

export function isServerId(value: unknown): value is string {
  return typeof value === 'string' && SERVER_ID.test(value);
}
