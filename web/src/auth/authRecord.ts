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

export function writeAuth(local: KeyValueStorage, auth: AuthRecord): void {
  local.setItem(AUTH_KEY, JSON.stringify(auth));
}
