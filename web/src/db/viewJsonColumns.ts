// Which columns of each read view hold JSON text, read from the views' own SQL so the list can
// never drift from it: columns the view builds with the JSON functions, and columns it copies
// from a JSON column of a table it reads.
import { VIEW_DEFINITIONS } from './schema/views';
import { TABLE_JSON_COLUMNS } from './stores';

const BUILDS_JSON =
  /\bjson_(object|array|group_array|group_object|patch|set|insert|replace|remove)\s*\(/i;
const COPY = /^(?:iif\s*\(\s*json_valid\s*\(\s*)?(?:([a-z_][a-z0-9_]*)\.)?([a-z_][a-z0-9_]*)\b/i;
const KEYWORDS = new Set(['select', 'distinct', 'all']);

/** Splits `text` at top-level occurrences of `sep` (outside parentheses and quotes). */
function splitTop(text: string, sep: RegExp): string[] {
  const parts: string[] = [];
  let depth = 0;
  let quote: string | null = null;
  let start = 0;
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (quote) {
      if (c === quote) quote = null;
      continue;
    }
    if (c === "'" || c === '"' || c === '`') quote = c;
    else if (c === '(') depth++;
    else if (c === ')') depth--;
    else if (depth === 0) {
      sep.lastIndex = i;
      const m = sep.exec(text);
      if (m && m.index === i) {
        parts.push(text.slice(start, i));
        i += m[0].length - 1;
        start = i + 1;
      }
    }
  }
  parts.push(text.slice(start));
  return parts;
}

function aliasesOf(fromPart: string): Map<string, string> {
  const aliases = new Map<string, string>();
  const re = /\b(?:FROM|JOIN)\s+([a-z_][a-z0-9_]*)(?:\s+(?:AS\s+)?([a-z_][a-z0-9_]*))?/gi;
  for (const m of fromPart.matchAll(re)) {
    const table = m[1];
    const alias =
      m[2] && !/^(ON|WHERE|LEFT|JOIN|INNER|CROSS|GROUP|ORDER|UNION|USING)$/i.test(m[2])
        ? m[2]
        : table;
    aliases.set(alias, table);
    aliases.set(table, table);
  }
  return aliases;
}

function columnName(item: string): string | null {
  const as = /\bAS\s+"?([a-z_][a-z0-9_]*)"?\s*$/i.exec(item);
  if (as) return as[1];
  const bare = /(?:^|\.)"?([a-z_][a-z0-9_]*)"?\s*$/i.exec(item.trim());
  return bare ? bare[1] : null;
}

/** The JSON columns of one view's SELECT (all branches of a UNION). */
export function jsonColumnsOfViewSql(sql: string): Set<string> {
  const out = new Set<string>();
  for (const branch of splitTop(sql, /\bUNION(\s+ALL)?\b/giy)) {
    const body = branch.trim().replace(/^SELECT\s+/i, '');
    const [list, ...rest] = splitTop(body, /\bFROM\b/giy);
    const aliases = aliasesOf(`FROM ${rest.join(' FROM ')}`);
    for (const raw of splitTop(list, /,/gy)) {
      const item = raw.trim();
      const name = columnName(item);
      if (!name || KEYWORDS.has(name.toLowerCase())) continue;
      if (BUILDS_JSON.test(item)) {
        out.add(name);
        continue;
      }
      const copy = COPY.exec(item);
      if (!copy) continue;
      const tables = copy[1] ? [aliases.get(copy[1])] : [...new Set(aliases.values())];
      if (tables.some((t) => t && TABLE_JSON_COLUMNS[t]?.includes(copy[2]))) out.add(name);
    }
  }
  return out;
}

const cache = new Map<string, ReadonlySet<string>>();

/** JSON columns of a read view; empty for a name that is not a view. */
export function viewJsonColumns(view: string): ReadonlySet<string> {
  let cols = cache.get(view);
  if (!cols) {
    const sql = (VIEW_DEFINITIONS as Record<string, string>)[view];
    cols = sql ? jsonColumnsOfViewSql(sql) : new Set();
    cache.set(view, cols);
  }
  return cols;
}
