import { randomInt } from 'node:crypto';
import type { Role } from './auth/jwt.js';
import { hashPassword, verifyPassword } from './auth/password.js';
import type { Db } from './db.js';

/** The store that holds each role's own record. */
export const ROLE_STORE: Record<Role, string> = {
  admin: 'schools',
  teacher: 'teachers',
  'non-teaching-staff': 'non_teaching_staff',
};

export function normaliseEmail(email: unknown): string {
  return typeof email === 'string' ? email.trim().toLowerCase() : '';
}

const JOIN_CODE_ALPHABET = 'ABCDEFGHJKLMNPQRSTUVWXYZ23456789';

export function newJoinCode(): string {
  let code = '';
  for (let i = 0; i < 6; i++) code += JOIN_CODE_ALPHABET[randomInt(JOIN_CODE_ALPHABET.length)];
  return code;
}

export function newVerificationCode(): string {
  return String(randomInt(0, 1_000_000)).padStart(6, '0');
}

/** Sign-in secrets, kept apart from the records so no selection can ever reach them. */
export class Credentials {
  constructor(private readonly db: Db) {}

  find(role: Role, email: string): { id: string; hash: string } | null {
    const row = this.db
      .prepare('SELECT id, hash FROM credentials WHERE role = ? AND email = ?')
      .get(role, normaliseEmail(email)) as { id: string; hash: string } | undefined;
    return row ?? null;
  }

  /** Whether another account of the role already signs in with this e-mail. */
  takenByOther(role: Role, email: string, id: string | null): boolean {
    const found = this.find(role, email);
    return found !== null && found.id !== id;
  }

  /** Follows a changed e-mail of an account that has a password. */
  changeEmail(id: string, email: string): void {
    this.db.prepare('UPDATE credentials SET email = ? WHERE id = ?').run(normaliseEmail(email), id);
  }

  /** The account can no longer sign in. */
  remove(id: string): void {
    this.db.prepare('DELETE FROM credentials WHERE id = ?').run(id);
  }

  exists(role: Role, email: string): boolean {
    return this.find(role, email) !== null;
  }

  async set(id: string, role: Role, email: string, password: string): Promise<void> {
    this.setHash(id, role, email, await hashPassword(password));
  }

  /** Stores a hash made beforehand, so the write can join the caller's transaction. */
  setHash(id: string, role: Role, email: string, hash: string): void {
    this.db
      .prepare(
        `INSERT INTO credentials (id, role, email, hash) VALUES (?, ?, ?, ?)
         ON CONFLICT(id) DO UPDATE SET email = excluded.email, hash = excluded.hash`,
      )
      .run(id, role, normaliseEmail(email), hash);
  }

  /** The account id when the e-mail and password match. */
  async check(role: Role, email: string, password: string): Promise<string | null> {
    const found = this.find(role, email);
    if (!found) {
      // Spend the same work on unknown e-mails so timing does not reveal which exist.
      await hashPassword(password);
      return null;
    }
    return (await verifyPassword(password, found.hash)) ? found.id : null;
  }

  saveCode(id: string, email: string, code: string): void {
    this.db
      .prepare(
        `INSERT INTO verification_codes (id, email, code, created_at) VALUES (?, ?, ?, ?)
         ON CONFLICT(id) DO UPDATE SET code = excluded.code, created_at = excluded.created_at`,
      )
      .run(id, normaliseEmail(email), code, new Date().toISOString());
  }

  codeOf(id: string): string | null {
    const row = this.db.prepare('SELECT code FROM verification_codes WHERE id = ?').get(id) as
      | { code: string }
      | undefined;
    return row?.code ?? null;
  }

  lastCodeFor(email: string): string | null {
    const row = this.db
      .prepare(
        'SELECT code FROM verification_codes WHERE email = ? ORDER BY created_at DESC LIMIT 1',
      )
      .get(normaliseEmail(email)) as { code: string } | undefined;
    return row?.code ?? null;
  }

  lastCode(): { email: string; code: string } | null {
    const row = this.db
      .prepare('SELECT email, code FROM verification_codes ORDER BY created_at DESC LIMIT 1')
      .get() as { email: string; code: string } | undefined;
    return row ?? null;
  }

  dropCode(id: string): void {
    this.db.prepare('DELETE FROM verification_codes WHERE id = ?').run(id);
  }
}
