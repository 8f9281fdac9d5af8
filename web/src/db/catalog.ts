import { quoteIdentifier } from './connection';
import type { DbContext } from './context';

interface CatalogEntry {
  readonly type: string;
  readonly sql: string;
}

const WORD = /[A-Za-z_][A-Za-z0-9_]*/g;

export function catalogOperations(ctx: DbContext) {
  // Taken once per page: the schema does not change while the page lives, and a list built on a
  // view asks this on every sync of a store.
  let catalogue: Map<string, CatalogEntry> | null = null;
  const baseTables = new Map<string, ReadonlySet<string>>();

  async function readCatalogue(): Promise<Map<string, CatalogEntry>> {
    if (!catalogue) {
      const rows = await ctx.sql().select<{
        name: string;
        type: string;
        sql: string | null;
      }>("SELECT name, type, sql FROM sqlite_master WHERE type IN ('table', 'view');");
      catalogue = new Map(rows.map((r) => [r.name, { type: r.type, sql: r.sql ?? '' }]));
    }
    return catalogue;
  }

  function walk(start: string, objects: Map<string, CatalogEntry>): Set<string> {
    const tables = new Set<string>();
    const seen = new Set<string>([start]);
    const pending = [start];
    while (pending.length > 0) {
      const name = pending.pop() as string;
      const entry = objects.get(name);
      if (!entry) continue;
      if (entry.type === 'table') {
        tables.add(name);
        continue;
      }
      for (const word of entry.sql.match(WORD) ?? []) {
        if (!seen.has(word) && objects.has(word)) {
          seen.add(word);
          pending.push(word);
        }
      }
    }
    return tables;
  }

  return {
    tableNameOf(store: string): string {
      return ctx.stores.tableNameOf(store);
    },

    /** The base tables a store's table or view reads, through any depth of views. */
    async baseTablesOf(store: string): Promise<Set<string>> {
      const name = ctx.stores.tableNameOf(store);
      ctx.sql();
      let tables = baseTables.get(name);
      if (!tables) {
        tables = walk(name, await readCatalogue());
        baseTables.set(name, tables);
      }
      return new Set(tables);
    },

    /** Rows of the store not marked deleted; views without the mark count every row. */
    async countLocal(store: string): Promise<number | null> {
      const db = ctx.sql();
      const object = quoteIdentifier(ctx.stores.objectOf(store));
      for (const query of [
        `SELECT COUNT(*) AS n FROM ${object} WHERE COALESCE(_deleted, 0) = 0;`,
        `SELECT COUNT(*) AS n FROM ${object};`,
      ]) {
        try {
          const rows = await db.select<{ n: number }>(query);
          return Number(rows[0]?.n ?? 0);
        } catch {
          // The next form is tried; when none works the count is unknown.
        }
      }
      return null;
    },
  };
}
