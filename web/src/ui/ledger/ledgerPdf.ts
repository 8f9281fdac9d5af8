// The PDF copy of ledger entries (`LedgerEntriesPdf`): A4, each entry in a framed box
// that never splits across pages, and a footer saying the file is a copy, not proof.
import { counted } from '@tvh/common/naming/counted';
import { enqueueDownload } from '../downloads';
import { openPdf } from '../pdf';
import { type PdfBuilder } from '@tvh/common/pdf/pdfBuilder';
import {
  describeLedgerActor,
  describeLedgerValue,
  isFlagged,
  ledgerDateTime,
  onlyNewValues,
  recordLine,
  REPORT_TIMINGS,
} from '@tvh/common/ledger/ledgerTexts';
import type { LedgerEvent } from '@tvh/common/ledger/ledgerTypes';

const MARGIN = 32;
const BOTTOM = 54;
const PAD = 8;
const LINE = 12;
const TEXT = '#1f2937';
const GREY = '#64748b';
const RED = '#b91c1c';
const RULE = '#4ac098';
const BORDER = '#cbd5e1';
const SHADE = '#f1f5f9';

export interface PdfLine {
  text: string;
  bold?: boolean;
  colour?: string;
  shaded?: boolean;
}

/** What one entry's box says, line by line, before wrapping. */
export function ledgerPdfEntryLines(entry: LedgerEvent): PdfLine[] {
  const lines: PdfLine[] = [];
  const record = recordLine(entry, ' - ');
  if (record) lines.push({ text: record });
  lines.push({ text: `${ledgerDateTime(entry.at)} - ${describeLedgerActor(entry)}`, colour: GREY });
  const newOnly = onlyNewValues(entry);
  for (const c of entry.changes ?? []) {
    const value = newOnly
      ? describeLedgerValue(c.to)
      : `${describeLedgerValue(c.from)} to ${describeLedgerValue(c.to)}`;
    lines.push({ text: `${c.label ?? c.field ?? ''}: ${value}` });
  }
  if (entry.snapshot !== null && entry.snapshot !== undefined)
    lines.push({ text: `What it held: ${describeLedgerValue(entry.snapshot)}` });
  if (entry.reason) lines.push({ text: `Reason given: ${entry.reason}`, shaded: true });
  if (isFlagged(entry))
    lines.push({ text: "Made after the student's report was published.", colour: RED });
  const timing = entry.reportTiming ? REPORT_TIMINGS[entry.reportTiming] : undefined;
  if (timing) lines.push({ text: timing.text, colour: timing.tone === 'bad' ? RED : GREY });
  return lines;
}

function wrap(pdf: PdfBuilder, text: string, width: number, bold: boolean): string[] {
  return pdf.wrapText(text, width, { size: 9, colour: TEXT, bold });
}

export interface LedgerPdfOptions {
  title: string;
  schoolName?: string | null;
  note?: string | null;
  now?: Date;
}

export async function ledgerPdf(entries: readonly LedgerEvent[], options: LedgerPdfOptions) {
  const madeAt = ledgerDateTime(options.now ?? new Date());
  const pdf = await openPdf(options.title, {
    margin: MARGIN,
    footerHeight: BOTTOM - MARGIN,
    footer: (p, page, pages) => {
      const text = `A copy of ledger entries made on ${madeAt}. The ledger itself is kept by TVH and can be checked there (Reports > Ledger > Check ledger); this file is not proof by itself. Page ${page} of ${pages}`;
      wrap(p, text, p.contentWidth, false).forEach((l, i) =>
        p.text(l, MARGIN, p.pageHeight - BOTTOM + 14 + i * 10, { size: 7.5, colour: GREY }),
      );
    },
  });
  const width = pdf.contentWidth;
  pdf.row(52, (top) => {
    pdf.text(options.schoolName || 'School', MARGIN, top, {
      size: 14,
      colour: TEXT,
      bold: true,
    });
    pdf.text(options.title, MARGIN, top + 18, { size: 11, colour: TEXT });
    const count = counted(entries.length, 'entry', 'entries');
    const note = options.note ? ` - ${options.note}` : '';
    pdf.text(`${count} from the Accountability Ledger${note}`, MARGIN, top + 33, {
      size: 8.5,
      colour: GREY,
    });
    pdf.line(MARGIN, top + 46, MARGIN + width, top + 46, RULE, 2);
  });
  const inner = width - 2 * PAD;
  for (const entry of entries) {
    const lines = ledgerPdfEntryLines(entry).flatMap((l) =>
      wrap(pdf, l.text, inner, false).map((text) => ({ ...l, text })),
    );
    const height = PAD * 2 + 14 + lines.length * LINE;
    pdf.row(height + 8, (top) => {
      pdf.box(MARGIN, top, width, height, { stroke: BORDER, lineWidth: 1, radius: 3 });
      const head = entry.actionLabel ?? entry.action;
      pdf.text(head, MARGIN + PAD, top + PAD, { size: 10, colour: TEXT, bold: true });
      pdf.text(`Entry ${entry.seq}`, MARGIN + PAD, top + PAD, {
        size: 9,
        colour: GREY,
        width: inner,
        align: 'right',
      });
      lines.forEach((l, i) => {
        const y = top + PAD + 14 + i * LINE;
        if (l.shaded) pdf.box(MARGIN + PAD - 2, y - 2, inner + 4, LINE, { fill: SHADE });
        pdf.text(l.text, MARGIN + PAD, y, { size: 9, colour: l.colour ?? TEXT, bold: l.bold });
      });
    });
  }
  return pdf.toBlob();
}

/** Makes the file and hands it to the downloads tray. */
export async function saveLedgerPdf(
  entries: readonly LedgerEvent[],
  options: LedgerPdfOptions,
  fileName: string,
  enqueue = enqueueDownload,
) {
  const blob = await ledgerPdf(entries, options);
  return enqueue({ kind: 'blob', blob, fileName });
}
