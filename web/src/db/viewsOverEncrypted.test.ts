import { describe, expect, it } from 'vitest';
import { VIEW_DEFINITIONS } from './schema/views';
import { SENSITIVE_COLUMNS, VIEWS_OVER_ENCRYPTED } from './stores';

const ALIAS_STOP = /^(ON|WHERE|LEFT|JOIN|INNER|CROSS|GROUP|ORDER|UNION)$/i;

/** Tables whose sensitive columns a view's SQL names through the table's alias. */
function sensitiveSources(sql: string): Set<string> {
  const found = new Set<string>();
  for (const [table, columns] of Object.entries(SENSITIVE_COLUMNS)) {
    const from = new RegExp(`\\b(?:FROM|JOIN)\\s+${table}\\b(?:\\s+(?:AS\\s+)?(\\w+))?`, 'gi');
    for (const m of sql.matchAll(from)) {
      const alias = m[1] && !ALIAS_STOP.test(m[1]) ? m[1] : table;
      if (columns.some((c) => new RegExp(`\\b${alias}\\.${c}\\b`).test(sql))) found.add(table);
    }
  }
  return found;
}

describe('views over encrypted tables', () => {
  it('overlay every view that shows a sensitive column, from the table it comes from', () => {
    const views = VIEW_DEFINITIONS as Record<string, string>;
    for (const [view, sql] of Object.entries(views)) {
      for (const table of sensitiveSources(sql)) {
        expect(VIEWS_OVER_ENCRYPTED[view] ?? [], view).toContain(table);
      }
    }
    expect(sensitiveSources(views.terminal_reports_with_details)).toEqual(
      new Set(['terminal_reports']),
    );
  });
});
