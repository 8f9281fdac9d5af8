// The session token kept for offline sign-in. It is sealed like a record (additional data
// "_meta:currentToken:<v>"). Sign-in stores the token before the key exists, so a token given
// while locked waits in memory and is sealed as soon as a key is derived.
import type { DbContext } from './context';
import { isoNow } from './clock';
import { isSealedText, openSealedText, sealToText } from './crypto/sealedText';
import { badKeyError, isLockedError } from './errors';

const AAD = '_meta:currentToken';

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

  function expired(token: string | null): boolean {
    if (!token) return true;
    try {
      const middle = token.split('.')[1];
      if (!middle) return true;
      const json = atob(middle.replace(/-/g, '+').replace(/_/g, '/'));
      const exp = (JSON.parse(json) as { exp?: unknown }).exp;
      return typeof exp !== 'number' || exp * 1000 < ctx.clock.now();
    } catch {
      return true;
    }
  }

  return {
    async setToken(token: string): Promise<void> {
      if (!token) throw new Error('Token required');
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
    },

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
      return token !== null && expired(token);
    },
  };
}
