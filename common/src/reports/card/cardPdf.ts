// The report card as a PDF, in the layout the school chose, from the same view and block texts
// as the card on screen. The school server draws it for "Download PDF"; pictures come as bytes
// it has read already (the writer fetches nothing), and one it cannot read is left out.
import { createPdf, type PdfBuilder, type PdfTextStyle } from '../../pdf/pdfBuilder';
import type { PdfTextFaces } from '../../pdf/textFaces';
import type { CardView } from './cardView';
import {
  cardFacts,
  classicRemarks,
  classicScoreTable,
  compactByline,
  compactScoreTable,
  compactTitle,
  keyTables,
  modernHead,
  modernSubjects,
  ratingTables,
  schoolBlock,
  shortRemarks,
  studentPicture,
  type CardPicture,
  type Fact,
  type KeyedTable,
  type ScoreTable,
} from './cardSections';

/** Picture bytes by the address the card names them with. */
export type CardPictureBytes = ReadonlyMap<string, Uint8Array>;

const MARGIN = 36;
const FOOTER = 18;
const INK = '#111111';
const SOFT = '#555555';
const RULE = '#bfbfbf';
const HEAD_FILL = '#f0f0f0';
const WARN = '#b45309';
const LINE = 1.3;

const style = (size: number, extra: Partial<PdfTextStyle> = {}): PdfTextStyle => ({
  size,
  colour: INK,
  ...extra,
});

interface Drawing {
  pdf: PdfBuilder;
  pictures: CardPictureBytes;
}

function picture(d: Drawing, p: CardPicture | null, x: number, y: number, w: number, h: number) {
  const bytes = p ? d.pictures.get(p.src) : undefined;
  return bytes ? d.pdf.image(bytes, x, y, w, h, 'contain') : false;
}

/** Lines of text that flow on, a row per line, so a long one may continue overleaf. */
function paragraph(d: Drawing, text: string, s: PdfTextStyle, align: 'left' | 'center' = 'left') {
  const { pdf } = d;
  for (const line of pdf.wrapText(text, pdf.contentWidth, s))
    pdf.row(s.size * LINE, (top) =>
      pdf.text(line, pdf.margin, top, { ...s, align, width: pdf.contentWidth }),
    );
}

function gap(d: Drawing, height: number) {
  d.pdf.row(height, () => undefined);
}

function heading(d: Drawing, text: string) {
  gap(d, 6);
  paragraph(d, text, style(11, { bold: true }));
}

/** Column widths in proportion to their weights, filling the page's width. */
function widthsOf(weights: number[], total: number): number[] {
  const sum = weights.reduce((a, b) => a + b, 0);
  return weights.map((w) => (w / sum) * total);
}

const COLUMN_WEIGHTS: Record<string, number> = {
  Subject: 2.4,
  Total: 1,
  Grade: 0.9,
  Remark: 1.5,
  Teacher: 2,
  'Teacher comment': 2.6,
};

const CELL = style(8.5);
const CELL_HEAD = style(8.5, { bold: true });
const PAD = 4;

/** One row of a grid: each cell wrapped in its column, drawn whole on one page. */
function gridRow(
  d: Drawing,
  xs: number[],
  widths: number[],
  cells: string[],
  s: PdfTextStyle,
  fill?: string,
) {
  const { pdf } = d;
  const lines = cells.map((c, i) => pdf.wrapText(c, widths[i] - 2 * PAD, s));
  const height = Math.max(...lines.map((l) => l.length)) * s.size * LINE + 2 * PAD;
  pdf.row(height, (top) => {
    cells.forEach((_, i) => {
      pdf.box(xs[i], top, widths[i], height, { fill, stroke: RULE, lineWidth: 0.5 });
      // A single word wider than its column ends in an ellipsis rather than run on.
      lines[i].forEach((line, n) =>
        pdf.text(line, xs[i] + PAD, top + PAD + n * s.size * LINE, {
          ...s,
          width: widths[i] - 2 * PAD,
        }),
      );
    });
  });
}

/**
 * The columns widened to their header's longest word, so a header wraps only between words
 * ("Grade" never reads "Grad" over "e"); the width comes from the roomier columns in proportion.
 */
function headerWidths(d: Drawing, columns: string[], widths: number[]): number[] {
  const least = columns.map(
    (c) => Math.max(...c.split(/\s+/).map((w) => d.pdf.textWidth(w, CELL_HEAD))) + 2 * PAD + 1,
  );
  const out = [...widths];
  for (;;) {
    const short = out.map((w, i) => least[i] - w);
    const needed = short.reduce((s, n) => s + Math.max(0, n), 0);
    if (needed <= 0.001) return out;
    const spare = out.map((w, i) => (short[i] < 0 ? -short[i] : 0));
    const room = spare.reduce((s, n) => s + n, 0);
    // Too many columns to give every header its word: keep the proportional widths.
    if (room < needed) return widths;
    out.forEach((w, i) => {
      out[i] = short[i] >= 0 ? least[i] : w - (needed * spare[i]) / room;
    });
  }
}

function scoreTable(d: Drawing, table: ScoreTable, cassColumns: number) {
  const { pdf } = d;
  const weights = table.columns.map((c, i) =>
    i >= 1 && i <= cassColumns ? 1.3 : (COLUMN_WEIGHTS[c] ?? 1),
  );
  const widths = headerWidths(d, table.columns, widthsOf(weights, pdf.contentWidth));
  const xs = widths.map((_, i) => pdf.margin + widths.slice(0, i).reduce((a, b) => a + b, 0));
  gap(d, 6);
  gridRow(d, xs, widths, table.columns, CELL_HEAD, HEAD_FILL);
  for (const row of table.rows) gridRow(d, xs, widths, row.cells, CELL);
  const labelWidth = widths.slice(0, table.labelSpan).reduce((a, b) => a + b, 0);
  const spanXs = [pdf.margin, pdf.margin + labelWidth];
  const spanWidths = [labelWidth, pdf.contentWidth - labelWidth];
  for (const [label, value] of table.totals)
    gridRow(d, spanXs, spanWidths, [label, value], CELL_HEAD);
}

function notes(d: Drawing, view: CardView) {
  if (!view.notes.length) return;
  gap(d, 4);
  for (const n of view.notes)
    paragraph(d, n.text, style(8.5, { colour: n.warn ? WARN : SOFT, bold: n.warn }));
}

/** Small keyed tables two to a row, each drawn whole. */
function keyedTables(d: Drawing, tables: KeyedTable[]) {
  const { pdf } = d;
  const half = (pdf.contentWidth - 12) / 2;
  for (let i = 0; i < tables.length; i += 2) {
    const pair = tables.slice(i, i + 2);
    const height = Math.max(...pair.map((t) => 14 + t.rows.length * 13)) + 6;
    pdf.row(height, (top) => {
      pair.forEach((t, j) => {
        const x = pdf.margin + j * (half + 12);
        pdf.text(t.title, x, top, style(9, { bold: true, width: half }));
        t.rows.forEach((row, n) => {
          const y = top + 14 + n * 13;
          pdf.box(x, y, half, 13, { stroke: RULE, lineWidth: 0.5 });
          const cellWidth = half / Math.max(row.length, 1);
          row.forEach((cell, k) =>
            pdf.text(
              cell,
              x + k * cellWidth + PAD,
              y + 3,
              style(8, { width: cellWidth - 2 * PAD }),
            ),
          );
        });
      });
    });
  }
}

function facts(d: Drawing, left: Fact[], right: Fact[], photo: CardPicture | null) {
  const { pdf } = d;
  const photoWidth = photo && d.pictures.has(photo.src) ? 70 : 0;
  const column = (pdf.contentWidth - photoWidth - 16) / 2;
  const lineHeight = 14;
  const height = Math.max(left.length, right.length, photoWidth ? 6 : 0) * lineHeight + 4;
  pdf.row(height, (top) => {
    const put = (list: Fact[], x: number) =>
      list.forEach(([label, value], n) => {
        pdf.text(label, x, top + n * lineHeight, style(9, { colour: SOFT, width: column * 0.45 }));
        pdf.text(
          value,
          x + column * 0.47,
          top + n * lineHeight,
          style(9, { bold: true, width: column * 0.53 }),
        );
      });
    put(left, pdf.margin);
    if (photoWidth) picture(d, photo, pdf.margin + column + 8, top, photoWidth, 82);
    put(right, pdf.margin + column + photoWidth + 16);
  });
}

function classic(d: Drawing, view: CardView, today: Date) {
  const { pdf } = d;
  const head = schoolBlock(view, today);
  const top = pdf.y;
  const mark = head.watermark ? d.pictures.get(head.watermark.src) : undefined;
  if (mark) {
    // Faded under the text that follows, in the middle of the first page.
    const size = pdf.contentWidth * 0.6;
    const at = [(pdf.pageWidth - size) / 2, (pdf.pageHeight - size) / 2] as const;
    pdf.image(mark, at[0], at[1], size, size, 'contain', 0, 0.07);
  }
  if (head.date) paragraph(d, head.date, style(8.5, { colour: SOFT, align: 'right' }));
  if (head.title) paragraph(d, head.title, style(11, { bold: true }), 'center');
  if (picture(d, head.logo, pdf.margin, pdf.y, 56, 56)) gap(d, 0);
  paragraph(d, head.name, style(15, { bold: true }), 'center');
  for (const line of [head.address, head.email, head.phone].filter(Boolean))
    paragraph(d, line, style(9, { colour: SOFT }), 'center');
  gap(d, 2);
  paragraph(d, head.heading, style(11, { bold: true }), 'center');
  if (pdf.y - top < 60) gap(d, 60 - (pdf.y - top));
  gap(d, 8);
  const { student, standing } = cardFacts(view);
  facts(d, student, standing, studentPicture(view));
  scoreTable(d, classicScoreTable(view), view.columns.length);
  notes(d, view);
  const tables = [...ratingTables(view), ...keyTables(view)];
  if (tables.length) gap(d, 8);
  keyedTables(d, tables);
  for (const block of classicRemarks(view)) {
    const shown = block.pictures.filter((p) => d.pictures.has(p.src));
    const signed = !!block.caption || shown.length > 0;
    // A remark is printed with its heading and its signature and stamp, never split over pages.
    pdf.keep(
      6 +
        11 * LINE +
        pdf.wrapText(block.text, pdf.contentWidth, style(9.5)).length * 9.5 * LINE +
        (signed ? 46 : 0),
    );
    heading(d, block.title);
    paragraph(d, block.text, style(9.5));
    if (signed)
      pdf.row(46, (y) => {
        let x = pdf.margin;
        if (block.caption) {
          pdf.text(block.caption, x, y + 16, style(8.5, { colour: SOFT }));
          x += pdf.textWidth(block.caption, style(8.5)) + 10;
        }
        for (const p of shown) if (picture(d, p, x, y + 2, 110, 40)) x += 120;
      });
  }
}

function compact(d: Drawing, view: CardView) {
  paragraph(d, compactTitle(view), style(14, { bold: true }));
  paragraph(d, compactByline(view), style(9.5, { colour: SOFT }));
  scoreTable(d, compactScoreTable(view), 0);
  notes(d, view);
  const short = { 'Academic Summary': 'Summary', 'Behavioural Note': 'Behaviour' } as Record<
    string,
    string
  >;
  gap(d, 6);
  for (const r of shortRemarks(view)) paragraph(d, `${short[r.title]}: ${r.text}`, style(9.5));
}

function modern(d: Drawing, view: CardView) {
  const { pdf } = d;
  const head = modernHead(view);
  paragraph(d, head.badge, style(10, { bold: true, colour: '#1d4ed8' }));
  paragraph(d, head.name, style(15, { bold: true }));
  paragraph(d, head.byline, style(9.5, { colour: SOFT }));
  gap(d, 6);
  const boxWidth = (pdf.contentWidth - 2 * 10) / 3;
  pdf.row(46, (top) =>
    head.summaries.forEach(([label, value], i) => {
      const x = pdf.margin + i * (boxWidth + 10);
      pdf.box(x, top, boxWidth, 40, { stroke: RULE, fill: '#f7f7f7', radius: 4 });
      pdf.text(label, x + 8, top + 6, style(8.5, { colour: SOFT, width: boxWidth - 16 }));
      pdf.text(value, x + 8, top + 19, style(13, { bold: true, width: boxWidth - 16 }));
    }),
  );
  heading(d, 'Subjects');
  const subjects = modernSubjects(view);
  for (let i = 0; i < subjects.length; i += 3)
    pdf.row(50, (top) =>
      subjects.slice(i, i + 3).forEach((s, j) => {
        const x = pdf.margin + j * (boxWidth + 10);
        pdf.box(x, top, boxWidth, 44, { stroke: RULE, radius: 4 });
        pdf.text(s.name, x + 8, top + 5, style(9, { bold: true, width: boxWidth - 16 }));
        pdf.text(s.total, x + 8, top + 17, style(10, { bold: true, width: boxWidth - 16 }));
        pdf.text(s.grade, x + 8, top + 30, style(8, { colour: SOFT, width: boxWidth - 16 }));
      }),
    );
  notes(d, view);
  for (const r of shortRemarks(view)) {
    heading(d, r.title);
    paragraph(d, r.text, style(9.5));
  }
}

/** The PDF's title and footer: "Terminal report of Ada Okon · Second Term". */
export function cardPdfTitle(view: CardView): string {
  return [`Terminal report of ${view.studentName}`, view.termName].filter(Boolean).join(' · ');
}

export interface CardPdfOptions {
  /** Picture bytes by the address the card names them with. */
  pictures?: CardPictureBytes;
  /** The day the card prints as today's date. */
  today?: Date;
  /** When the file is said to be made: the same report made at the same moment, the same bytes. */
  createdAt?: Date;
}

export function terminalCardPdf(
  view: CardView,
  faces: PdfTextFaces,
  { pictures = new Map(), today = new Date(), createdAt }: CardPdfOptions = {},
): Promise<Blob> {
  const title = cardPdfTitle(view);
  const pdf = createPdf(title, faces, {
    margin: MARGIN,
    createdAt,
    footerHeight: FOOTER,
    footer: (p, page, pages) =>
      p.text(
        `${title} · Page ${page} of ${pages}`,
        p.margin,
        p.pageHeight - MARGIN + 4,
        style(7.5, { colour: SOFT, width: p.contentWidth, align: 'center' }),
      ),
  });
  pdf.page();
  const d: Drawing = { pdf, pictures };
  if (view.layout === 'MODERN') modern(d, view);
  else if (view.layout === 'COMPACT') compact(d, view);
  else classic(d, view, today);
  return pdf.toBlob();
}
