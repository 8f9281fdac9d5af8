// A sign-in's head start on its key. Stretching the password is the slow half of the key and
// needs only the password and the database's salt, so it can run while the login request is out.
// The key itself is made only once the server has accepted the password, and only from a stretch
// of that very password under that very salt; anything else is thrown away.
import { randomBytes } from './bytes';
import { SALT_LENGTH, stretchPassword } from './kek';

export interface KeyHeadStart {
  /** The salt the stretch runs under. */
  readonly salt: Uint8Array;
  /**
   * Made for this sign-in rather than remembered: a database made by the sign-in may take it as
   * its salt. A remembered one belongs to another database and must not be shared.
   */
  readonly fresh: boolean;
  /**
   * The stretch, handed over once, when `password` and `salt` are the ones it ran with; null
   * otherwise. Its bytes are the taker's to zero.
   */
  take(password: Uint8Array, salt: Uint8Array): Promise<Uint8Array> | null;
  /** Zeroes what was not taken: the sign-in is over. */
  discard(): void;
}

const sameBytes = (a: Uint8Array, b: Uint8Array) =>
  a.length === b.length && a.every((byte, i) => byte === b[i]);

/** Starts stretching `password` under `remembered`, or under a fresh salt when none is given. */
export function startKeyHeadStart(
  password: Uint8Array,
  remembered: Uint8Array | null,
): KeyHeadStart {
  const salt = remembered ? Uint8Array.from(remembered) : randomBytes(SALT_LENGTH);
  const own = Uint8Array.from(password);
  let stretched: Promise<Uint8Array> | null = stretchPassword(own, salt);
  // A failed stretch is the taker's failure to report; left alone it must not be an unhandled one.
  stretched.catch(() => undefined);
  const zeroOwn = () => own.fill(0);
  return {
    salt,
    fresh: remembered === null,
    take(candidate, loaded) {
      if (!stretched || !sameBytes(candidate, own) || !sameBytes(loaded, salt)) return null;
      const handed = stretched;
      stretched = null;
      zeroOwn();
      return handed;
    },
    discard() {
      const left = stretched;
      stretched = null;
      zeroOwn();
      void left?.then(
        (bytes) => bytes.fill(0),
        () => undefined,
      );
    },
  };
}
