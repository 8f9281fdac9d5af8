// The CASS score sheet as a page for the printer.
import { escapeHtml, printHtmlInHiddenFrame, type PrintFrameDeps } from '../printing';
import { cassSheetBaseName, cassSheetHeadings, SHEET_KEYS, type CassSheet } from './cassSheet';

const LEFT_ALIGNED: readonly string[] = [SHEET_KEYS.name, SHEET_KEYS.studentId, SHEET_KEYS.comment];

const STYLE = `
@page { size: A4 landscape; margin: 12mm; }
body { font-family: 'Segoe UI', Arial, sans-serif; color: #0f172a; font-size: 11px; margin: 0; }
h1 { font-size: 16px; margin: 0 0 4px; }
h2 { font-size: 13px; margin: 0 0 4px; }
p { color: #64748b; margin: 0 0 10px; }
table { width: 100%; border-collapse: collapse; }
th, td { border: 1px solid #cbd5e1; padding: 4px 6px; text-align: left; }
th { background: #f1f5f9; }
.c { text-align: center; white-space: nowrap; }
thead { display: table-header-group; }
tr { page-break-inside: avoid; break-inside: avoid; }
`;

export function cassSheetHtml(sheet: CassSheet): string {
  const [school, second, third] = cassSheetHeadings(sheet.info).map(escapeHtml);
  const cls = (key: string) => (LEFT_ALIGNED.includes(key) ? '' : ' class="c"');
  const head = sheet.columns.map((c) => `<th${cls(c.key)}>${escapeHtml(c.label)}</th>`).join('');
  const body = sheet.rows
    .map(
      (row) =>
        `<tr>${sheet.columns
          .map((c) => `<td${cls(c.key)}>${escapeHtml(String(row[c.key] ?? ''))}</td>`)
          .join('')}</tr>`,
    )
    .join('\n');
  return `<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>${escapeHtml(cassSheetBaseName(sheet.info))}</title>
<style>${STYLE}</style></head>
<body><h1>${school}</h1><h2>${second}</h2><p>${third}</p>
<table><thead><tr>${head}</tr></thead><tbody>
${body}
</tbody></table></body></html>`;
}

/** Time for the sheet's table to lay out before the print dialog reads it. */
export const CASS_SHEET_PRINT_DELAY_MS = 400;

export function printCassSheet(sheet: CassSheet, deps: PrintFrameDeps = {}) {
  return printHtmlInHiddenFrame(cassSheetHtml(sheet), {
    delayMs: CASS_SHEET_PRINT_DELAY_MS,
    ...deps,
  });
}
