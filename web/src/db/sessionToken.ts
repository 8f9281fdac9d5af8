// The session token kept for offline sign-in. It is sealed like a record (additional data
// "_meta:currentToken:<v>"). Sign-in stores the token before the key exists, so a token given
// while locked waits in memory and is sealed as soon as a key is derived.
//
// A token's age is judged by the server's clock: this computer's may be hours off. A token's
// issue time is the server's time when it was issued, so the difference from this computer's
// clock on its arrival is kept with it ("serverClockOffsetMs") and added to the local clock.
import type { DbContext } from './context';
import { isoNow } from './clock';
import { clockOffset } from './clockOffset';
import { tokenTimes } from './tokenClaims';
import { isSealedText, openSealedText, sealToText } from './crypto/sealedText';
import { badKeyError, isLockedError } from './errors';

const AAD = '_meta:currentToken';
const OFFSET_KEY = 'serverClockOffsetMs';

export function createTokenStore(ctx: DbContext) {
  let pending: string | null = null;

  // Sealed and written under the exclusive lock, with the key current then (as records are).
  async function write(token: string): Promise<void> {
    await ctx.exclusive(async (sql) => {
      const sealed = await sealToText(ctx.keys.requireKey(), ctx.keys.version, AAD, token);
      await sql.execute("INSERT OR REPLACE INTO _meta (key, value) VALUES ('currentToken', ?)", [
        sealed,
      ]);
    });
  }

  async function read(): Promise<string | null> {
    if (pending !== null) return pending;
    const [row] = await ctx
      .sql()
      .select<{ value: string }>("SELECT value FROM _meta WHERE key = 'currentToken'");
    if (!row || row.value === null) return null;
    if (!isSealedText(row.value)) return row.value;
    const kek = await ctx.keys.awaitKey();
    try {
      return await openSealedText(kek, ctx.keys.version, AAD, row.value);
    } catch (err) {
      if (isLockedError(err)) throw err;
      throw badKeyError('The stored session token');
    }
  }

  async function serverOffset(): Promise<number> {
    const [row] = await ctx
      .sql()
      .select<{ value: string }>('SELECT value FROM _meta WHERE key = ?', [OFFSET_KEY]);
    const offset = Number(row?.value);
    return Number.isFinite(offset) ? offset : 0;
  }

  async function expired(token: string | null): Promise<boolean> {
    const exp = tokenTimes(token)?.exp;
    if (exp === undefined) return true;
    return exp * 1000 < ctx.clock.now() + (await serverOffset());
  }

  return {
    async setToken(token: string): Promise<void> {
      if (!token) throw new Error('Token required');
      const arrivedAt = ctx.clock.now();
      const sql = ctx.sql();
      if (ctx.keys.isLocked()) {
        pending = token;
      } else {
        await write(token);
        pending = null;
      }
      await sql.execute("INSERT OR REPLACE INTO _meta (key, value) VALUES ('lastOnlineCheck', ?)", [
        isoNow(ctx.clock),
      ]);
      // A token without an issue time tells nothing of the server's clock.
      const iat = tokenTimes(token)?.iat;
      if (iat !== undefined)
        await sql.execute('INSERT OR REPLACE INTO _meta (key, value) VALUES (?, ?)', [
          OFFSET_KEY,
          String(clockOffset(iat * 1000, arrivedAt)),
        ]);
    },

    /** Milliseconds to add to this computer's clock to get the server's, as the last token told. */
    getServerClockOffset: serverOffset,

    /** Seals a token that waited for the key; called right after a key is derived. */
    async flushPending(): Promise<void> {
      if (pending === null || ctx.keys.isLocked()) return;
      await write(pending);
      pending = null;
    },

    forgetPending(): void {
      pending = null;
    },

    getCurrentToken: read,

    async isTokenExpired(): Promise<boolean> {
      return expired(await read());
    },

    async hasExpiredToken(): Promise<boolean> {
      let token: string | null;
      try {
        token = await read();
      } catch (err) {
        const code = (err as { code?: unknown }).code;
        if (code === 'DB_BAD_KEY' || code === 'DB_LOCKED') throw err;
        return false;
      }
      return token !== null && (await expired(token));
    },
  };
}
