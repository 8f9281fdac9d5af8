// The calendar downloads as A4 landscape PDFs: a month to a page, or a table grouped by month.
import { counted } from '@tvh/common/naming/counted';
import { clockHHMM } from '@tvh/common/dates/utcDays';
import { openPdf } from '@/ui/pdf';
import { A4_PT, type PdfBuilder, type PdfTextStyle } from '@tvh/common/pdf/pdfBuilder';
import type { Period } from './calendarDownload';
import { eventRow, monthTitle, startMonthKey } from './eventText';
import { importanceTag } from './eventVocabulary';
import { monthWeeks, WEEKDAYS } from './monthGrid';
import { eventColor, eventsInRange, spanOf, type SchoolEvent } from './schoolEvent';

const LANDSCAPE: readonly [number, number] = [A4_PT[1], A4_PT[0]];
const MARGIN = 24;
const BOTTOM = 34;
const HEADER_HEIGHT = 44;
const RULE = '#4ac098';
const GREY = '#6b7280';
const INK = '#111827';
const SHADE = '#f3f4f6';
const CHIPS_PER_DAY = 4;

const body: PdfTextStyle = { size: 8, colour: INK };
const grey = (size: number): PdfTextStyle => ({ size, colour: GREY });

export interface CalendarPdfInput {
  schoolName: string;
  period: Period;
  events: SchoolEvent[];
  termName(id: string): string;
  madeAt: Date;
}

function builder(title: string, input: CalendarPdfInput): Promise<PdfBuilder> {
  return openPdf(title, {
    margin: MARGIN,
    footerHeight: BOTTOM - MARGIN,
    footer: (pdf, page, pages) => {
      const y = pdf.pageHeight - BOTTOM + 12;
      const made = new Intl.DateTimeFormat('en-GB', {
        dateStyle: 'medium',
        timeStyle: 'short',
      }).format(input.madeAt);
      pdf.text(`Made ${made}`, MARGIN, y, grey(7));
      pdf.text(`Page ${page} of ${pages}`, MARGIN, y, {
        ...grey(7),
        align: 'right',
        width: pdf.pageWidth - 2 * MARGIN,
      });
    },
  });
}

function header(pdf: PdfBuilder, input: CalendarPdfInput, title: string, right: string) {
  const width = pdf.pageWidth - 2 * MARGIN;
  pdf.row(HEADER_HEIGHT, (top) => {
    pdf.text(input.schoolName || 'School calendar', MARGIN, top, {
      size: 13,
      colour: INK,
      bold: true,
    });
    pdf.text(title, MARGIN, top + 17, { size: 11, colour: INK });
    pdf.text(right, MARGIN, top, { ...grey(8), align: 'right', width });
    pdf.line(MARGIN, top + 34, MARGIN + width, top + 34, RULE, 2);
  });
}

const COLUMNS: { key: keyof ReturnType<typeof eventRow>; label: string; share: number }[] = [
  { key: 'date', label: 'Date', share: 0.17 },
  { key: 'time', label: 'Time', share: 0.1 },
  { key: 'title', label: 'Event', share: 0.27 },
  { key: 'type', label: 'Type', share: 0.09 },
  { key: 'category', label: 'Category', share: 0.11 },
  { key: 'location', label: 'Location', share: 0.13 },
  { key: 'audience', label: 'For', share: 0.13 },
];
const LINE = 10;

/** Month headings and tables of the events, rows kept whole on a page. */
function tableOf(pdf: PdfBuilder, events: SchoolEvent[], input: CalendarPdfInput) {
  const width = pdf.pageWidth - 2 * MARGIN;
  let month = '';
  const headRow = () =>
    pdf.row(LINE + 4, (top) => {
      let x = MARGIN;
      for (const c of COLUMNS) {
        pdf.text(c.label, x, top, { ...body, bold: true, width: c.share * width - 4 });
        x += c.share * width;
      }
    });
  for (const event of events) {
    const key = startMonthKey(event);
    if (key !== month) {
      month = key;
      pdf.row(18, (top) =>
        pdf.text(monthTitle(`${key}-01`), MARGIN, top + 4, { size: 10, colour: INK, bold: true }),
      );
      headRow();
    }
    const row = eventRow(event, input.termName);
    const tag = importanceTag(event.importance);
    const cells = COLUMNS.map((c) => {
      const text = c.key === 'title' && tag ? `${row.title} (${tag})` : row[c.key];
      return pdf.wrapText(text, c.share * width - 4, body);
    });
    const height = Math.max(1, ...cells.map((l) => l.length)) * LINE + 3;
    pdf.row(height, (top) => {
      let x = MARGIN;
      COLUMNS.forEach((c, i) => {
        cells[i].forEach((line, n) => pdf.text(line, x, top + n * LINE, body));
        x += c.share * width;
      });
      pdf.line(MARGIN, top + height - 1.5, MARGIN + width, top + height - 1.5, SHADE, 0.5);
    });
  }
}

export async function tablePdf(input: CalendarPdfInput): Promise<Blob> {
  const { period, events } = input;
  const pdf = await builder(`School calendar ${period.label}`, input);
  pdf.page(LANDSCAPE);
  const count = counted(events.length, 'event');
  header(pdf, input, 'School calendar', `${period.label} - ${count}`);
  if (!events.length)
    pdf.row(14, (top) => pdf.text('No events in this period.', MARGIN, top, body));
  else tableOf(pdf, events, input);
  return pdf.toBlob();
}

const monthsOf = (from: string, to: string) => {
  const out: { year: number; month: number }[] = [];
  let y = Number(from.slice(0, 4));
  let m = Number(from.slice(5, 7)) - 1;
  const endY = Number(to.slice(0, 4));
  const endM = Number(to.slice(5, 7)) - 1;
  while (y < endY || (y === endY && m <= endM)) {
    out.push({ year: y, month: m });
    m += 1;
    if (m === 12) {
      m = 0;
      y += 1;
    }
  }
  return out;
};

/** The events cut from some day cell, for the closing list. */
export function calendarPages(pdf: PdfBuilder | null, input: CalendarPdfInput): SchoolEvent[] {
  const cut = new Set<SchoolEvent>();
  for (const m of monthsOf(input.period.from, input.period.to)) {
    const weeks = monthWeeks(m);
    const monthKey = `${m.year}-${String(m.month + 1).padStart(2, '0')}`;
    pdf?.page(LANDSCAPE);
    if (pdf) header(pdf, input, monthTitle(`${monthKey}-01`), input.period.label);
    const width = LANDSCAPE[0] - 2 * MARGIN;
    const cellW = width / 7;
    const gridTop = MARGIN + HEADER_HEIGHT + 12;
    const cellH = (LANDSCAPE[1] - BOTTOM - gridTop) / weeks.length;
    WEEKDAYS.forEach((d, i) =>
      pdf?.text(d, MARGIN + i * cellW + 3, gridTop - 10, { ...body, bold: true }),
    );
    weeks.forEach((week, row) =>
      week.forEach((day, col) => {
        const x = MARGIN + col * cellW;
        const y = gridTop + row * cellH;
        const inMonth = day.startsWith(monthKey);
        pdf?.box(x, y, cellW, cellH, {
          stroke: '#d1d5db',
          lineWidth: 0.5,
          ...(inMonth ? {} : { fill: SHADE }),
        });
        if (!inMonth) return;
        pdf?.text(String(Number(day.slice(8))), x + 3, y + 3, { ...body, bold: true });
        const todays = eventsInRange(input.events, day, day);
        todays.forEach((e, n) => {
          if (n >= CHIPS_PER_DAY) {
            cut.add(e);
            return;
          }
          const cy = y + 14 + n * 11;
          const starts = spanOf(e)?.start === day && clockHHMM(e.startTime);
          const label = `${starts ? `${clockHHMM(e.startTime)} ` : ''}${e.title ?? ''}`;
          pdf?.box(x + 3, cy, 2, 8, { fill: eventColor(e) });
          pdf?.text(label, x + 7, cy, { ...body, width: cellW - 10 });
        });
        if (todays.length > CHIPS_PER_DAY)
          pdf?.text(
            `+${todays.length - CHIPS_PER_DAY} more (see list)`,
            x + 3,
            y + 14 + CHIPS_PER_DAY * 11,
            grey(7),
          );
      }),
    );
  }
  return input.events.filter((e) => cut.has(e));
}

export async function calendarPdf(input: CalendarPdfInput): Promise<Blob> {
  const pdf = await builder(`School calendar ${input.period.label}`, input);
  const cut = calendarPages(pdf, input);
  if (cut.length) {
    pdf.page(LANDSCAPE);
    header(pdf, input, 'Events not shown in full on the calendar', input.period.label);
    tableOf(pdf, cut, input);
  }
  return pdf.toBlob();
}
