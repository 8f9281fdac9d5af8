// The terminal report card's PDF, drawn from the same card model as the card on screen (the
// layout the school chose, its CASS columns, totals, keys, remarks and pictures), and the small
// line-by-line PDF other plain reports use; both on the one PDF builder, in its text face.
import { parse, type OperationDefinitionNode } from 'graphql';
import type { App } from '../../appTypes.js';
import { resolveRef } from '../../graphql/resolveRef.js';
import { project } from '../../graphql/project.js';
import type { RecordData } from '../../records.js';
import { normaliseCassScoreRules } from '@tvh/common/grades/cassScoreRules';
import { resolveGradeSystem } from '@tvh/common/grades/gradeScale';
import { fullName } from '@tvh/common/naming/personName';
import { normaliseReportPreferences } from '@tvh/common/school/reportPreferences';
import { TERMINAL_REPORT_SELECTION } from '@tvh/common/reports/terminalReportSelection';
import { cardViewOf } from '@tvh/common/reports/card/cardView';
import { cardPictures } from '@tvh/common/reports/card/cardSections';
import { terminalCardPdf } from '@tvh/common/reports/card/cardPdf';
import { createPdf } from '@tvh/common/pdf/pdfBuilder';
import { textFacesOnDisk } from '@tvh/common/pdf/textFacesOnDisk';
import { idOf } from '../platform/schoolRecords.js';
import { objectInput, trimmedText } from '../platform/input.js';
import { serverNow } from '../platform/serverClock.js';

type Loose = Record<string, unknown>;
const obj = objectInput;
const text = trimmedText;

// The report as "GetTerminalReport" answers it, so the PDF reads exactly what the screen reads.
const REPORT_SELECTION = (
  parse(`{ ${TERMINAL_REPORT_SELECTION} }`).definitions[0] as OperationDefinitionNode
).selectionSet;

/** The terms of the report's session in their order, with their start dates. */
function sessionTermsOf(app: App, school: string, report: Loose) {
  const sessionId = idOf(obj(report.session).id) ?? idOf(obj(obj(report.term).session).id);
  const session = sessionId ? app.records.get('sessions', sessionId) : null;
  if (!session || session.deleted || session.school !== school) return [];
  const ids = Array.isArray(session.data.terms) ? session.data.terms.map(idOf) : [];
  return ids.flatMap((id) => {
    const term = id ? app.records.get('terms', id) : null;
    if (!term || term.deleted || term.school !== school) return [];
    return [{ id: term.id, start: text(term.data.start) || null }];
  });
}

const PICTURE_TYPES = /^image\/(png|jpe?g)$/;
const DATA_URL = /^data:(image\/(?:png|jpe?g));base64,([A-Za-z0-9+/=]+)$/;

/**
 * The bytes of a picture the card names: one of this server's uploaded files, or a data
 * address. PNG and JPEG only (what the PDF writer reads); anything else is left out.
 */
function pictureBytes(app: App, src: string): Uint8Array | null {
  const inline = DATA_URL.exec(src);
  if (inline) return new Uint8Array(Buffer.from(inline[2], 'base64'));
  const file = /\/files\/([A-Za-z0-9_-]+)\//.exec(src);
  if (!file || !src.startsWith(`${app.baseUrl}/`)) return null;
  const row = app.db.prepare('SELECT mime, bytes FROM files WHERE id = ?').get(file[1]) as
    | { mime: string; bytes: Buffer }
    | undefined;
  return row && PICTURE_TYPES.test(row.mime) ? new Uint8Array(row.bytes) : null;
}

/** "terminal-report-hts-002-First-Term.pdf": by student id, else the student's name. */
function cardFileName(report: Loose): string {
  const student = obj(report.student);
  return safeFileName(
    'terminal-report',
    text(student.studentId) || fullName(student, ''),
    text(obj(report.term).name),
  );
}

/**
 * The card's PDF of a stored report (given as the server's typed record), in its school's
 * layout under its school's CASS score rules and grade scale.
 */
export async function terminalCardPdfOf(
  app: App,
  school: string,
  typedReport: Loose,
): Promise<{ base64: string; filename: string }> {
  const report = obj(
    project(
      typedReport,
      REPORT_SELECTION,
      { fragments: {}, variables: {}, resolveRef: resolveRef(app, school) },
      'TerminalReport',
    ),
  );
  const schoolData: RecordData = app.records.get('schools', school)?.data ?? {};
  const prefs = normaliseReportPreferences(schoolData.reportPreferences);
  const view = cardViewOf({
    report,
    school: { ...schoolData, id: school },
    rules: normaliseCassScoreRules(schoolData.cassScoreRules),
    scale: resolveGradeSystem(prefs.gradeSystem),
    sessionTerms: sessionTermsOf(app, school, report),
  });
  const pictures = new Map<string, Uint8Array>();
  for (const src of cardPictures(view)) {
    const bytes = pictureBytes(app, src);
    if (bytes) pictures.set(src, bytes);
  }
  // Made "when the report last changed", so asking again for an unchanged report gives the
  // same file.
  const changed = Date.parse(text(report.updatedAt) || text(report.createdAt));
  const blob = await terminalCardPdf(view, textFacesOnDisk(), {
    pictures,
    today: serverNow(app),
    createdAt: Number.isFinite(changed) ? new Date(changed) : serverNow(app),
  });
  const base64 = Buffer.from(await blob.arrayBuffer()).toString('base64');
  return { base64, filename: cardFileName(report) };
}

export interface PdfLine {
  text: string;
  size?: number;
}

const MARGIN = 56;

/**
 * A plain report's PDF: its lines one under another, each kept at its leading spaces' indent and
 * wrapped within the page, onto as many pages as they take.
 */
export async function pdfOf(title: string, lines: PdfLine[]): Promise<Buffer> {
  const pdf = createPdf(title, textFacesOnDisk(), { margin: MARGIN });
  pdf.page();
  for (const line of lines) {
    const style = { size: line.size ?? 11, colour: '#000000' };
    const indent = pdf.textWidth(/^ */.exec(line.text)?.[0] ?? '', style);
    for (const part of pdf.wrapText(line.text, pdf.contentWidth - indent, style))
      pdf.row(Math.round(style.size * 1.5), (top) => pdf.text(part, MARGIN + indent, top, style));
  }
  return Buffer.from(await (await pdf.toBlob()).arrayBuffer());
}

/** A file name with no folder part and nothing a file system could stumble on. */
export function safeFileName(...parts: string[]): string {
  const stem = parts
    .map((p) => p.replace(/[^A-Za-z0-9]+/g, '-').replace(/^-+|-+$/g, ''))
    .filter(Boolean)
    .join('-')
    .slice(0, 100);
  return `${stem || 'terminal-report'}.pdf`;
}
