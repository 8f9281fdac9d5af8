import { randomBytes } from 'node:crypto';
import type { Db } from '../db.js';
import { signJwt, verifyJwt, type Role, type TokenClaims } from './jwt.js';

/**
 * How `expiresIn` is written in sign-in answers: 3600, "3600", "1h", or in hours, minutes or
 * days with a blank before the unit ("1 h", "60 m", "0.5 d").
 */
export type ExpiresInForm = 'number' | 'text' | 'unit' | 'h' | 'm' | 'd';

const UNIT_SECONDS = { h: 3600, m: 60, d: 86400 } as const;

const UNITS: [string, number][] = [
  ['d', 86400],
  ['h', 3600],
  ['m', 60],
  ['s', 1],
];

export function formatExpiresIn(seconds: number, form: ExpiresInForm): number | string {
  if (form === 'number') return seconds;
  if (form === 'text') return String(seconds);
  if (form === 'h' || form === 'm' || form === 'd')
    return `${Number((seconds / UNIT_SECONDS[form]).toFixed(6))} ${form}`;
  const [unit, size] = UNITS.find(([, size]) => seconds % size === 0 && seconds >= size) ?? [
    's',
    1,
  ];
  return `${seconds / size}${unit}`;
}

export interface IssuedToken {
  token: string;
  expiresIn: number | string;
}

/** The signing secret of the data file, made on its first start; nothing is built in. */
function signingSecret(db: Db): Buffer {
  const row = db.prepare("SELECT value FROM settings WHERE key = 'signing_secret'").get() as
    | { value: Buffer }
    | undefined;
  if (row && Buffer.isBuffer(row.value) && row.value.length >= 32) return row.value;
  const secret = randomBytes(32);
  db.prepare("INSERT OR REPLACE INTO settings (key, value) VALUES ('signing_secret', ?)").run(
    secret,
  );
  return secret;
}

/**
 * Issues and checks session tokens. The signing secret and the issued tokens (with their
 * revocations) live in the server's database, so with a data file a restart keeps running
 * clients signed in and revoked tokens revoked; without one they last for the run.
 */
export class Tokens {
  private readonly secret: Buffer;
  private readonly revokedIds = new Set<string>();
  private readonly issuedBySubject = new Map<string, string[]>();
  private readonly revocationListeners = new Set<() => void>();
  lifetimeSeconds = 3600;
  form: ExpiresInForm = 'number';

  constructor(
    private readonly db: Db,
    private readonly nowMs: () => number = Date.now,
  ) {
    this.secret = signingSecret(db);
    db.prepare('DELETE FROM issued_tokens WHERE exp * 1000 <= ?').run(this.nowMs());
    const rows = db.prepare('SELECT jti, sub, revoked FROM issued_tokens').all() as {
      jti: string;
      sub: string;
      revoked: number;
    }[];
    for (const row of rows) {
      this.remember(row.sub, row.jti);
      if (row.revoked) this.revokedIds.add(row.jti);
    }
  }

  private remember(sub: string, jti: string): void {
    const issued = this.issuedBySubject.get(sub) ?? [];
    issued.push(jti);
    this.issuedBySubject.set(sub, issued);
  }

  private markRevoked(jtis: Iterable<string>): void {
    const mark = this.db.prepare('UPDATE issued_tokens SET revoked = 1 WHERE jti = ?');
    this.db.transaction(() => {
      for (const jti of jtis) {
        this.revokedIds.add(jti);
        mark.run(jti);
      }
    })();
  }

  issue(sub: string, role: Role, school: string): IssuedToken {
    const iat = Math.floor(this.nowMs() / 1000);
    const claims: TokenClaims = {
      sub,
      role,
      school,
      iat,
      exp: iat + this.lifetimeSeconds,
      jti: randomBytes(12).toString('hex'),
    };
    this.remember(sub, claims.jti);
    this.db
      .prepare('INSERT INTO issued_tokens (jti, sub, exp) VALUES (?, ?, ?)')
      .run(claims.jti, sub, claims.exp);
    return {
      token: signJwt(claims, this.secret),
      expiresIn: formatExpiresIn(this.lifetimeSeconds, this.form),
    };
  }

  /** The claims of a valid, unexpired, unrevoked token, else null. */
  check(token: string): TokenClaims | null {
    const claims = verifyJwt(token, this.secret);
    if (!claims) return null;
    if (claims.exp * 1000 <= this.nowMs()) return null;
    if (this.revokedIds.has(claims.jti)) return null;
    return claims;
  }

  /** Called after any revocation, so long-lived connections can check their token again. */
  onRevoke(listener: () => void): () => void {
    this.revocationListeners.add(listener);
    return () => this.revocationListeners.delete(listener);
  }

  private revoked(): void {
    for (const listener of [...this.revocationListeners]) listener();
  }

  revokeToken(token: string): boolean {
    const claims = verifyJwt(token, this.secret);
    if (!claims) return false;
    this.markRevoked([claims.jti]);
    this.revoked();
    return true;
  }

  /**
   * Revokes every token issued so far to the subject (tokens issued later stay valid), except
   * the one with the jti `keep`: the session that changed the password goes on.
   */
  revokeSubject(sub: string, keep?: string): void {
    const live = (this.issuedBySubject.get(sub) ?? []).filter(
      (jti) => jti !== keep && !this.revokedIds.has(jti),
    );
    if (live.length === 0) return;
    this.markRevoked(live);
    this.revoked();
  }

  revokeAll(): void {
    this.markRevoked([...this.issuedBySubject.values()].flat());
    this.revoked();
  }

  reset(): void {
    this.revokedIds.clear();
    this.issuedBySubject.clear();
    this.lifetimeSeconds = 3600;
    this.form = 'number';
  }
}
