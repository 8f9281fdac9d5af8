// Offline sign-in and unlock after the idle lock: the password alone opens the user's own
// database, for as long as the computer reached the server within the last 14 days.
import { isUndecryptable } from '../db/recordCodec';
import { isDamagedDatabaseError } from '../db/damagedFile';
import { DAMAGED_OFFLINE_TEXT } from './damagedDatabaseWords';
import { isRoleKey } from '@tvh/common/config/roles';
import { TOKEN_KEY } from './authRecord';
import { endSession } from './endSession';
import { ensureRoleDatabase } from '../db/roleDatabase';
import type { SignInStage } from './signInStages';
import type { GraphQLClient, SessionDeps } from './sessionDeps';
import { tokenTimes } from '../db/tokenClaims';
import { formatDate } from '@tvh/common/dates/formatDate';
import { utf8 } from '../db/crypto/bytes';
import { startKeyHeadStart, type KeyHeadStart } from '../db/crypto/keyHeadStart';
import { rememberedSalt } from './rememberedSalt';

export const OFFLINE_WINDOW_MS = 1_209_600_000;

export const NO_STORED_SESSION = 'No stored session. Please login online first';
export const LOCAL_DATA_UNAVAILABLE = 'Local data unavailable — please reconnect and sync';
export const INVALID_PASSWORD = 'Invalid password';
export const OFFLINE_WINDOW_TEXT =
  'Offline sign-in works for 14 days after that. Connect to the internet and sign in online; your saved work stays on this computer.';

export interface UnlockResult {
  success: boolean;
  error?: string;
  user?: Record<string, unknown>;
  authenticationFailed?: boolean;
}

class UnlockRefused extends Error {
  constructor(
    message: string,
    readonly authenticationFailed = false,
  ) {
    super(message);
  }
}

const isBadKey = (err: unknown) => (err as { code?: unknown } | null)?.code === 'DB_BAD_KEY';

/** When this computer last reached the server, in ms, or null when nothing tells. */
async function lastServerContact(
  deps: SessionDeps,
  token: string,
  serverOffsetMs: number,
): Promise<number | null> {
  const stored = await deps.db.getMeta('lastOnlineCheck').catch(() => null);
  const times = tokenTimes(token);
  const seconds = times?.iat ?? times?.exp;
  // The token's times are the server's: on this computer's clock they fall the offset earlier.
  const at = stored
    ? Date.parse(stored)
    : seconds === undefined
      ? 0
      : seconds * 1000 - serverOffsetMs;
  return Number.isFinite(at) && at > 0 ? at : null;
}

/**
 * Starts stretching the password at once, under the salt this computer kept for the role: the
 * stretch is nearly all of an unlock's time, and begun here it runs while the page draws its
 * "Logging in..." layer and reads the salt, instead of after both. Without a kept salt nothing
 * starts: a guessed salt would only spend the processor the real stretch needs.
 */
function stretchAtOnce(
  password: string,
  role: string,
  deps: SessionDeps,
): KeyHeadStart | undefined {
  const salt = rememberedSalt(deps.storages.local, role);
  if (!salt || !password) return undefined;
  return startKeyHeadStart(utf8(password), salt);
}

export async function unlockSession(
  password: string,
  userId: string,
  role: string,
  store: string,
  client: GraphQLClient | null | undefined,
  deps: SessionDeps,
  onStage: (stage: SignInStage) => void = () => undefined,
): Promise<UnlockResult> {
  const { db } = deps;
  const headStart = stretchAtOnce(password, role, deps);
  try {
    // After the idle lock the page still holds the database open: the key is all that went.
    onStage('database');
    await ensureRoleDatabase(db, isRoleKey(role) ? role : 'teacher', userId);
    db.setPassword(password);
    onStage('key');
    await db.deriveKey(userId, headStart);

    let token: string | null;
    try {
      token = await db.getCurrentToken();
    } catch (err) {
      // The stored token is sealed under the right key: one that cannot open it is wrong.
      if (isBadKey(err)) throw new UnlockRefused(INVALID_PASSWORD, true);
      throw err;
    }
    if (!token) {
      endSession(deps);
      throw new UnlockRefused(NO_STORED_SESSION);
    }

    const expired = await db.isTokenExpired();
    const serverOffsetMs = await db.getServerClockOffset();
    if (expired) {
      const contact = await lastServerContact(deps, token, serverOffsetMs);
      if (contact === null || deps.now() - contact > OFFLINE_WINDOW_MS) {
        const when =
          contact === null
            ? ''
            : `This computer last reached the server on ${formatDate(contact)}. `;
        throw new UnlockRefused(when + OFFLINE_WINDOW_TEXT);
      }
    }

    onStage('record');
    const user = await db.get(store, userId);
    if (!user) throw new UnlockRefused(LOCAL_DATA_UNAVAILABLE);
    if (isUndecryptable(user)) throw new UnlockRefused(INVALID_PASSWORD, true);

    db.confirmUnlocked();
    // An expired token stays in the database only: in session storage the server would answer
    // it with the end of the session at the first request.
    if (!expired) {
      deps.storages.session.setItem(TOKEN_KEY, token);
      if (client) {
        const exp = tokenTimes(token)?.exp;
        const left = exp === undefined ? 0 : exp * 1000 - (deps.now() + serverOffsetMs);
        const seconds = Math.max(0, left) / 1000;
        deps.refresh.start(client, role, `${seconds}s`);
      }
    }
    return { success: true, user: user as Record<string, unknown> };
  } catch (err) {
    // A refused unlock must not leave a key behind: nothing may be read or sealed with it.
    if (!db.isLocked()) db.clearDerivedKey();
    deps.log('[unlockSession]', err);
    return {
      success: false,
      error: isDamagedDatabaseError(err)
        ? DAMAGED_OFFLINE_TEXT
        : err instanceof Error
          ? err.message
          : String(err),
      authenticationFailed: err instanceof UnlockRefused && err.authenticationFailed,
    };
  } finally {
    headStart?.discard();
  }
}
