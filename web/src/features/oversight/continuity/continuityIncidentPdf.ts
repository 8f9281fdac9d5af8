// The printable record of one incident (`ContinuityIncidentPdf`): A4, the header,
// summary, what it affected, the checklist by phase and the log, with a footer on every page.
import {
  CONTINUITY_LOG_KIND_LABELS,
  CONTINUITY_PHASE_LABELS,
  CONTINUITY_PHASES,
  CONTINUITY_STATUS_LABELS,
} from '@tvh/common/config/continuity';
import { isLateEntry, type ContinuityIncident } from '@tvh/common/continuity/incidentModel';
import { enqueueDownload } from '@/ui/downloads';
import { formatDate } from '@tvh/common/dates/formatDate';
import { openPdf } from '@/ui/pdf';
import { type PdfBuilder } from '@tvh/common/pdf/pdfBuilder';

const MARGIN = 32;
const BOTTOM = 54;
const LINE = 12;
const SIZE = 9;
const TEXT = '#1f2937';
const GREY = '#64748b';
const RULE = '#4ac098';
const SHADE = '#f1f5f9';

export interface IncidentPdfNames {
  classes: string[];
  staff: string[];
}

export interface IncidentPdfOptions {
  schoolName?: string | null;
  names: IncidentPdfNames;
  now?: Date;
}

/** "continuity-" and the title made safe for a file name, cut to 60 characters. */
export function incidentPdfFileName(title: string | null | undefined): string {
  const safe = (title || 'incident').replace(/[^A-Za-z0-9_-]+/g, '-').slice(0, 60);
  return `continuity-${safe}.pdf`;
}

const when = (iso: string | null | undefined) => formatDate(iso, true);
const by = (name: string | null | undefined) => (name ? ` by ${name}` : '');

function headerLine(incident: ContinuityIncident): string {
  return [
    incident.kindLabels.join(', '),
    CONTINUITY_STATUS_LABELS[incident.status] ?? incident.status,
    `Started ${when(incident.startedAt)}${by(incident.startedByName)}`,
    incident.recoveringAt ? `Over ${when(incident.recoveringAt)}` : '',
    incident.closedAt ? `Closed ${when(incident.closedAt)}${by(incident.closedByName)}` : '',
  ]
    .filter(Boolean)
    .join(' - ');
}

function affectedLine(label: string, names: string[], ids: string[]): string {
  if (names.length) return `${label}: ${names.join(', ')}`;
  if (ids.length) return `${label}: ${ids.length}`;
  return `${label}: None recorded`;
}

/** A block of lines that is never split across pages. */
function block(pdf: PdfBuilder, lines: { text: string; bold?: boolean; colour?: string }[]) {
  const width = pdf.contentWidth;
  const wrapped = lines.flatMap((l) =>
    pdf
      .wrapText(l.text, width, { size: SIZE, bold: l.bold, colour: TEXT })
      .map((text) => ({ ...l, text })),
  );
  pdf.row(wrapped.length * LINE + 4, (top) => {
    wrapped.forEach((l, i) =>
      pdf.text(l.text, MARGIN, top + i * LINE, {
        size: SIZE,
        bold: l.bold,
        colour: l.colour ?? TEXT,
      }),
    );
  });
}

function heading(pdf: PdfBuilder, text: string) {
  pdf.row(20, (top) => pdf.text(text, MARGIN, top + 6, { size: 10.5, bold: true, colour: TEXT }));
}

export async function continuityIncidentPdf(
  incident: ContinuityIncident,
  options: IncidentPdfOptions,
): Promise<Blob> {
  const madeAt = when((options.now ?? new Date()).toISOString());
  const pdf = await openPdf(incident.title || 'Incident', {
    margin: MARGIN,
    footerHeight: BOTTOM - MARGIN,
    footer: (p, page, pages) => {
      const text = `School Continuity record made on ${madeAt}. Status changes and checklist ticks are also kept in the Accountability Ledger. Page ${page} of ${pages}`;
      p.wrapText(text, p.contentWidth, { size: 7.5, colour: GREY }).forEach((l, i) =>
        p.text(l, MARGIN, p.pageHeight - BOTTOM + 14 + i * 10, { size: 7.5, colour: GREY }),
      );
    },
  });
  const width = pdf.contentWidth;

  const title = pdf.wrapText(incident.title, width, {
    size: 12,
    bold: true,
    colour: TEXT,
  });
  const sub = pdf.wrapText(headerLine(incident), width, { size: 8.5, colour: GREY });
  const height = 20 + title.length * 15 + sub.length * 11 + 8;
  pdf.row(height + 8, (top) => {
    pdf.text(options.schoolName || 'School', MARGIN, top, {
      size: 14,
      bold: true,
      colour: TEXT,
    });
    title.forEach((l, i) =>
      pdf.text(l, MARGIN, top + 20 + i * 15, { size: 12, bold: true, colour: TEXT }),
    );
    const subTop = top + 20 + title.length * 15;
    sub.forEach((l, i) => pdf.text(l, MARGIN, subTop + i * 11, { size: 8.5, colour: GREY }));
    pdf.line(MARGIN, top + height, MARGIN + width, top + height, RULE, 2);
  });

  if (incident.summary) {
    heading(pdf, 'Summary: what happened and what was learned');
    const lines = pdf.wrapText(incident.summary, width - 12, { size: SIZE, colour: TEXT });
    pdf.row(lines.length * LINE + 14, (top) => {
      pdf.box(MARGIN, top, width, lines.length * LINE + 10, { fill: SHADE, radius: 3 });
      lines.forEach((l, i) =>
        pdf.text(l, MARGIN + 6, top + 5 + i * LINE, { size: SIZE, colour: TEXT }),
      );
    });
  }

  const { affected } = incident;
  heading(pdf, 'Affected');
  block(pdf, [
    { text: affectedLine('Classes', options.names.classes, affected.classSections) },
    { text: affectedLine('Staff', options.names.staff, affected.staff) },
    { text: `Devices: ${affected.devices.join(', ') || 'None recorded'}` },
  ]);

  for (const phase of CONTINUITY_PHASES) {
    const items = incident.checklist.filter((i) => i.phase === phase);
    if (items.length === 0) continue;
    heading(pdf, `Checklist: ${CONTINUITY_PHASE_LABELS[phase]}`);
    for (const item of items) {
      const lines: { text: string; colour?: string }[] = [
        { text: `${item.done ? '[x]' : '[ ]'} ${item.label}` },
      ];
      if (item.done)
        lines.push({ text: `Done ${when(item.doneAt)}${by(item.doneByName)}`, colour: GREY });
      if (item.note) lines.push({ text: `Note: ${item.note}` });
      block(pdf, lines);
    }
  }

  heading(pdf, 'Log');
  for (const entry of incident.log) {
    const head = [
      `${when(entry.deviceAt)} - ${CONTINUITY_LOG_KIND_LABELS[entry.kind] ?? entry.kind}`,
      entry.byName ? ` - ${entry.byName}` : '',
      isLateEntry(entry) ? ' - written offline (device time)' : '',
      entry.receivedAt ? '' : ' - not yet sent to the server',
    ].join('');
    block(pdf, [{ text: head, colour: GREY }, { text: entry.text }]);
  }
  return pdf.toBlob();
}

/** Makes the record and hands it to the downloads tray. */
export async function saveContinuityIncidentPdf(
  incident: ContinuityIncident,
  options: IncidentPdfOptions,
  enqueue = enqueueDownload,
) {
  const blob = await continuityIncidentPdf(incident, options);
  return enqueue({ kind: 'blob', blob, fileName: incidentPdfFileName(incident.title) });
}
