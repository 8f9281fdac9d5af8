// The assignment page's edit dialog: its values, and the update it sends.
import { toDateTimeLocal } from '@tvh/common/dates/formatDate';
import { instructionLines, isoOfLocal, normalisedTime } from './assignmentForm';
import { pointsTotal, questionInput, type AssignmentQuestion } from './assignmentQuestions';

/* eslint-disable @typescript-eslint/no-explicit-any -- store rows are loose JSON */
type Loose = Record<string, any>;

export interface EditValues {
  title: string;
  description: string;
  instructions: string;
  /** Local date and time, as the input holds it. */
  dueDate: string;
  totalPoints: string;
  allowLateSubmissions: boolean;
  allowResponses: boolean;
  questions: AssignmentQuestion[];
}

export function editValuesOf(a: Loose): EditValues {
  const due = normalisedTime(a.dueDate);
  return {
    title: a.title ?? '',
    description: a.description ?? '',
    instructions: Array.isArray(a.instructions) ? a.instructions.join('\n') : '',
    dueDate: due ? toDateTimeLocal(due) : '',
    totalPoints: a.totalPoints != null ? String(a.totalPoints) : '',
    allowLateSubmissions: a.allowLateSubmissions === true || a.allowLateSubmissions === 1,
    allowResponses: a.allowResponses !== false && a.allowResponses !== 0,
    questions: Array.isArray(a.questions) ? a.questions : [],
  };
}

/** The update: the due time only when it was changed, so an untouched one is never moved. */
export function editInput(id: string, v: EditValues, before: EditValues): Loose {
  const out: Loose = { id, title: v.title.trim() };
  if (v.description.trim()) out.description = v.description.trim();
  out.instructions = instructionLines(v.instructions);
  if (v.dueDate !== before.dueDate) {
    const due = isoOfLocal(v.dueDate);
    if (due) out.dueDate = due;
  }
  const total =
    v.questions.length > 0
      ? pointsTotal(v.questions)
      : v.totalPoints.trim() === ''
        ? NaN
        : Number(v.totalPoints);
  if (Number.isFinite(total)) out.totalPoints = total;
  out.allowLateSubmissions = v.allowLateSubmissions;
  out.allowResponses = v.allowResponses;
  out.questions = v.questions.map((q) => questionInput(q, { dropEmptyDifficulty: true }));
  return out;
}
