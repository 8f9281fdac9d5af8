// The CASS score sheet as an A4 landscape PDF: heading, a table whose column heads repeat on
// every page, rows never split, and a footer dating the sheet.
import { formatDate } from '@tvh/common/dates/formatDate';
import { openPdf } from '../pdf';
import { A4_PT, type PdfBuilder, type PdfTextStyle } from '@tvh/common/pdf/pdfBuilder';
import { cassSheetBaseName, cassSheetHeadings, SHEET_KEYS, type CassSheet } from './cassSheet';

const LANDSCAPE: readonly [number, number] = [A4_PT[1], A4_PT[0]];
const PADDING = 28;
const FOOTER_HEIGHT = 24;
const INK = '#0f172a';
const MUTED = '#64748b';
const RULE = '#cbd5e1';
const HEAD_BAND = '#f1f5f9';
const CELL_PAD = 4;
const FONT = 9;
const ROW_HEIGHT = FONT + 2 * CELL_PAD + 2;

interface ColumnLayout {
  key: string;
  label: string;
  x: number;
  width: number;
  align: 'left' | 'center';
  bold: boolean;
}

const FIXED: Record<string, number> = { [SHEET_KEYS.sn]: 24, [SHEET_KEYS.total]: 52 };
const FLEX: Record<string, number> = {
  [SHEET_KEYS.name]: 2.2,
  [SHEET_KEYS.studentId]: 1.1,
  [SHEET_KEYS.comment]: 2.4,
};
const COMPONENT_WIDTH = 48;

/** Fixed columns take their width; Student, Student ID and Comment share the rest by flex. */
export function layoutColumns(sheet: CassSheet, left: number, width: number): ColumnLayout[] {
  const fixedOf = (key: string) => (key in FLEX ? 0 : (FIXED[key] ?? COMPONENT_WIDTH));
  const fixed = sheet.columns.reduce((sum, c) => sum + fixedOf(c.key), 0);
  const flexTotal = sheet.columns.reduce((sum, c) => sum + (FLEX[c.key] ?? 0), 0);
  const spare = Math.max(0, width - fixed);
  let x = left;
  return sheet.columns.map((c) => {
    const w = c.key in FLEX ? (spare * FLEX[c.key]) / flexTotal : fixedOf(c.key);
    const layout: ColumnLayout = {
      key: c.key,
      label: c.label,
      x,
      width: w,
      align: c.key in FLEX ? 'left' : 'center',
      bold: c.key === SHEET_KEYS.total,
    };
    x += w;
    return layout;
  });
}

function cell(
  pdf: PdfBuilder,
  col: ColumnLayout,
  value: string,
  top: number,
  style: Partial<PdfTextStyle>,
) {
  pdf.text(value, col.x + CELL_PAD, top + CELL_PAD + 1, {
    size: FONT,
    colour: INK,
    width: Math.max(1, col.width - 2 * CELL_PAD),
    align: col.align,
    bold: col.bold,
    ...style,
  });
}

/**
 * A head too wide for its column breaks before its "(/<marks>)" part, so a narrow component
 * column still shows its name and its marks.
 */
function headLines(pdf: PdfBuilder, col: ColumnLayout): string[] {
  const room = col.width - 2 * CELL_PAD;
  const at = col.label.lastIndexOf(' (');
  if (at <= 0 || pdf.textWidth(col.label, { size: FONT, colour: INK, bold: true }) <= room)
    return [col.label];
  return [col.label.slice(0, at), col.label.slice(at + 1)];
}

function drawHead(pdf: PdfBuilder, columns: ColumnLayout[]) {
  const left = pdf.margin;
  const width = pdf.contentWidth;
  const lines = columns.map((col) => headLines(pdf, col));
  const height = ROW_HEIGHT + (Math.max(...lines.map((l) => l.length)) - 1) * (FONT + 2);
  pdf.row(height, (top) => {
    pdf.box(left, top, width, height, { fill: HEAD_BAND });
    pdf.line(left, top, left + width, top, RULE, 0.5);
    columns.forEach((col, i) =>
      lines[i].forEach((line, n) => cell(pdf, col, line, top + n * (FONT + 2), { bold: true })),
    );
  });
}

/** Local date and time, as the person printing reads it. */
const madeOn = (at: Date) => formatDate(at, true);

export async function cassScoreSheetPdf(sheet: CassSheet, madeAt: Date): Promise<Blob> {
  const title = cassSheetBaseName(sheet.info);
  let columns: ColumnLayout[] = [];
  const pdf = await openPdf(title, {
    margin: PADDING,
    footerHeight: FOOTER_HEIGHT,
    footer: (doc, page, pages) =>
      doc.text(
        `Made on ${madeOn(madeAt)}  |  Page ${page} of ${pages}`,
        0,
        doc.pageHeight - 16 - 7,
        { size: 7, colour: MUTED, width: doc.pageWidth, align: 'center' },
      ),
    continuedPage: (doc) => drawHead(doc, columns),
  });
  pdf.page(LANDSCAPE);
  columns = layoutColumns(sheet, pdf.margin, pdf.contentWidth);
  const [school, second, third] = cassSheetHeadings(sheet.info);
  const left = pdf.margin;
  const width = pdf.contentWidth;
  pdf.row(16, (top) => pdf.text(school, left, top, { size: 13, colour: INK, bold: true, width }));
  pdf.row(4 + 13, (top) =>
    pdf.text(second, left, top + 4, { size: 11, colour: INK, bold: true, width }),
  );
  pdf.row(2 + 11 + 10, (top) => pdf.text(third, left, top + 2, { size: 9, colour: MUTED, width }));
  if (sheet.rows.length === 0) {
    pdf.row(14, (top) => pdf.text('No students.', left, top, { size: FONT, colour: MUTED }));
    return pdf.toBlob();
  }
  drawHead(pdf, columns);
  for (const row of sheet.rows) {
    pdf.row(ROW_HEIGHT, (top) => {
      for (const col of columns) cell(pdf, col, String(row[col.key] ?? ''), top, {});
      pdf.line(left, top + ROW_HEIGHT, left + width, top + ROW_HEIGHT, RULE, 0.5);
    });
  }
  return pdf.toBlob();
}
