// The analytics PDF: a header on every page, the headline tiles, then every section with its
// tiles, best entries, charts printed as tables and detail tables (cut short, with a line that
// says so).
import { openPdf } from '@/ui/pdf';
import { A4_PT, type PdfBuilder } from '@tvh/common/pdf/pdfBuilder';
import type {
  AnalyticsChartRecord,
  AnalyticsSection,
  AnalyticsTile,
  DetailTable,
} from '../engine/types';

export interface AnalyticsPdfInput {
  schoolName?: string | null;
  /** A data URI; left out when absent or unreadable. */
  logo?: string | null;
  filterLabel: string;
  headline: readonly AnalyticsTile[];
  sections: readonly AnalyticsSection[];
  printedAt?: Date;
}

const MARGIN = 28;
/** With the margin, 40 points free at the bottom. */
const FOOTER_SPACE = 12;
const INK = '#0f172a';
const GREY = '#64748b';
const RULE = '#cbd5e1';
const ACCENT = '#4ac098';
const TITLE = '#0d9488';
const HEAD_FILL = '#f1f5f9';
const TONE_COLOURS: Record<string, string> = { green: '#059669', amber: '#b45309', red: '#b91c1c' };
const BASE = 8.5;
export const MOST_CHART_ROWS = 12;
export const MOST_DETAIL_ROWS = 10;

/** A value as the PDF prints it: "-" for none. */
export function pdfText(value: unknown): string {
  if (value === null || value === undefined) return '-';
  const text = String(value);
  return text.trim() === '' ? '-' : text;
}

const NUMBER = new Intl.NumberFormat('en-NG', { maximumFractionDigits: 1 });

function printedDate(at: Date): string {
  return at.toLocaleDateString('en-GB', { day: 'numeric', month: 'long', year: 'numeric' });
}

function drawHeader(pdf: PdfBuilder, input: AnalyticsPdfInput, name: string) {
  const left = pdf.margin;
  const width = pdf.contentWidth;
  pdf.row(50, (top) => {
    let x = left;
    // A logo the writer cannot read is left out.
    if (input.logo && pdf.image(input.logo, left, top, 38, 38, 'contain')) x += 46;
    pdf.text(pdfText(name), x, top + 2, { size: 15, colour: INK, bold: true, width: width - x });
    const line = `School analytics - ${input.filterLabel} - printed ${printedDate(
      input.printedAt ?? new Date(),
    )}`;
    pdf.text(pdfText(line), x, top + 22, { size: BASE, colour: GREY, width: width - x });
    pdf.box(left, top + 42, width, 2, { fill: ACCENT });
  });
}

function drawTiles(pdf: PdfBuilder, tiles: readonly AnalyticsTile[]) {
  const gap = 8;
  const cardWidth = (pdf.contentWidth - gap * 3) / 4;
  for (let i = 0; i < tiles.length; i += 4) {
    const row = tiles.slice(i, i + 4);
    pdf.row(50 + gap, (top) => {
      // A short last row keeps its empty places.
      row.forEach((tile, n) => {
        const x = pdf.margin + n * (cardWidth + gap);
        pdf.box(x, top, cardWidth, 50, { stroke: RULE, lineWidth: 1, radius: 4 });
        pdf.box(x, top, cardWidth, 2, { fill: TONE_COLOURS[tile.tone ?? ''] ?? ACCENT });
        const inner = cardWidth - 12;
        pdf.text(pdfText(tile.value), x + 6, top + 8, {
          size: 11,
          colour: INK,
          bold: true,
          width: inner,
        });
        pdf.text(pdfText(tile.label), x + 6, top + 24, { size: 7.5, colour: GREY, width: inner });
        if (tile.hint)
          pdf.text(pdfText(tile.hint), x + 6, top + 36, { size: 7, colour: GREY, width: inner });
      });
    });
  }
}

interface PrintedTable {
  title: string;
  columns: { key: string; label: string; right: boolean }[];
  rows: Record<string, unknown>[];
  total: number;
}

function drawTable(pdf: PdfBuilder, table: PrintedTable) {
  const left = pdf.margin;
  const width = pdf.contentWidth;
  const colWidth = width / Math.max(1, table.columns.length);
  const cell = (value: unknown, n: number, top: number, bold = false) => {
    const right = table.columns[n].right;
    pdf.text(pdfText(value), left + n * colWidth + 3, top + 4, {
      size: 8,
      colour: INK,
      bold,
      width: colWidth - 6,
      align: right ? 'right' : 'left',
    });
  };
  const drawRow = (row: Record<string, unknown>, top: number) => {
    table.columns.forEach((c, n) => cell(row[c.key], n, top));
    pdf.line(left, top + 16, left + width, top + 16, RULE, 0.5);
  };
  const [first, ...rest] = table.rows;
  // The title is kept with the column heads and the first row: at least 48 points.
  pdf.row(first ? 48 : 32, (top) => {
    pdf.text(pdfText(table.title), left, top + 2, { size: 9, colour: INK, bold: true });
    pdf.box(left, top + 16, width, 16, { fill: HEAD_FILL });
    table.columns.forEach((c, n) => {
      if (c.label) cell(c.label, n, top + 16, true);
    });
    if (first) drawRow(first, top + 32);
  });
  for (const row of rest) pdf.row(16, (top) => drawRow(row, top));
  if (table.total > table.rows.length)
    pdf.row(14, (top) =>
      pdf.text(
        `First ${table.rows.length} of ${table.total} rows. The full list is on the Analytics page.`,
        left,
        top + 3,
        { size: 7.5, colour: GREY },
      ),
    );
  pdf.row(8, () => undefined);
}

function chartTable(chart: AnalyticsChartRecord): PrintedTable {
  const suffix = chart.percent ? '%' : '';
  const rows = chart.labels.slice(0, MOST_CHART_ROWS).map((label, i) => {
    const row: Record<string, unknown> = { label };
    chart.series.forEach((s, n) => {
      const v = s.data[i];
      row[`s${n}`] = typeof v === 'number' ? `${NUMBER.format(v)}${suffix}` : '-';
    });
    return row;
  });
  return {
    title: chart.title,
    columns: [
      { key: 'label', label: '', right: false },
      ...chart.series.map((s, n) => ({ key: `s${n}`, label: s.label, right: true })),
    ],
    rows,
    total: chart.labels.length,
  };
}

function detailTable(table: DetailTable): PrintedTable {
  return {
    title: table.title,
    columns: table.columns.map((c) => ({ key: c.key, label: c.label, right: c.align === 'right' })),
    rows: table.rows.slice(0, MOST_DETAIL_ROWS),
    total: table.rows.length,
  };
}

function drawSection(pdf: PdfBuilder, section: AnalyticsSection) {
  const left = pdf.margin;
  const width = pdf.contentWidth;
  const noteHeight = section.note ? 12 : 0;
  // Title, note and rule stay together.
  pdf.row(26 + noteHeight, (top) => {
    pdf.text(pdfText(section.title), left, top + 4, { size: 12, colour: TITLE, bold: true });
    if (section.note)
      pdf.text(pdfText(section.note), left, top + 20, { size: 7.5, colour: GREY, width });
    pdf.line(left, top + 22 + noteHeight, left + width, top + 22 + noteHeight, RULE, 1);
  });
  drawTiles(pdf, section.tiles);
  for (const best of section.bests)
    pdf.row(14, (top) => {
      pdf.text(pdfText(best.label), left, top + 2, { size: BASE, colour: GREY, width: 150 });
      pdf.text(pdfText(best.name), left + 156, top + 2, {
        size: BASE,
        colour: INK,
        bold: true,
        width: width - 156 - 146,
      });
      pdf.text(pdfText(best.value), left + width - 140, top + 2, {
        size: BASE,
        colour: INK,
        width: 140,
        align: 'right',
      });
    });
  if (section.bests.length) pdf.row(6, () => undefined);
  for (const chart of section.charts) drawTable(pdf, chartTable(chart));
  for (const table of Object.values(section.details)) drawTable(pdf, detailTable(table));
  pdf.row(10, () => undefined);
}

export async function analyticsPdf(input: AnalyticsPdfInput): Promise<Blob> {
  const name = input.schoolName?.trim() || 'School';
  const pdf = await openPdf(`Analytics - ${name}`, {
    margin: MARGIN,
    footerHeight: FOOTER_SPACE,
    footer: (p, page, pages) => {
      const y = p.pageHeight - 16 - 7;
      p.text('TVH analytics', p.margin, y, { size: 7, colour: GREY });
      p.text(`Page ${page} of ${pages}`, p.margin, y, {
        size: 7,
        colour: GREY,
        width: p.contentWidth,
        align: 'right',
      });
    },
    continuedPage: (p) => drawHeader(p, input, name),
  });
  pdf.page(A4_PT);
  drawHeader(pdf, input, name);
  drawTiles(pdf, input.headline);
  for (const section of input.sections) drawSection(pdf, section);
  return pdf.toBlob();
}
