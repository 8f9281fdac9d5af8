// The lesson note as the pages use it: its labels, the snippet on its card, the weeks a new note
// may be written for, the flag banner, dictation into its content, and the local records kept
// from a server answer or written offline.
import { counted } from '@tvh/common/naming/counted';

type Row = Record<string, unknown>;

export interface NoteFlag {
  id: string;
  comment: string;
  resolved: boolean;
}

export interface NoteAttachment {
  url: string;
  fileName: string | null;
  kind: string | null;
}

export interface LessonNote {
  id: string;
  weekNumber: number | null;
  content: string;
  attachment: NoteAttachment | null;
  flags: NoteFlag[];
  hasOpenFlag: boolean;
}

/** Weeks a note may be written for. */
export const NOTE_WEEKS = 15;
export const WHOLE_TERM = 'term';

const idOf = (v: unknown): string | null => {
  if (typeof v === 'string' && v) return v;
  if (v && typeof v === 'object') {
    const id = (v as Row).id;
    return typeof id === 'string' && id ? id : null;
  }
  return null;
};

const weekOf = (v: unknown): number | null =>
  v === null || v === undefined || v === '' || !Number.isFinite(Number(v)) ? null : Number(v);

function attachmentOf(v: unknown): NoteAttachment | null {
  const a = v && typeof v === 'object' ? (v as Row) : null;
  if (!a || typeof a.url !== 'string' || !a.url) return null;
  return {
    url: a.url,
    fileName: typeof a.fileName === 'string' && a.fileName ? a.fileName : null,
    kind: typeof a.kind === 'string' && a.kind ? a.kind : null,
  };
}

function flagsOf(v: unknown): NoteFlag[] {
  return (Array.isArray(v) ? (v as Row[]) : [])
    .filter((f) => f && typeof f === 'object')
    .map((f) => ({
      id: String(f.id ?? ''),
      comment: String(f.comment ?? ''),
      resolved: f.resolved === true || f.resolved === 1,
    }));
}

/** A note read from the local store or answered by the server. */
export function noteOf(row: Row): LessonNote {
  return {
    id: String(row.id ?? ''),
    weekNumber: weekOf(row.weekNumber),
    content: typeof row.content === 'string' ? row.content : '',
    attachment: attachmentOf(row.attachment),
    flags: flagsOf(row.flags),
    hasOpenFlag: row.hasOpenFlag === true || row.hasOpenFlag === 1,
  };
}

export const weekLabel = (week: number | null) => (week === null ? 'Whole term' : `Week ${week}`);

/** "PDF" for a PDF, "Word" for any other kind of file. */
export const fileKindLabel = (kind: string | null) =>
  (kind ?? '').toUpperCase() === 'PDF' ? 'PDF' : 'Word';

/** Rich text as one line of plain text. */
export const plainSnippet = (html: string) =>
  html
    .replace(/<[^>]*>/g, ' ')
    .replace(/\s+/g, ' ')
    .trim();

export function noteSnippet(note: LessonNote): string {
  const text = plainSnippet(note.content);
  if (text) return text;
  if (note.attachment) return note.attachment.fileName ?? 'Attached file';
  return 'No notes written yet';
}

export const firstOpenFlag = (note: LessonNote) => note.flags.find((f) => !f.resolved) ?? null;

/** What "+ Write a note for…" offers: the whole term while it has no note, and free weeks. */
export function newNoteChoices(notes: LessonNote[]): { value: string; label: string }[] {
  const taken = new Set(notes.map((n) => n.weekNumber));
  const choices = taken.has(null) ? [] : [{ value: WHOLE_TERM, label: 'The whole term' }];
  for (let n = 1; n <= NOTE_WEEKS; n++)
    if (!taken.has(n)) choices.push({ value: String(n), label: `Week ${n}` });
  return choices;
}

export interface FlagLine {
  note: LessonNote;
  label: string;
  comment: string;
}

export function flagBanner(notes: LessonNote[]): { title: string; lines: FlagLine[] } | null {
  const flagged = notes.filter((n) => n.hasOpenFlag);
  if (!flagged.length) return null;
  return {
    title: `Admin flagged ${counted(flagged.length, 'note')}`,
    lines: flagged.map((note) => ({
      note,
      label: note.weekNumber === null ? 'Whole term:' : `Week ${note.weekNumber}:`,
      comment: firstOpenFlag(note)?.comment ?? '',
    })),
  };
}

const escapeText = (s: string) =>
  s.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

/** The content with a dictated transcript added as its last paragraph; an empty one adds nothing. */
export function withTranscript(content: string, transcript: string | null): string {
  const said = (transcript ?? '').trim();
  if (!said) return content;
  const paragraph = `<p>${escapeText(said)}</p>`;
  return plainSnippet(content) ? `${content}${paragraph}` : paragraph;
}

export interface NoteOwner {
  school: string;
  teacher: string;
}

/** The local record of a server answer. */
export function noteRecordOf(answer: Row, owner: NoteOwner): Row {
  const attachment = attachmentOf(answer.attachment);
  return {
    id: answer.id,
    school: owner.school,
    teacher: owner.teacher,
    classSection: idOf(answer.classSection),
    subject: idOf(answer.subject),
    term: idOf(answer.term),
    schemeOfWorkWeek: idOf(answer.schemeOfWorkWeek),
    weekNumber: weekOf(answer.weekNumber),
    content: typeof answer.content === 'string' ? answer.content : '',
    attachment,
    flags: Array.isArray(answer.flags) ? answer.flags : [],
    hasOpenFlag: answer.hasOpenFlag === true ? 1 : 0,
    updatedAt: answer.updatedAt ?? null,
    createdAt: answer.createdAt ?? null,
  };
}

export interface NoteChoice {
  classSection: string;
  subject: string;
  term: string;
}

/** A temporary id the sync engine replaces with the server's. */
export const localId = (now: number) => `local_${now}`;
