// The analytics report document: a header on every page, stat cards, highlights, and sections
// of rows with badges. The exam analytics pages and the student performance panel print it.
import { openPdf } from '../pdf';
import { A4_PT, type PdfBuilder } from '@tvh/common/pdf/pdfBuilder';

export type BadgeTone = 'red' | 'green' | 'amber' | 'blue' | 'gray';

export interface AnalyticsColumn {
  key: string;
  label: string;
  flex?: number;
}

export interface AnalyticsSection {
  heading: string;
  columns: AnalyticsColumn[];
  rows: Record<string, unknown>[];
  badgeKeys?: string[] | string;
  tone?: (row: Record<string, unknown>, key: string) => BadgeTone | string | null | undefined;
}

export interface AnalyticsDocument {
  schoolName: string;
  schoolLogo?: string | null;
  schoolAddress?: string | null;
  title: string;
  subtitle?: string | null;
  stats: { label: string; value: unknown }[];
  highlights: { label: string; name: string; score?: string | null; tone: 'green' | 'red' }[];
  sections: AnalyticsSection[];
}

export const BADGE_TONES: Record<BadgeTone, { background: string; text: string; border: string }> =
  {
    red: { background: '#fee2e2', text: '#b91c1c', border: '#fecaca' },
    green: { background: '#d1fae5', text: '#059669', border: '#a7f3d0' },
    amber: { background: '#fef3c7', text: '#b45309', border: '#fde68a' },
    blue: { background: '#dbeafe', text: '#007bff', border: '#bfdbfe' },
    gray: { background: '#f1f5f9', text: '#64748b', border: '#cbd5e1' },
  };

export const badgeTone = (tone: unknown) =>
  BADGE_TONES[(typeof tone === 'string' && tone in BADGE_TONES ? tone : 'gray') as BadgeTone];

const PAD = 28;
const INK = '#0f172a';
const MUTED = '#64748b';
const RULE = '#cbd5e1';
const PAGE_BG = '#f1f5f9';
const ACCENT = '#4ac098';
const MISSING = '—';

/** A value as the document prints it: "—" when there is none. */
export function shownValue(value: unknown): string {
  if (value === null || value === undefined) return MISSING;
  const text = String(value);
  return text.trim() === '' ? MISSING : text;
}

/** Stats in rows of up to four. */
export function statRows<T>(stats: readonly T[]): T[][] {
  const rows: T[][] = [];
  for (let i = 0; i < stats.length; i += 4) rows.push(stats.slice(i, i + 4));
  return rows;
}

const todayText = () =>
  new Date().toLocaleDateString('en-GB', { day: 'numeric', month: 'long', year: 'numeric' });

function drawHeader(pdf: PdfBuilder, doc: AnalyticsDocument) {
  const left = pdf.margin;
  const width = pdf.contentWidth;
  const lines = 16 + (doc.schoolAddress ? 10 : 0) + 20 + (doc.subtitle ? 12 : 0);
  const height = Math.max(lines, 34) + 10;
  pdf.row(height, (top) => {
    let x = left;
    if (doc.schoolLogo && pdf.image(doc.schoolLogo, left, top, 34, 34, 'contain', 4)) x = left + 42;
    let y = top;
    const textWidth = width - (x - left) - 100;
    pdf.text(doc.schoolName, x, y, { size: 11, colour: INK, bold: true, width: textWidth });
    y += 14;
    if (doc.schoolAddress) {
      pdf.text(doc.schoolAddress, x, y, { size: 7.5, colour: MUTED, width: textWidth });
      y += 10;
    }
    pdf.text(doc.title, x, y, { size: 16, colour: INK, bold: true, width: textWidth });
    y += 20;
    if (doc.subtitle) pdf.text(doc.subtitle, x, y, { size: 9, colour: MUTED, width: textWidth });
    pdf.text(todayText(), left + width - 100, top, {
      size: 8,
      colour: MUTED,
      width: 100,
      align: 'right',
    });
    pdf.line(left, top + height - 4, left + width, top + height - 4, RULE, 1);
  });
}

function drawPageBackground(pdf: PdfBuilder) {
  pdf.box(0, 0, pdf.pageWidth, pdf.pageHeight, { fill: PAGE_BG });
}

function drawStats(pdf: PdfBuilder, stats: AnalyticsDocument['stats']) {
  const gap = 8;
  const width = pdf.contentWidth;
  for (const row of statRows(stats)) {
    const cardWidth = (width - gap * 3) / 4;
    pdf.row(44 + gap, (top) => {
      row.forEach((stat, i) => {
        const x = pdf.margin + i * (cardWidth + gap);
        pdf.box(x, top, cardWidth, 44, {
          fill: '#ffffff',
          stroke: RULE,
          lineWidth: 0.5,
          radius: 4,
        });
        pdf.box(x, top, cardWidth, 3, { fill: ACCENT });
        pdf.text(shownValue(stat.value), x + 8, top + 10, {
          size: 13,
          colour: INK,
          bold: true,
          width: cardWidth - 16,
        });
        pdf.text(stat.label, x + 8, top + 28, { size: 7.5, colour: MUTED, width: cardWidth - 16 });
      });
    });
  }
}

function drawHighlights(pdf: PdfBuilder, highlights: AnalyticsDocument['highlights']) {
  if (highlights.length === 0) return;
  const gap = 8;
  const cardWidth = (pdf.contentWidth - gap * (highlights.length - 1)) / highlights.length;
  pdf.row(48 + gap, (top) => {
    highlights.forEach((h, i) => {
      const x = pdf.margin + i * (cardWidth + gap);
      pdf.box(x, top, cardWidth, 48, { fill: '#ffffff' });
      pdf.box(x, top, 3, 48, { fill: h.tone === 'red' ? '#ef4444' : '#059669' });
      pdf.text(h.label, x + 10, top + 6, {
        size: 7.5,
        colour: MUTED,
        bold: true,
        width: cardWidth - 16,
      });
      pdf.text(shownValue(h.name), x + 10, top + 18, {
        size: 11,
        colour: INK,
        bold: true,
        width: cardWidth - 16,
      });
      if (h.score)
        pdf.text(h.score, x + 10, top + 34, { size: 8, colour: MUTED, width: cardWidth - 16 });
    });
  });
}

function drawSection(pdf: PdfBuilder, section: AnalyticsSection) {
  const left = pdf.margin;
  const width = pdf.contentWidth;
  pdf.row(22, (top) =>
    pdf.text(section.heading.toUpperCase(), left, top + 8, { size: 10, colour: INK, bold: true }),
  );
  if (section.rows.length === 0) {
    pdf.row(16, (top) => pdf.text('No data yet.', left, top, { size: 8.5, colour: MUTED }));
    return;
  }
  const flexTotal = section.columns.reduce((sum, c) => sum + (c.flex ?? 1), 0);
  let x = left;
  const cols = section.columns.map((c) => {
    const w = (width * (c.flex ?? 1)) / flexTotal;
    const col = { ...c, x, w };
    x += w;
    return col;
  });
  const badges = new Set(
    Array.isArray(section.badgeKeys)
      ? section.badgeKeys
      : section.badgeKeys
        ? [section.badgeKeys]
        : [],
  );
  pdf.row(16, (top) => {
    for (const c of cols)
      pdf.text(c.label.toUpperCase(), c.x + 2, top + 2, {
        size: 7.5,
        colour: MUTED,
        bold: true,
        width: c.w - 4,
      });
    pdf.line(left, top + 14, left + width, top + 14, RULE, 1);
  });
  for (const row of section.rows) {
    pdf.row(18, (top) => {
      for (const c of cols) {
        const value = shownValue(row[c.key]);
        const tone = badges.has(c.key) ? section.tone?.(row, c.key) : null;
        if (tone) {
          const colours = badgeTone(tone);
          const style = { size: 7.5, colour: colours.text, bold: true };
          const w = Math.min(c.w - 4, pdf.textWidth(value, style) + 10);
          pdf.box(c.x + 2, top + 2, w, 12, {
            fill: colours.background,
            stroke: colours.border,
            lineWidth: 0.5,
            radius: 6,
          });
          pdf.text(value, c.x + 7, top + 4.5, { ...style, width: w - 10 });
        } else {
          pdf.text(value, c.x + 2, top + 4, { size: 8.5, colour: INK, width: c.w - 4 });
        }
      }
      pdf.line(left, top + 18, left + width, top + 18, RULE, 0.5);
    });
  }
}

export async function examAnalyticsPdf(doc: AnalyticsDocument): Promise<Blob> {
  const pdf = await openPdf(doc.title, {
    margin: PAD,
    footerHeight: 24,
    footer: (p, page, pages) => {
      const y = p.pageHeight - 18 - 8;
      p.line(p.margin, y - 4, p.pageWidth - p.margin, y - 4, RULE, 0.5);
      p.text('Generated by TVH', p.margin, y, { size: 7.5, colour: MUTED });
      p.text(`Page ${page} of ${pages}`, p.margin, y, {
        size: 7.5,
        colour: MUTED,
        width: p.contentWidth,
        align: 'right',
      });
    },
    continuedPage: (p) => {
      drawPageBackground(p);
      drawHeader(p, doc);
    },
  });
  pdf.page(A4_PT);
  drawPageBackground(pdf);
  drawHeader(pdf, doc);
  drawStats(pdf, doc.stats);
  drawHighlights(pdf, doc.highlights);
  for (const section of doc.sections) drawSection(pdf, section);
  return pdf.toBlob();
}
