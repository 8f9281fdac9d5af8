// Ends the session when the server says the token is no longer valid: once per page load, and
// only while a token is held (an offline sign-in holds none and must keep working).

export interface SessionExpiryCallbacks {
  /** Stops the token refresh timer of the sign-in session. */
  stopTokenRefresh(): void;
  /** Shows an alert through the application's message channel. */
  alert(header: string, message: string): void;
  /** Loads a page of the application as a full page load. */
  navigate(url: string): void;
}

export interface StorageLike {
  getItem(key: string): string | null;
  removeItem(key: string): void;
}

export interface SessionStorages {
  readonly session: StorageLike;
  readonly local: StorageLike;
}

export const SESSION_EXPIRED_HEADER = 'Session Expired';
export const SESSION_EXPIRED_MESSAGE = 'Your session has expired. Please log in again.';

export function readToken(storages: SessionStorages): string | null {
  return storages.session.getItem('token');
}

function storedRole(local: StorageLike): string | null {
  try {
    const auth = JSON.parse(local.getItem('auth') ?? 'null') as { type?: unknown } | null;
    return typeof auth?.type === 'string' && auth.type !== '' ? auth.type : null;
  } catch {
    return null;
  }
}

export class SessionExpiry {
  #expired = false;

  constructor(
    private readonly callbacks: SessionExpiryCallbacks,
    private readonly storages: SessionStorages,
  ) {}

  get expired(): boolean {
    return this.#expired;
  }

  /** Returns true when this call ended the session. */
  expire(): boolean {
    if (this.#expired || readToken(this.storages) === null) return false;
    this.#expired = true;
    this.callbacks.stopTokenRefresh();
    this.storages.session.removeItem('token');
    this.callbacks.alert(SESSION_EXPIRED_HEADER, SESSION_EXPIRED_MESSAGE);
    const role = storedRole(this.storages.local);
    // The role comes from storage: only a plain role key may become part of the path.
    const safeRole = role !== null && /^[a-z-]+$/.test(role) ? role : null;
    this.callbacks.navigate(safeRole ? `/login/${safeRole}` : '/login');
    return true;
  }
}
