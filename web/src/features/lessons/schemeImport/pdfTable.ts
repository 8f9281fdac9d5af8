// A PDF has no tables, only text placed on pages: the week table is rebuilt from where each
// piece of text sits. Lines are gathered by height on the page, a line naming the columns starts
// a table, the column edges are cut in the emptiest gap between two headers, and each line with
// a week number starts a row that the lines around it fill.
import { isWeekColumnName } from './columnNames';
import { uniqueLabel, type Table } from './tableWeeks';
import { pdfWeekLabel } from './weekLabels';

export interface PdfItem {
  str: string;
  x: number;
  y: number;
  w: number;
  h: number;
}

interface PdfLine {
  page: number;
  y: number;
  h: number;
  items: PdfItem[];
}

interface HeaderCell {
  label: string;
  x: number;
  end: number;
}

interface RawItem {
  str?: unknown;
  transform?: unknown;
  width?: unknown;
  height?: unknown;
}

const finite = (v: unknown): number | null => (typeof v === 'number' && isFinite(v) ? v : null);
const collapse = (text: string) => text.replace(/\s+/g, ' ').trim();

/** A page's text item in the rebuild's terms; null for blank text. */
export function pdfItemOf(raw: unknown): PdfItem | null {
  const item = (raw ?? {}) as RawItem;
  if (typeof item.str !== 'string' || !item.str.trim()) return null;
  const t = Array.isArray(item.transform) ? item.transform : [];
  const height = finite(item.height);
  const scale = finite(t[3]);
  return {
    str: item.str,
    x: finite(t[4]) ?? 0,
    y: finite(t[5]) ?? 0,
    w: finite(item.width) ?? 0,
    h: height ? height : scale ? Math.abs(scale) : 10,
  };
}

function linesOfPage(items: PdfItem[], page: number): PdfLine[] {
  const lines: PdfLine[] = [];
  for (const item of items) {
    const near = Math.max(2, 0.4 * item.h);
    const line = lines.find((l) => Math.abs(l.y - item.y) <= near);
    if (line) line.items.push(item);
    else lines.push({ page, y: item.y, h: item.h, items: [item] });
  }
  for (const line of lines) line.items.sort((a, b) => a.x - b.x);
  return lines.sort((a, b) => b.y - a.y);
}

function cellsOf(line: PdfLine): HeaderCell[] {
  const cells: HeaderCell[] = [];
  for (const item of line.items) {
    const last = cells[cells.length - 1];
    const gap = last ? item.x - last.end : Infinity;
    if (last && gap <= 1.2 * item.h) {
      last.label += (gap > 0.15 * item.h ? ' ' : '') + item.str;
      last.end = item.x + item.w;
    } else cells.push({ label: item.str, x: item.x, end: item.x + item.w });
  }
  return cells.map((c) => ({ ...c, label: collapse(c.label) }));
}

function headerOf(line: PdfLine, columns: string[]): HeaderCell[] | null {
  const cells = cellsOf(line);
  if (columns.length) {
    const taken = new Set<HeaderCell>();
    const header: HeaderCell[] = [];
    for (const label of columns) {
      const wanted = label.trim().toLowerCase();
      const cell = cells.find(
        (c) =>
          !taken.has(c) &&
          (c.label.toLowerCase() === wanted || (wanted === 'week' && isWeekColumnName(c.label))),
      );
      if (!cell) return null;
      taken.add(cell);
      header.push({ label, x: cell.x, end: cell.end });
    }
    return header;
  }
  if (cells.length < 2 || !cells.some((c) => isWeekColumnName(c.label))) return null;
  const used = new Set<string>();
  return cells.map((c) => ({
    ...c,
    label: uniqueLabel(isWeekColumnName(c.label) ? 'Week' : c.label, used),
  }));
}

/** Where the boundary between two neighbouring columns falls. */
export function cutBetween(left: HeaderCell, right: HeaderCell, items: PdfItem[]): number {
  const a = Math.floor((left.x + left.end) / 2);
  const b = Math.ceil((right.x + right.end) / 2);
  if (b <= a) return (left.end + right.x) / 2;
  const counts = new Array<number>(b - a + 1).fill(0);
  for (const item of items) {
    const from = Math.max(a, Math.floor(item.x));
    const to = Math.min(b, Math.ceil(item.x + item.w));
    for (let p = from; p <= to; p++) counts[p - a] += 1;
  }
  const lowest = Math.min(...counts);
  let best = { start: 0, length: counts.length, starting: -1 };
  for (let i = 0; i < counts.length; ) {
    if (counts[i] !== lowest) {
      i += 1;
      continue;
    }
    let j = i;
    while (j < counts.length && counts[j] === lowest) j += 1;
    const after = a + j;
    const starting = items.filter((item) => Math.abs(item.x - after) <= 1.5).length;
    const length = j - i;
    if (starting > best.starting || (starting === best.starting && length > best.length))
      best = { start: i, length, starting };
    i = j;
  }
  return a + best.start + best.length / 2;
}

interface RawTable {
  header: HeaderCell[];
  lines: PdfLine[];
}

const belongsWith = (line: PdfLine, anchor: PdfLine) =>
  line.page === anchor.page && line.y > anchor.y && line.y - anchor.y <= 0.8 * anchor.h;

/** The table's header row and one row per week line; null when it has no weeks. */
function rebuild({ header, lines }: RawTable): Table | null {
  const columns = [...header].sort((p, q) => p.x - q.x);
  const weekColumn = columns.findIndex((c) => c.label.toLowerCase() === 'week');
  if (weekColumn < 0) return null;
  const items = lines.flatMap((l) => l.items);
  const cuts = columns.slice(1).map((right, i) => cutBetween(columns[i], right, items));
  const columnOf = (item: PdfItem) => {
    let n = 0;
    while (n < cuts.length && cuts[n] <= item.x + 1) n += 1;
    return n;
  };
  const labels = lines.map((line) =>
    pdfWeekLabel(
      line.items
        .filter((item) => columnOf(item) === weekColumn)
        .map((item) => item.str)
        .join(' ')
        .trim(),
    ),
  );
  const anchors = labels.flatMap((label, i) => (label === null ? [] : [i]));
  if (!anchors.length) return null;

  let end = anchors[anchors.length - 1] + 1;
  const lastAnchor = lines[end - 1];
  while (
    end < lines.length &&
    lines[end].page === lastAnchor.page &&
    lines[end - 1].y - lines[end].y <= 3 * lines[end].h
  )
    end += 1;

  const first = lines[anchors[0]];
  const textAbove = lines
    .slice(0, anchors[0])
    .some(
      (line) =>
        line.page === first.page &&
        !belongsWith(line, first) &&
        line.items.some((item) => columnOf(item) !== weekColumn),
    );

  const rowOf = (index: number): number | null => {
    const line = lines[index];
    if (textAbove) {
      let nearest: number | null = null;
      anchors.forEach((a, row) => {
        if (lines[a].page !== line.page) return;
        if (
          nearest === null ||
          Math.abs(lines[a].y - line.y) < Math.abs(lines[anchors[nearest]].y - line.y)
        )
          nearest = row;
      });
      if (nearest !== null) return nearest;
      const before = anchors.filter((a) => a <= index).length;
      return Math.max(0, before - 1);
    }
    let chosen: number | null = null;
    anchors.forEach((a, row) => {
      if (a <= index || belongsWith(line, lines[a])) chosen = row;
    });
    return chosen;
  };

  const cells = anchors.map(() => columns.map(() => [] as string[]));
  for (let i = 0; i < end; i++) {
    const row = rowOf(i);
    if (row === null) continue;
    for (const item of lines[i].items) {
      const column = columnOf(item);
      if (column !== weekColumn) cells[row][column].push(item.str.trim());
    }
  }
  const rows = anchors.map((a, row) =>
    columns.map((_, column) =>
      column === weekColumn ? (labels[a] as string) : collapse(cells[row][column].join(' ')),
    ),
  );
  return [columns.map((c) => c.label), ...rows];
}

const weekIndexOf = (table: Table) => table[0].findIndex((l) => l.toLowerCase() === 'week');
const firstWeekOf = (table: Table) => Number(table[1][weekIndexOf(table)].split('-')[0]);
const lastWeekOf = (table: Table) =>
  Number(table[table.length - 1][weekIndexOf(table)].split('-').pop());

/** The week tables of a PDF's pages, each page given as its text items in delivered order. */
export function pdfTables(pages: PdfItem[][], columns: string[] = []): Table[] {
  const lines = pages.flatMap((items, page) => linesOfPage(items, page));
  const raw: RawTable[] = [];
  for (const line of lines) {
    const header = headerOf(line, columns);
    if (header) raw.push({ header, lines: [] });
    else raw[raw.length - 1]?.lines.push(line);
  }
  const kept: Table[] = [];
  for (const table of raw.map(rebuild)) {
    if (!table || table.length < 2) continue;
    const last = kept[kept.length - 1];
    const same = (t: Table) => t[0].join('|').toLowerCase();
    if (last && same(last) === same(table) && firstWeekOf(table) > lastWeekOf(last))
      last.push(...table.slice(1));
    else kept.push(table);
  }
  return kept;
}
