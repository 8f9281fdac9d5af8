import { errorText, invoke, type InvokeArgs } from '../platform/host';

// The host rejects with a plain text; the service's callers get an Error carrying it.
async function invokeHost<T>(command: string, args: InvokeArgs): Promise<T> {
  try {
    return await invoke<T>(command, args);
  } catch (error) {
    throw new Error(errorText(error));
  }
}

export type Row = Record<string, unknown>;

export interface ExecuteResult {
  rowsAffected: number;
  lastInsertId: number;
}

/** One statement of a batch, with its own bound values. */
export interface BatchStatement {
  readonly query: string;
  readonly values?: readonly unknown[];
}

/** What became of one statement of a batch: its counts, or SQLite's error text. */
export type BatchOutcome = ExecuteResult | { readonly error: string };

/**
 * How a batch meets a failing statement. `tolerant`: the failure is reported in its place, the
 * rest still run and the transaction commits (an idempotent schema script expects failures on a
 * file that already has what a statement makes). `allOrNothing`: the first failure rolls the
 * whole batch back and the call fails with it.
 */
export type BatchMode = 'tolerant' | 'allOrNothing';

export function batchError(outcome: BatchOutcome): string | null {
  return 'error' in outcome ? outcome.error : null;
}

/** An open database, reached through the host's SQL plugin. */
export interface SqlHandle {
  /** The connection string every later call passes as `db`. */
  readonly path: string;
  /** Values travel to the host as JSON and are bound as parameters, never spliced into SQL. */
  execute(query: string, values?: readonly unknown[]): Promise<ExecuteResult>;
  select<T = Row>(query: string, values?: readonly unknown[]): Promise<T[]>;
  /** Runs the statements in one transaction, in one call, answering one outcome each. */
  executeBatch(statements: readonly BatchStatement[], mode?: BatchMode): Promise<BatchOutcome[]>;
  /** Closes through the host; without a name the host closes the open database. */
  close(dbName?: string): Promise<void>;
}

/** What statements need of a handle: inside a transaction, the raw connection. */
export type Sql = Pick<SqlHandle, 'execute' | 'select' | 'executeBatch'>;

export type DatabaseLoader = (connection: string) => Promise<SqlHandle>;

/** Moves a database's file aside (closing it first) under a name no connection reaches; answers its path. */
export function setAsideDatabase(connection: string): Promise<string> {
  return invokeHost<string>('plugin:sql|set_aside', { db: connection });
}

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
    select<T = Row>(query: string, values: readonly unknown[] = []) {
      return invokeHost<T[]>('plugin:sql|select', { db: path, query, values });
    },
    executeBatch(statements, mode = 'tolerant') {
      return invokeHost<BatchOutcome[]>('plugin:sql|execute_batch', {
        db: path,
        statements: statements.map(({ query, values }) => ({ query, values: values ?? [] })),
        mode,
      });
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
