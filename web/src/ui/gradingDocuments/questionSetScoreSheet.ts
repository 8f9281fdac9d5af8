// The score sheet of one question set: who took it, their attempts and their marks, as a PDF in
// the downloads tray or a page for the printer. Both carry the same heading and table.
import { enqueueDownload, type EnqueueRequest } from '../downloads';
import { titleCase } from '@tvh/common/naming/textCase';
import { openPdf } from '../pdf';
import { type PdfBuilder } from '@tvh/common/pdf/pdfBuilder';
import { escapeHtml, printHtmlInHiddenFrame, type PrintFrameDeps } from '../printing';
import { CASS_SHEET_PRINT_DELAY_MS } from './cassSheetHtml';

export interface ScoreSheetQuestionSet {
  paper?: string | null;
  subject?: string | null;
  sessionYear?: number | string | null;
  assessmentName?: string | null;
}

export interface ScoreSheetGrade {
  studentNumber?: string | null;
  name: string;
  attempts?: number | null;
  percentage?: number | null;
  totalPoints?: number | null;
}

const HEADS = ['S/N', 'StudentId', 'Name', 'Attempts', 'Total', 'Percentage'];
/** "auto" columns fit their widest cell; "*" columns share what is left equally. */
const WIDTHS = ['auto', '*', 'auto', '*', '*', '*'] as const;

const present = (v: unknown) => v !== null && v !== undefined && String(v).trim() !== '';

/** The table's rows in the grade page's order. */
export function scoreSheetRows(grades: readonly ScoreSheetGrade[]): string[][] {
  return grades.map((g, i) => {
    const points = Number(g.totalPoints ?? 0);
    const percentage = Number(g.percentage ?? 0);
    return [
      String(i + 1),
      present(g.studentNumber) ? titleCase(g.studentNumber) : '',
      g.name,
      String(g.attempts ?? 1),
      `${Math.round((percentage / 100) * points)}/${points}`,
      String(percentage),
    ];
  });
}

export function scoreSheetHeadings(set: ScoreSheetQuestionSet, className: string): string[] {
  return [
    [set.sessionYear, set.assessmentName].filter(present).join(' '),
    `Subject: ${set.subject ?? ''}`,
    `Paper: ${set.paper ?? ''}`,
    `Class: ${className}`,
  ];
}

/** "Scoresheet_<Subject>_<Paper>_<class>_<year>_<assessment>.pdf"; short subjects in capitals. */
export function scoreSheetFileName(set: ScoreSheetQuestionSet, className: string): string {
  const parts = [
    'Scoresheet',
    present(set.subject) ? titleCase(set.subject, true) : '',
    present(set.paper) ? titleCase(set.paper) : '',
    className,
    set.sessionYear,
    set.assessmentName,
  ].filter(present);
  return `${parts.join(' ').trim().replace(/\s/g, '_')}.pdf`;
}

const FONT = 9;
const PAD = 4;
const ROW = FONT + 2 * PAD + 2;

function columnWidths(pdf: PdfBuilder, rows: string[][]): number[] {
  const fitted = WIDTHS.map((w, c) =>
    w === 'auto'
      ? Math.max(
          ...[HEADS, ...rows].map((r) =>
            pdf.textWidth(r[c], { size: FONT, colour: '#000', bold: r === HEADS }),
          ),
        ) +
        2 * PAD
      : 0,
  );
  const spare = Math.max(0, pdf.contentWidth - fitted.reduce((a, b) => a + b, 0));
  const shares = WIDTHS.filter((w) => w === '*').length;
  return WIDTHS.map((w, c) => (w === 'auto' ? fitted[c] : spare / shares));
}

function tableRow(pdf: PdfBuilder, widths: number[], cells: string[], bold: boolean) {
  pdf.row(ROW, (top) => {
    let x = pdf.margin;
    cells.forEach((text, c) => {
      pdf.box(x, top, widths[c], ROW, { stroke: '#000000', lineWidth: 0.5 });
      pdf.text(text, x + PAD, top + PAD + 1, {
        size: FONT,
        colour: '#000000',
        bold,
        width: Math.max(1, widths[c] - 2 * PAD),
      });
      x += widths[c];
    });
  });
}

export async function scoreSheetPdf(
  set: ScoreSheetQuestionSet,
  grades: readonly ScoreSheetGrade[],
  className: string,
): Promise<Blob> {
  const rows = scoreSheetRows(grades);
  const pdf = await openPdf(scoreSheetFileName(set, className).replace(/\.pdf$/, ''), {
    margin: 40,
    continuedPage: (p) => tableRow(p, widths, HEADS, true),
  });
  pdf.page();
  const widths = columnWidths(pdf, rows);
  pdf.row(10, () => undefined);
  for (const line of scoreSheetHeadings(set, className))
    pdf.row(14, (top) =>
      pdf.text(line, pdf.margin, top, { size: 10, colour: '#000000', bold: true }),
    );
  pdf.row(10, () => undefined);
  tableRow(pdf, widths, HEADS, true);
  for (const row of rows) tableRow(pdf, widths, row, false);
  return pdf.toBlob();
}

export function scoreSheetHtml(
  set: ScoreSheetQuestionSet,
  grades: readonly ScoreSheetGrade[],
  className: string,
): string {
  const cells = (row: string[], tag: 'th' | 'td') =>
    `<tr>${row.map((c) => `<${tag}>${escapeHtml(c)}</${tag}>`).join('')}</tr>`;
  const headings = scoreSheetHeadings(set, className)
    .map((line) => `<p>${escapeHtml(line)}</p>`)
    .join('');
  return `<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>${escapeHtml(scoreSheetFileName(set, className))}</title>
<style>body{font-family:Helvetica,Arial,sans-serif;font-size:11px;margin:0}
p{font-weight:bold;margin:0 0 4px}.head{margin:10px 0}
table{width:100%;border-collapse:collapse}th,td{border:1px solid #000;padding:4px;text-align:left}
thead{display:table-header-group}tr{break-inside:avoid}</style></head>
<body><div class="head">${headings}</div>
<table><thead>${cells(HEADS, 'th')}</thead><tbody>${scoreSheetRows(grades)
    .map((r) => cells(r, 'td'))
    .join('')}</tbody></table></body></html>`;
}

/** "download" queues the PDF in the downloads tray; "print" prints the same sheet as a page. */
export async function questionSetScoreSheet(
  mode: 'download' | 'print',
  set: ScoreSheetQuestionSet,
  grades: readonly ScoreSheetGrade[],
  className: string,
  deps: { enqueue?: (request: EnqueueRequest) => unknown; print?: PrintFrameDeps } = {},
): Promise<void> {
  if (mode === 'print') {
    await printHtmlInHiddenFrame(scoreSheetHtml(set, grades, className), {
      delayMs: CASS_SHEET_PRINT_DELAY_MS,
      ...deps.print,
    });
    return;
  }
  const blob = await scoreSheetPdf(set, grades, className);
  (deps.enqueue ?? enqueueDownload)({
    kind: 'blob',
    blob,
    fileName: scoreSheetFileName(set, className),
  });
}
