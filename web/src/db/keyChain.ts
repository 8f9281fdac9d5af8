// The in-memory key state: password, user id, key-encryption key (KEK), key version and the idle
// lock. Nothing here is ever written to the database; the salt and version live in `_meta`.
//
// The idle lock measures the user's absence. Only what the user does starts it again: their
// input in the window (`touchActivity`), a sign-in or unlock (`derive`) and a password change
// (`install`). Database operations do not: the sync engine's passes and the pages' background
// refreshes read and write around the clock, and counting them would keep an unattended computer
// unlocked for ever. What the user's own clicks and keys set off follows the input that already
// counted.
import { systemClock, type Clock } from './clock';
import { lockedError } from './errors';
import { kekFromStretched, stretchPassword } from './crypto/kek';
import type { KeyHeadStart } from './crypto/keyHeadStart';
import { utf8 } from './crypto/bytes';
import { IDLE_LOCK_MS } from './idleLock';

export { IDLE_LOCK_MS };

export type LockListener = (locked: boolean) => void;

export class KeyChain {
  private password: Uint8Array | null = null;
  private kek: CryptoKey | null = null;
  /** The key last shown to open a stored envelope of this database. */
  private proven: CryptoKey | null = null;
  private pending: Promise<unknown> | null = null;
  private timer: unknown = null;
  private idleLockMs = IDLE_LOCK_MS;
  private readonly listeners: LockListener[] = [];
  userId: string | null = null;
  private ownVersion = 1;

  /**
   * `versionStore` holds the key version of the open database (`_meta` `kek_version`, 1 when
   * absent), which the service reads at open and resets when the database is wiped.
   */
  constructor(
    private readonly clock: Clock = systemClock,
    private readonly versionStore?: { get(): number; set(version: number): void },
    private readonly log: (...parts: unknown[]) => void = (...parts) =>
      globalThis.console.warn(...parts),
    /** Told whenever the key is replaced or dropped. */
    private readonly onKeyChange: () => void = () => {},
  ) {}

  private setKek(kek: CryptoKey | null): void {
    if (kek === this.kek) return;
    this.kek = kek;
    // No reference to a key outlives it.
    if (this.proven !== kek) this.proven = null;
    this.onKeyChange();
  }

  get version(): number {
    return this.versionStore ? this.versionStore.get() : this.ownVersion;
  }

  set version(v: number) {
    if (this.versionStore) this.versionStore.set(v);
    else this.ownVersion = v;
  }

  setPassword(password: string | Uint8Array): void {
    const bytes = typeof password === 'string' ? utf8(password) : Uint8Array.from(password);
    if (!bytes.length) throw new Error('Password required');
    this.password?.fill(0);
    this.password = bytes;
  }

  hasPassword(): boolean {
    return this.password !== null;
  }

  /**
   * Derives the KEK for `userId` with the current version; `salt` is read or created by the
   * caller, and a sign-in's `headStart` saves the stretch when it ran under that salt. A failure
   * leaves the previous key state as it was.
   */
  async derive(
    userId: string,
    loadSalt: () => Promise<Uint8Array>,
    headStart?: KeyHeadStart,
  ): Promise<true> {
    if (!this.password) throw new Error('Password not set');
    if (!userId) throw new Error('UserId required');
    this.userId = userId;
    const password = this.password;
    const run = (async () => {
      const salt = await loadSalt();
      // A stretch begun early counts only for this password under this database's salt.
      const stretched =
        (await headStart?.take(password, salt)) ?? (await stretchPassword(password, salt));
      return kekFromStretched(stretched, userId, salt, this.version);
    })();
    const marker = run.catch(() => undefined);
    this.pending = marker;
    try {
      this.setKek(await run);
      this.rearm();
      return true;
    } finally {
      if (this.pending === marker) this.pending = null;
    }
  }

  /** Installs a key derived elsewhere (rotation) together with its password and user. */
  install(kek: CryptoKey, version: number, password: Uint8Array, userId: string): void {
    this.setKek(kek);
    this.proven = kek;
    this.version = version;
    this.password?.fill(0);
    this.password = password;
    this.userId = userId;
    this.rearm();
  }

  isKeyPending(): boolean {
    return this.pending !== null;
  }

  isLocked(): boolean {
    return this.kek === null;
  }

  /**
   * The KEK for an operation that must not wait: fails with the lock error when none is held.
   * Using the key is no activity: the sync engine and the pages' own refreshes use it all the
   * time, and an unattended computer must still lock.
   */
  requireKey(): CryptoKey {
    if (!this.kek) throw lockedError();
    return this.kek;
  }

  /** The KEK for decrypting one row: waits for a derivation in flight first. */
  async awaitKey(): Promise<CryptoKey> {
    if (this.pending) await this.pending;
    return this.requireKey();
  }

  /** The KEK or null. */
  peekKey(): CryptoKey | null {
    return this.kek;
  }

  /** Whether the key held has opened a stored envelope (or wrapped every one, after rotation). */
  isProven(): boolean {
    return this.kek !== null && this.proven === this.kek;
  }

  /** Notes that `kek` opened a stored envelope (nothing, when it is no longer the key held). */
  markProven(kek: CryptoKey): void {
    if (kek === this.kek) this.proven = kek;
  }

  async waitForPending(): Promise<void> {
    if (this.pending) await this.pending;
  }

  passwordBytes(): Uint8Array | null {
    return this.password;
  }

  /** The user is at the computer (their input in the window): the idle lock starts again. */
  touchActivity(): void {
    if (this.kek) this.rearm();
  }

  /**
   * Changes how long the key is kept without activity. Only the automation build reaches this
   * (a test waits for the real lock without waiting the build's full length); a key held starts
   * its wait again under the new length.
   */
  setIdleLockMs(ms: number): void {
    if (!Number.isSafeInteger(ms) || ms < 1)
      throw new Error(`The idle lock must be a whole number of milliseconds above 0, not ${ms}`);
    this.idleLockMs = ms;
    if (this.kek) this.rearm();
  }

  clearDerivedKey(): void {
    this.setKek(null);
  }

  clearSession(): void {
    this.stopTimer();
    this.setKek(null);
    this.pending = null;
    this.userId = null;
    this.password?.fill(0);
    this.password = null;
  }

  onLockChange(listener: LockListener): () => void {
    this.listeners.push(listener);
    return () => {
      const i = this.listeners.indexOf(listener);
      if (i >= 0) this.listeners.splice(i, 1);
    };
  }

  confirmUnlocked(): void {
    this.notify(false);
  }

  rearm(): void {
    this.stopTimer();
    this.timer = this.clock.setTimeout(() => this.idleTimeout(), this.idleLockMs);
  }

  private stopTimer(): void {
    if (this.timer !== null) this.clock.clearTimeout(this.timer);
    this.timer = null;
  }

  private idleTimeout(): void {
    this.timer = null;
    this.log('[DB] Idle timeout — clearing KEK from memory');
    // The password goes too: unlocking after an idle lock needs it typed again.
    this.setKek(null);
    this.password?.fill(0);
    this.password = null;
    this.notify(true);
  }

  private notify(locked: boolean): void {
    for (const listener of [...this.listeners]) {
      try {
        listener(locked);
      } catch (err) {
        this.log('[DB] onLockChange listener threw:', err);
      }
    }
  }
}
