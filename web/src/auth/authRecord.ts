// The signed-in user as the page remembers them across restarts (local storage `auth`), and the
// storage shapes sign-in and sign-out work on.

export interface AuthRecord {
  id: string;
  name: string;
  type: string;
}

export interface KeyValueStorage {
  getItem(key: string): string | null;
  setItem(key: string, value: string): void;
  removeItem(key: string): void;
  clear(): void;
}

export interface SessionStorages {
  /** local storage: `auth` and the page's other remembered keys */
  readonly local: KeyValueStorage;
  /** session storage: `token` */
  readonly session: KeyValueStorage;
}

export const AUTH_KEY = 'auth';
export const TOKEN_KEY = 'token';

export function browserStorages(): SessionStorages {
  return { local: globalThis.localStorage, session: globalThis.sessionStorage };
}

/**
 * The stored user, or null. Text that is not a JSON object counts as no user at all, so a
 * damaged entry sends the user to an online sign-in instead of breaking the start page.
 */
export function readAuth(local: Pick<KeyValueStorage, 'getItem'>): Partial<AuthRecord> | null {
  let parsed: unknown;
  try {
    parsed = JSON.parse(local.getItem(AUTH_KEY) ?? 'null');
  } catch {
    return null;
  }
  if (!parsed || typeof parsed !== 'object' || Array.isArray(parsed)) return null;
  const raw = parsed as Record<string, unknown>;
  const text = (v: unknown) => (typeof v === 'string' || typeof v === 'number' ? String(v) : '');
  return { id: text(raw.id), name: text(raw.name), type: text(raw.type) };
}

export function writeAuth(local: KeyValueStorage, auth: AuthRecord): void {
  local.setItem(AUTH_KEY, JSON.stringify(auth));
}
