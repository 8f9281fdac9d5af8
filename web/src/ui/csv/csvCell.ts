// The one CSV cell and record format of every file the application writes. Amounts become plain
// numbers a spreadsheet can add up, and text a spreadsheet would run as a formula is disarmed.

const NAIRA = /^-?₦\s*-?(?=[\d,]*\d)[\d,]+(\.\d+)?$/;
const THOUSANDS = /^-?\d{1,3}(,\d{3})+(\.\d+)?$/;
const NUMBER = /^-?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?$/;
const MISSING = '—';

function normalise(value: unknown): string {
  if (value === null || value === undefined) return '';
  if (typeof value === 'number') return String(value);
  const text = String(value);
  if (NAIRA.test(text)) return text.replace(/[₦,\s]/g, '');
  if (THOUSANDS.test(text)) return text.replace(/,/g, '');
  if (text === MISSING) return '';
  return text;
}

/** Text a spreadsheet would run as a formula, disarmed with a leading apostrophe. */
export function formulaSafe(text: string): string {
  return /^[=+@]/.test(text) || (text.startsWith('-') && !NUMBER.test(text)) ? `'${text}` : text;
}

/** One field: normalised, formula-safe, quoted when it holds a quote, comma or line break. */
export function csvCell(value: unknown): string {
  let text = formulaSafe(normalise(value));
  if (/[",\r\n]/.test(text)) text = `"${text.replace(/"/g, '""')}"`;
  return text;
}

/** One record: every cell by the cell rule, joined with commas. */
export function csvRow(cells: readonly unknown[]): string {
  return cells.map(csvCell).join(',');
}

/** Records are separated by CR LF, with none after the last. */
export const CSV_RECORD_SEPARATOR = '\r\n';
