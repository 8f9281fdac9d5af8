import { InflateCapError } from './inflateBudget.js';
import { PdfPasswordError, pdfLines } from './pdfFileText.js';
import { docxLines } from './wordFileText.js';

// How an uploaded lesson-note file is read: its lines split into weeks at lines "Week <n>",
// into terms at lines "First Term" to "Third Term", and each week's numbered questions (those
// ending in "?", multiple choice when lines "A." to "D." follow) taken as its assignment.

export interface ReadQuestion {
  question: string;
  questionType: 'MCQ' | 'SHORT_ANSWER';
  options: string[];
}

export interface ReadWeek {
  weekNumber: number;
  html: string;
  topic: string;
  objective: string;
  assignment: { questions: ReadQuestion[] };
}

export interface ReadPart {
  label: string;
  termOrder: number;
  weeks: ReadWeek[];
}

export interface FileReading {
  readable: boolean;
  html: string;
  weeks: ReadWeek[];
  parts: ReadPart[];
  /** Why nothing was read, for a file without readable text. */
  message?: string;
}

/** The kinds of lesson file taken; an old .doc is kept but never read. */
export type LessonFileKind = 'PDF' | 'DOCX' | 'DOC';

/** The answer for a file none of whose text could be read, whatever the reason. */
export const UNREADABLE_FILE =
  'No text could be read from this file (it may be a scan). It will be kept as an attached file on one note for the whole term.';

/** The answer for a PDF that opens only with its password. */
export const PASSWORD_PROTECTED_PDF =
  'This PDF is protected by a password, so its text could not be read. It will be kept as an attached file on one note for the whole term. To have it split into weeks, save a copy without the password and upload that.';

const TERMS = ['first', 'second', 'third'];
const WEEK_LINE = /^week\s+(\d{1,2})\b[\s:.\-–—]*(.*)$/i;
const TERM_LINE = /^(first|second|third)\s+term\b[\s:.\-–—]*$/i;
const QUESTION_LINE = /^\d{1,3}\s*[.)]\s*(.+\?)$/;
const OPTION_LINE = /^([A-D])\s*[.)]\s*(.+)$/;
const TOPIC_LINE = /^topic\s*[:\-–—]\s*(.+)$/i;
const OBJECTIVE_LINE = /^objectives?\s*[:\-–—]\s*(.+)$/i;

const escape = (s: string) =>
  s.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');

const htmlOf = (lines: string[]) => lines.map((l) => `<p>${escape(l)}</p>`).join('');

function questionsOf(lines: string[]): ReadQuestion[] {
  const out: ReadQuestion[] = [];
  for (let i = 0; i < lines.length; i++) {
    const q = QUESTION_LINE.exec(lines[i]);
    if (!q) continue;
    const options: string[] = [];
    const letters = 'ABCD';
    while (i + 1 < lines.length) {
      const o = OPTION_LINE.exec(lines[i + 1]);
      if (!o || o[1].toUpperCase() !== letters[options.length]) break;
      options.push(o[2].trim());
      i++;
    }
    const mcq = options.length === 4;
    out.push({
      question: q[1].trim(),
      questionType: mcq ? 'MCQ' : 'SHORT_ANSWER',
      options: mcq ? options : [],
    });
  }
  return out;
}

function weekOf(weekNumber: number, heading: string, body: string[]): ReadWeek {
  const topicLine = body.map((l) => TOPIC_LINE.exec(l)?.[1]).find(Boolean);
  const objectiveLine = body.map((l) => OBJECTIVE_LINE.exec(l)?.[1]).find(Boolean);
  return {
    weekNumber,
    html: htmlOf(body),
    topic: (topicLine ?? heading).trim(),
    objective: (objectiveLine ?? '').trim(),
    assignment: { questions: questionsOf(body) },
  };
}

/** The weeks of a run of lines; lines before the first week heading belong to no week. */
function weeksOf(lines: string[]): ReadWeek[] {
  const weeks: ReadWeek[] = [];
  let current: { n: number; heading: string; body: string[] } | null = null;
  const close = () => {
    if (current) weeks.push(weekOf(current.n, current.heading, current.body));
  };
  for (const line of lines) {
    const w = WEEK_LINE.exec(line);
    const n = w ? Number(w[1]) : 0;
    if (w && n >= 1 && n <= 20) {
      close();
      current = { n, heading: w[2] ?? '', body: [] };
    } else if (current) current.body.push(line);
  }
  close();
  return weeks;
}

export function readLessonLines(lines: string[]): FileReading {
  const clean = lines.map((l) => l.trim()).filter(Boolean);
  const parts: ReadPart[] = [];
  let open: { label: string; termOrder: number; lines: string[] } | null = null;
  const outside: string[] = [];
  const close = () => {
    if (open)
      parts.push({ label: open.label, termOrder: open.termOrder, weeks: weeksOf(open.lines) });
  };
  for (const line of clean) {
    const t = TERM_LINE.exec(line);
    if (t) {
      close();
      open = { label: line, termOrder: TERMS.indexOf(t[1].toLowerCase()) + 1, lines: [] };
    } else if (open) open.lines.push(line);
    else outside.push(line);
  }
  close();
  return {
    ...(clean.length ? {} : { message: UNREADABLE_FILE }),
    readable: clean.length > 0,
    html: htmlOf(clean),
    weeks: parts.length
      ? parts[0].weeks.length
        ? parts[0].weeks
        : weeksOf(outside)
      : weeksOf(outside),
    parts,
  };
}

/**
 * The reading of a lesson file's bytes. A file that inflates past the cap reads as nothing; a
 * PDF that needs its password says so.
 */
export async function readLessonFile(kind: LessonFileKind, bytes: Buffer): Promise<FileReading> {
  let lines: string[] = [];
  try {
    lines = kind === 'PDF' ? await pdfLines(bytes) : kind === 'DOCX' ? docxLines(bytes) : [];
  } catch (err) {
    if (err instanceof PdfPasswordError)
      return { ...readLessonLines([]), message: PASSWORD_PROTECTED_PDF };
    if (!(err instanceof InflateCapError)) throw err;
  }
  return readLessonLines(lines);
}
