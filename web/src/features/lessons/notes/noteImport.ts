// What the note editor and the upload dialog say about the scheme of work and an import: the
// scheme box of a week, the rows sent to fill the scheme, the file-name check, and the toasts.
import { counted } from '@tvh/common/naming/counted';

export interface SchemeFillWeek {
  weekNumber: number;
  topicTitle: string | null;
  objective: string | null;
  needsTopic: boolean;
  needsObjective: boolean;
  editable: boolean;
}

export interface SchemeFillStatus {
  schemeId: string | null;
  status: string | null;
  editable: boolean;
  note: string | null;
  totalWeeks: number;
  weeks: SchemeFillWeek[];
}

export interface FillRow {
  weekNumber: number;
  topic: string;
  objective: string;
}

export const OBJECTIVE_PROMPT = 'By the end of this week, the students should be able to:';

/** What the editor shows about the scheme week of a note. */
export type SchemeBox =
  | { kind: 'fill'; text: string; needsTopic: boolean; needsObjective: boolean }
  | { kind: 'topic'; text: string }
  | { kind: 'note'; text: string }
  | null;

export function schemeBoxOf(status: SchemeFillStatus | null, week: number | null): SchemeBox {
  if (!status || week === null) return null;
  const w = status.weeks.find((x) => x.weekNumber === week);
  if (!w) return null;
  const needs = w.needsTopic || w.needsObjective;
  if (needs && w.editable) {
    const text = w.needsTopic
      ? 'The scheme of work has no topic for this week yet. Add it here and it is filled in for every teacher of this class and subject. Leave it empty to skip.' +
        (w.objective ? ` Objective already there: ${w.objective}` : '')
      : 'The scheme of work has no objective for this week yet. Add one here, or leave it empty.' +
        (w.topicTitle ? ` Topic: ${w.topicTitle}.` : '');
    return { kind: 'fill', text, needsTopic: w.needsTopic, needsObjective: w.needsObjective };
  }
  if (needs) return status.note ? { kind: 'note', text: status.note } : null;
  if (w.topicTitle)
    return {
      kind: 'topic',
      text: `Scheme of work: ${w.topicTitle}${w.objective ? `. ${w.objective}` : ''}`,
    };
  return null;
}

/** The rows worth sending: trimmed, and only those with a topic or an objective. */
export function fillRowsToSend(rows: FillRow[]): FillRow[] {
  return rows
    .map((r) => ({
      weekNumber: r.weekNumber,
      topic: r.topic.trim(),
      objective: r.objective.trim(),
    }))
    .filter((r) => r.topic || r.objective);
}

export function filledToast(weeks: number[]): string | null {
  const sorted = [...new Set(weeks)].sort((a, b) => a - b);
  if (!sorted.length) return null;
  return sorted.length === 1
    ? `Scheme of work filled for week ${sorted[0]}.`
    : `Scheme of work filled for weeks ${sorted.join(', ')}.`;
}

export interface ImportAnswer {
  skipped?: number;
  assignmentsCreated?: number;
  assignmentsSkipped?: number;
  assignmentNote?: string | null;
  saved?: unknown[];
}

export function importToast(a: ImportAnswer): ['success' | 'warning', string] {
  const saved = a.saved?.length ?? 0;
  const skipped = a.skipped ?? 0;
  const made = a.assignmentsCreated ?? 0;
  const already = a.assignmentsSkipped ?? 0;
  let text = `${counted(saved, 'note')} saved`;
  if (skipped)
    text +=
      skipped === 1
        ? `, 1 left as it was (already written)`
        : `, ${skipped} left as they were (already written)`;
  if (made) text += `, ${counted(made, 'assignment')} made`;
  if (already) text += `, ${already} assignments already set`;
  return [saved > 0 || made > 0 ? 'success' : 'warning', `${text}.`];
}

/** Why a chosen file cannot be uploaded, or null for a PDF or a .docx file. */
export function uploadNameProblem(name: string): string | null {
  const lower = name.toLowerCase();
  if (lower.endsWith('.pdf') || lower.endsWith('.docx')) return null;
  if (lower.endsWith('.doc'))
    return "Old .doc files can't be read. Open it in Word, choose Save As and pick .docx, then upload that.";
  return 'Choose a PDF or a Word (.docx) file.';
}

export interface ReadQuestion {
  question: string;
  questionType: string;
  options: string[];
}

export interface ReadWeek {
  weekNumber: number;
  html: string;
  topic: string;
  objective: string;
  assignment?: { questions?: ReadQuestion[] } | null;
}

export interface ReadPart {
  label: string;
  termOrder: number;
  weeks: ReadWeek[];
}

export interface FileReading {
  link: string;
  kind: string;
  fileName: string;
  readable: boolean;
  /** Why nothing was read, when the server says (a PDF that needs its password). */
  message?: string;
  html: string;
  weeks: ReadWeek[];
  parts: ReadPart[];
}

/** The part of a several-term file for the chosen term (1-based), else the first. */
export function partIndexFor(parts: ReadPart[], termOrder: number): number {
  const i = parts.findIndex((p) => p.termOrder === termOrder);
  return i >= 0 ? i : 0;
}

export function partLine(part: ReadPart, i: number, isChosenTerm: boolean): string {
  const weeks = part.weeks.length;
  return `${part.label || `Part ${i + 1}`} · ${counted(weeks, 'week')}${isChosenTerm ? ' (this term)' : ''}`;
}

export function questionLine(q: ReadQuestion): string {
  return q.questionType === 'MCQ'
    ? `${q.question} (multiple choice: ${q.options.join(' / ')})`
    : `${q.question} (short answer)`;
}

export const noDatesText = (termName: string) =>
  `${termName || 'This term'} has no start and end dates yet, so no assignments will be made. Ask the admin to set the term's dates, then upload again.`;
