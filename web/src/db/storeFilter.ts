// Plain filter objects of the list screens → an SQL condition with "?" placeholders. Column
// names are checked against the table's columns; values only ever travel as parameters.
import { toSnake } from './naming';

export interface SqlFilter {
  clause: string;
  params: unknown[];
}

/** Booleans compare against the stored 0/1 (the host would bind them as 'true'/'false'). */
export function sqlValue(v: unknown): unknown {
  return typeof v === 'boolean' ? (v ? 1 : 0) : v;
}

const blank = (v: unknown) => v === null || v === undefined || v === '';

function isOperatorObject(v: unknown): v is Record<string, unknown> {
  return typeof v === 'object' && v !== null && !Array.isArray(v) && !(v instanceof Date);
}

function columnName(key: string): string {
  return toSnake(key).toLowerCase();
}

class UnknownColumnError extends Error {}

/**
 * Builds the condition of a filter object. `columns`, when given, is the set of the table's
 * columns; a key naming no column fails rather than reaching the SQL text.
 */
export function buildStoreFilter(
  filter: unknown,
  columns?: ReadonlySet<string>,
  table = 'the store',
): SqlFilter | null {
  if (!isOperatorObject(filter)) return null;
  const parts: string[] = [];
  const params: unknown[] = [];
  const list = (col: string, op: string, values: unknown[]) => {
    parts.push(`${col} ${op} (${values.map(() => '?').join(', ')})`);
    params.push(...values.map(sqlValue));
  };
  for (const [key, value] of Object.entries(filter)) {
    if (blank(value)) continue;
    const col = columnName(key);
    if (!/^[a-z_][a-z0-9_]*$/.test(col) || (columns && !columns.has(col))) {
      throw new UnknownColumnError(`[DB] Unknown filter field "${key}" for ${table}`);
    }
    if (isOperatorObject(value)) {
      if (value.isNull !== undefined) {
        parts.push(value.isNull ? `${col} IS NULL` : `${col} IS NOT NULL`);
      } else if (!blank(value.eq)) {
        parts.push(`${col} = ?`);
        params.push(sqlValue(value.eq));
      } else if (!blank(value.neq)) {
        parts.push(`${col} != ?`);
        params.push(sqlValue(value.neq));
      } else if (!blank(value.isNot)) {
        // Unlike `neq`, a missing value counts as different (NULL fails `!=`).
        parts.push(`${col} IS NOT ?`);
        params.push(sqlValue(value.isNot));
      } else {
        for (const [op, sql] of [
          ['gte', '>='],
          ['lte', '<='],
          ['gt', '>'],
          ['lt', '<'],
        ] as const) {
          if (value[op] !== undefined) {
            parts.push(`${col} ${sql} ?`);
            params.push(sqlValue(value[op]));
          }
        }
        if (Array.isArray(value.in) && value.in.length) list(col, 'IN', value.in);
        if (Array.isArray(value.notIn) && value.notIn.length) list(col, 'NOT IN', value.notIn);
      }
    } else if (Array.isArray(value)) {
      if (value.length) list(col, 'IN', value);
    } else {
      parts.push(`${col} = ?`);
      params.push(sqlValue(value));
    }
  }
  return parts.length ? { clause: parts.join(' AND '), params } : null;
}
