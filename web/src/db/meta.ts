import type { DbContext } from './context';

function asText(value: unknown): string {
  if (typeof value === 'string') return value;
  if (typeof value === 'object') return JSON.stringify(value);
  return String(value);
}

export function metaOperations(ctx: DbContext) {
  return {
    async getMeta(key: string): Promise<string | null> {
      const rows = await ctx
        .sql()
        .select<{ value: string | null }>('SELECT value FROM _meta WHERE key = ?;', [key]);
      return rows.length > 0 ? rows[0].value : null;
    },

    /** Stores the value as text; null or undefined deletes the key. */
    async setMeta(key: string, value?: unknown): Promise<void> {
      const db = ctx.sql();
      if (value === null || value === undefined) {
        await db.execute('DELETE FROM _meta WHERE key = ?;', [key]);
      } else {
        await db.execute('INSERT OR REPLACE INTO _meta (key, value) VALUES (?, ?);', [
          key,
          asText(value),
        ]);
      }
    },

    /**
     * Every key that begins with the prefix, mapped without it. The prefix is matched exactly:
     * as a LIKE pattern its "_" would match any character and "lastSync_" would also take
     * "lastSyncedAt".
     */
    async getMetaPrefix(prefix: string): Promise<Record<string, string | null>> {
      const rows = await ctx.sql().select<{
        key: string;
        value: string | null;
      }>('SELECT key, value FROM _meta WHERE substr(key, 1, ?) = ?;', [prefix.length, prefix]);
      const result: Record<string, string | null> = {};
      for (const row of rows) result[row.key.slice(prefix.length)] = row.value;
      return result;
    },

    /** Deletes the pull cursors of the stores, so each is downloaded again in full. */
    async resetSyncCursors(stores: readonly string[] = []): Promise<void> {
      const db = ctx.sql();
      for (const store of stores) {
        await db.execute('DELETE FROM _meta WHERE key = ?;', [`lastSync_${store}`]);
      }
    },
  };
}
