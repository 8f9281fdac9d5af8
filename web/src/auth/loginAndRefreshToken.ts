// Completes an online sign-in once the login mutation has answered: opens the user's own
// database, derives its key from the password, keeps the user's own record and the session.
import { STORE_OPERATIONS_BY_ROLE } from '@tvh/common/stores/storeOperations';
import type { KeyHeadStart } from '../db/crypto/keyHeadStart';
import { isDamagedDatabaseError, type DamagedDatabaseError } from '../db/damagedFile';
import { isUndecryptable } from '../db/recordCodec';
import { TOKEN_KEY, writeAuth, type AuthRecord } from './authRecord';
import { mergeOwnRecord } from './deepMerge';
import { openRoleDatabase } from '../db/roleDatabase';
import { rememberSalt } from './rememberedSalt';
import { roleAccount } from './roleAccounts';
import type { GraphQLClient, SessionDeps } from './sessionDeps';
import type { SignInStage } from './signInStages';

export interface OnlineSignIn {
  role: string;
  password: string;
  /** The login mutation's `data`. */
  data: unknown;
  client?: GraphQLClient | null;
  /** Told as each stage begins, so the page can say what a slow sign-in is doing. */
  onStage?: (stage: SignInStage) => void;
  /** The password's stretch, begun while the login request was out. */
  headStart?: KeyHeadStart;
}

export interface SignInResult {
  success: boolean;
  error?: string;
  user?: Record<string, unknown>;
  /** The user's database file is damaged: the page offers the ways out. */
  damaged?: DamagedDatabaseError;
  /** The server's time minus this computer's, judged from the new token; 0 when they agree. */
  serverClockOffsetMs?: number;
}

type Plain = Record<string, unknown>;
const objectOr = (v: unknown): Plain | null =>
  v && typeof v === 'object' && !Array.isArray(v) ? (v as Plain) : null;

export async function loginAndRefreshToken(
  { role, password, data, client, onStage = () => undefined, headStart }: OnlineSignIn,
  deps: SessionDeps,
): Promise<SignInResult> {
  try {
    const account = roleAccount(role);
    if (!account) throw new Error(`[initDB] Unknown role "${role}"`);
    const answer = objectOr(objectOr(data)?.[account.loginField]) ?? {};
    const user = objectOr(answer[account.userField]) ?? {};
    const token = typeof answer.token === 'string' ? answer.token : '';
    const id = user.id === undefined || user.id === null ? '' : String(user.id);
    if (!id) throw new Error('[initDB] Could not extract userId');
    const auth: AuthRecord = {
      id,
      name: String(user[account.nameField] ?? ''),
      type: account.role,
    };

    const { db } = deps;
    onStage('database');
    await openRoleDatabase(db, account.role, id);
    db.setPassword(password);
    await db.setToken(token);
    onStage('key');
    await db.deriveKey(id, headStart);
    // The server has just accepted this password, so its key is right even where this
    // computer's copy was sealed under an earlier one.
    db.trustKey();
    rememberSalt(deps.storages.local, account.role, await db.getMeta('salt').catch(() => null));

    onStage('record');
    const stored = await db.get(account.ownStore, id).catch(() => null);
    // The sign-in answer carries no update time: the first pull brings the server's.
    let record: Plain = { ...user, updatedAt: null };
    if (isUndecryptable(stored)) {
      // The password was changed on another computer: nothing sealed under the old key opens
      // any more. A full download from the server replaces every such row.
      await db.resetSyncCursors(STORE_OPERATIONS_BY_ROLE[account.role].map((row) => row.store));
    } else if (stored) {
      record = mergeOwnRecord(stored as Plain, user);
    }
    await db.put(account.ownStore, record, { queue: false });

    writeAuth(deps.storages.local, auth);
    deps.storages.session.setItem(TOKEN_KEY, token);
    if (client) deps.refresh.start(client, account.role, answer.expiresIn);
    return {
      success: true,
      user: record,
      serverClockOffsetMs: await db.getServerClockOffset().catch(() => 0),
    };
  } catch (err) {
    deps.log('[loginAndRefreshToken]', err);
    if (isDamagedDatabaseError(err)) {
      deps.log('[loginAndRefreshToken] the quick check found:', err.findings.join('; '));
      return { success: false, error: err.message, damaged: err };
    }
    return { success: false, error: err instanceof Error ? err.message : String(err) };
  }
}
