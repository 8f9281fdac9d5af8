import { randomBytes } from 'node:crypto';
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

/**
 * Issues and checks session tokens. The signing secret is made at each start, so a restart
 * ends every session: no key is built in or stored.
 */
export class Tokens {
  private readonly secret = randomBytes(32);
  private readonly revokedIds = new Set<string>();
  private readonly issuedBySubject = new Map<string, string[]>();
  private readonly revocationListeners = new Set<() => void>();
  lifetimeSeconds = 3600;
  form: ExpiresInForm = 'number';

  constructor(private readonly nowMs: () => number = Date.now) {}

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
    const issued = this.issuedBySubject.get(sub) ?? [];
    issued.push(claims.jti);
    this.issuedBySubject.set(sub, issued);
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
    this.revokedIds.add(claims.jti);
    this.revoked();
    return true;
  }

  /** Revokes every token issued so far to the subject (tokens issued later stay valid). */
  revokeSubject(sub: string): void {
    for (const jti of this.issuedBySubject.get(sub) ?? []) this.revokedIds.add(jti);
    this.revoked();
  }

  revokeAll(): void {
    for (const jti of [...this.issuedBySubject.values()].flat()) this.revokedIds.add(jti);
    this.revoked();
  }

  reset(): void {
    this.revokedIds.clear();
    this.issuedBySubject.clear();
    this.lifetimeSeconds = 3600;
    this.form = 'number';
  }
}
