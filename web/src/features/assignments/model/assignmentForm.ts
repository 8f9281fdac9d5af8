import { toDateTimeLocal } from '@tvh/common/dates/formatDate';
import { idOf } from '@/ui/store/records';
import { pointsTotal, questionInput, type AssignmentQuestion } from './assignmentQuestions';

// The assignment form's values, and what they become: the server's input, or the local row
// written when the server cannot be reached.

export interface AssignmentResource {
  name: string;
  url: string;
  mimeType?: string | null;
  size?: number | null;
}

export interface AssignmentFormValues {
  title: string;
  assignmentType: string;
  status: string;
  subject: string;
  class: string;
  term: string;
  /** Local date and time, as a datetime-local input holds it. */
  dueDate: string;
  opensAt: string;
  weekNumber: string;
  totalPoints: string;
  instructions: string;
  description: string;
  allowResponses: boolean;
  allowLateSubmissions: boolean;
  resources: AssignmentResource[];
  questions: AssignmentQuestion[];
}

export const emptyForm = (): AssignmentFormValues => ({
  title: '',
  assignmentType: 'HOMEWORK',
  status: 'DRAFT',
  subject: '',
  class: '',
  term: '',
  dueDate: '',
  opensAt: '',
  weekNumber: '',
  totalPoints: '',
  instructions: '',
  description: '',
  allowResponses: true,
  allowLateSubmissions: false,
  resources: [],
  questions: [],
});

/** The resource list with one more, or unchanged when no URL is given. */
export function withResource(
  list: AssignmentResource[],
  name: string,
  url: string,
): AssignmentResource[] {
  if (!url.trim()) return list;
  return [...list, { name: name.trim() || url, url: url.trim() }];
}

export const instructionLines = (text: string): string[] =>
  text
    .split('\n')
    .map((line) => line.trim())
    .filter((line) => line !== '');

/** A local date-and-time value as an ISO time; null when empty or unreadable. */
export function isoOfLocal(value: string): string | null {
  if (!value) return null;
  const t = new Date(value).getTime();
  return Number.isFinite(t) ? new Date(t).toISOString() : null;
}

/** The total the form stands for: the questions' points while there are questions. */
export function formTotalPoints(v: AssignmentFormValues): number | null {
  if (v.questions.length > 0) return pointsTotal(v.questions);
  if (v.totalPoints.trim() === '') return null;
  const n = Number(v.totalPoints);
  return Number.isFinite(n) ? n : null;
}

/**
 * The server's input for the form. Questions go along when the form has some or the
 * assignment had some (so that deleting the last one reaches the server).
 */
export function formInput(
  v: AssignmentFormValues,
  opts: { hadQuestions?: boolean } = {},
): Record<string, unknown> {
  const out: Record<string, unknown> = {
    title: v.title.trim(),
    assignmentType: v.assignmentType,
    status: v.status,
  };
  if (v.subject) out.subject = v.subject;
  if (v.class) out.class = v.class;
  if (v.term) out.term = v.term;
  const due = isoOfLocal(v.dueDate);
  if (due) out.dueDate = due;
  out.opensAt = isoOfLocal(v.opensAt);
  out.weekNumber = v.weekNumber ? Number(v.weekNumber) : null;
  out.instructions = instructionLines(v.instructions);
  if (v.description.trim()) out.description = v.description.trim();
  out.allowLateSubmissions = v.allowLateSubmissions;
  out.allowResponses = v.allowResponses;
  const total = formTotalPoints(v);
  if (total !== null) out.totalPoints = total;
  out.resources = v.resources;
  if (v.questions.length > 0 || opts.hadQuestions)
    out.questions = v.questions.map((q) => questionInput(q));
  return out;
}

/** The local row for a form saved while the server cannot be reached; written dirty. */
export function offlineRecord(
  v: AssignmentFormValues,
  owner: { school: string; teacher: string },
): Record<string, unknown> {
  return {
    title: v.title.trim(),
    description: v.description.trim(),
    assignmentType: v.assignmentType,
    status: v.status,
    schoolId: owner.school,
    teacherId: owner.teacher,
    subjectId: v.subject || null,
    classId: v.class || null,
    termId: v.term || null,
    dueDate: isoOfLocal(v.dueDate),
    opensAt: isoOfLocal(v.opensAt),
    totalPoints: formTotalPoints(v) ?? 100,
    weekNumber: v.weekNumber ? Number(v.weekNumber) : null,
    allowLateSubmissions: v.allowLateSubmissions,
    allowResponses: v.allowResponses,
    resources: v.resources ?? [],
    instructions: instructionLines(v.instructions),
    questions: (v.questions ?? []).map((q) => questionInput(q)),
  };
}

/** A time as the local store keeps it: an ISO text; a millisecond count converted; else null. */
export function normalisedTime(value: unknown): string | null {
  if (typeof value === 'string' && value.includes('T')) return value;
  const n =
    typeof value === 'number'
      ? value
      : typeof value === 'string' && value.trim() !== ''
        ? Number(value)
        : NaN;
  return Number.isFinite(n) && n > 0 ? new Date(n).toISOString() : null;
}

/** The answer's nested records, each kept as the id the local row and its screens read. */
const REFERENCE_IDS = {
  subject: 'subjectId',
  class: 'classId',
  teacher: 'teacherId',
  term: 'termId',
} as const;

/**
 * The server's answer as a local row: nested references as their ids, times normalised. A new
 * assignment's row is the only copy here until a pull, which leaves an equal version alone, so
 * it names its teacher, subject and term itself; a reference the answer leaves out is not
 * written, keeping the stored one.
 */
export function localRecordOf(answer: Record<string, unknown>): Record<string, unknown> {
  const { subject: _s, class: _c, teacher: _t, term: _r, ...rest } = answer;
  const row: Record<string, unknown> = {
    ...rest,
    dueDate: normalisedTime(answer.dueDate),
    opensAt: normalisedTime(answer.opensAt),
    updatedAt: normalisedTime(answer.updatedAt),
  };
  for (const [field, column] of Object.entries(REFERENCE_IDS))
    if (field in answer) row[column] = idOf(rest[column]) ?? idOf(answer[field]);
  return row;
}

/** The form's values for an assignment read from the store (editing). */
// eslint-disable-next-line @typescript-eslint/no-explicit-any -- store rows are loose JSON
export function formOf(a: Record<string, any>): AssignmentFormValues {
  const local = (v: unknown) => {
    const iso = normalisedTime(v);
    return iso ? toDateTimeLocal(iso) : '';
  };
  const idOf = (v: unknown) => (typeof v === 'string' ? v : ((v as { id?: string })?.id ?? ''));
  return {
    ...emptyForm(),
    title: a.title ?? '',
    assignmentType: a.assignmentType ?? a.type ?? 'HOMEWORK',
    status: (a.status ?? 'DRAFT').toUpperCase(),
    subject: a.subjectId ?? idOf(a.subject),
    class: a.classId ?? idOf(a.class),
    term: a.termId ?? idOf(a.term),
    dueDate: local(a.dueDate),
    opensAt: local(a.opensAt),
    weekNumber: a.weekNumber ? String(a.weekNumber) : '',
    totalPoints: a.totalPoints != null ? String(a.totalPoints) : '',
    instructions: Array.isArray(a.instructions) ? a.instructions.join('\n') : '',
    description: a.description ?? '',
    allowResponses: a.allowResponses !== false && a.allowResponses !== 0,
    allowLateSubmissions: a.allowLateSubmissions === true || a.allowLateSubmissions === 1,
    resources: Array.isArray(a.resources) ? a.resources : [],
    questions: Array.isArray(a.questions) ? a.questions : [],
  };
}
