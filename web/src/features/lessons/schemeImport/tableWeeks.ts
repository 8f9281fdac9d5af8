// A table of cells turned into weeks: its header row found (from the typed columns, or by a
// "Week" cell), then one parsed week per week number of every row below it.
import { isWeekColumnName } from './columnNames';
import { weekNumbersOf } from './weekLabels';

/** Rows of cell texts, as read from a document. */
export type Table = string[][];

/** A column's label and the cell's text, in the header's order. */
export type Strand = [label: string, text: string];

export interface ParsedWeek {
  weekNumber: number;
  strands: Strand[];
}

interface Column {
  label: string;
  index: number;
}

interface Header {
  row: number;
  week: Column;
  others: Column[];
}

export const HEADER_WITH_WEEK = 'a header row with a "Week" column';

/** How messages name the header the document was searched for. */
export const headerDescription = (columns: string[]): string =>
  columns.length ? `a header row matching: ${columns.join(', ')}` : HEADER_WITH_WEEK;

const cellOf = (row: string[], index: number) => String(row[index] ?? '').trim();

/** Appends " (2)" until the label is not yet used (compared lower-cased), and uses it. */
export function uniqueLabel(label: string, used: Set<string>): string {
  let unique = label;
  while (used.has(unique.toLowerCase())) unique = `${unique} (2)`;
  used.add(unique.toLowerCase());
  return unique;
}

function typedHeader(table: Table, columns: string[]): Header {
  const wanted = columns.map((c) => c.toLowerCase());
  for (let row = 0; row < table.length; row++) {
    const cells = table[row].map((_, i) => cellOf(table[row], i).toLowerCase());
    const indexes = wanted.map((label) => cells.indexOf(label));
    if (indexes.some((i) => i < 0)) continue;
    const [week, ...others] = columns.map((label, i) => ({ label, index: indexes[i] }));
    return { row, week, others };
  }
  throw new Error(`Could not find a header row containing all of: ${columns.join(', ')}`);
}

function foundHeader(table: Table): Header {
  for (let row = 0; row < table.length; row++) {
    const cells = table[row].map((_, i) => cellOf(table[row], i));
    const weekIndex = cells.findIndex(isWeekColumnName);
    if (weekIndex < 0 || cells.filter(Boolean).length < 2) continue;
    const used = new Set(['week']);
    const others: Column[] = [];
    cells.forEach((text, index) => {
      if (index !== weekIndex && text) others.push({ label: uniqueLabel(text, used), index });
    });
    return { row, week: { label: 'Week', index: weekIndex }, others };
  }
  throw new Error('Could not find a header row with a "Week" column.');
}

/** The table's weeks; throws when it has no header row to read them by. */
export function tableToWeeks(table: Table, columns: string[] = []): ParsedWeek[] {
  const header = columns.length ? typedHeader(table, columns) : foundHeader(table);
  const weeks: ParsedWeek[] = [];
  for (const row of table.slice(header.row + 1)) {
    const numbers = weekNumbersOf(cellOf(row, header.week.index));
    if (!numbers.length) continue;
    const strands = header.others.map(({ label, index }): Strand => [label, cellOf(row, index)]);
    for (const weekNumber of numbers)
      weeks.push({ weekNumber, strands: strands.map(([l, t]): Strand => [l, t]) });
  }
  return weeks;
}
