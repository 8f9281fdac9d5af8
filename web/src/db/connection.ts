import { errorText, invoke, type InvokeArgs } from '../platform/host';

// The host rejects with a plain text; the service's callers get an Error carrying it.
async function invokeHost<T>(command: string, args: InvokeArgs): Promise<T> {
  try {
    return await invoke<T>(command, args);
  } catch (error) {
    throw new Error(errorText(error));
  }
}

export type SqlValue =
  | string
  | number
  | boolean
  | null
  | readonly unknown[]
  | Record<string, unknown>;
export type Row = Record<string, unknown>;

export interface ExecuteResult {
  rowsAffected: number;
  lastInsertId: number;
}

/** An open database, reached through the host's SQL plugin. */
export interface SqlHandle {
  /** The connection string every later call passes as `db`. */
  readonly path: string;
  execute(query: string, values?: readonly SqlValue[]): Promise<ExecuteResult>;
  select<T extends Row = Row>(query: string, values?: readonly SqlValue[]): Promise<T[]>;
  /** Closes through the host; without a name the host closes the open database. */
  close(dbName?: string): Promise<void>;
}

export type DatabaseLoader = (connection: string) => Promise<SqlHandle>;

export const loadDatabase: DatabaseLoader = async (connection) => {
  const path = await invokeHost<string>('plugin:sql|load', { db: connection });
  return {
    path,
    async execute(query, values = []) {
      const [rowsAffected, lastInsertId] = await invokeHost<[number, number]>(
        'plugin:sql|execute',
        {
          db: path,
          query,
          values,
        },
      );
      return { rowsAffected, lastInsertId };
    },
    select<T extends Row = Row>(query: string, values: readonly SqlValue[] = []) {
      return invokeHost<T[]>('plugin:sql|select', { db: path, query, values });
    },
    async close(dbName) {
      await invokeHost<unknown>('plugin:sql|close', dbName === undefined ? {} : { db: dbName });
    },
  };
};

/** SQLite's primary result code, which the plugin appends to its error texts as "(code N)". */
export function sqliteCode(error: unknown): number | null {
  const match = /\(code (\d+)\)/.exec(errorMessage(error));
  return match ? Number(match[1]) : null;
}

export function errorMessage(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

/** A name from the schema catalogue or the store map, quoted for SQL text. */
export function quoteIdentifier(name: string): string {
  return `"${name.replace(/"/g, '""')}"`;
}
