// A cover plan as the server returns it, with its labels.
import type { CoverPlanByIdAnswer, CoverPlanChoiceInput } from '@/sync/answers.generated';
import type { KitBadgeTone } from '../kit';

/** Every cover plan document asks for the same fields, so one answer's plan stands for all. */
export type CoverPlan = NonNullable<CoverPlanByIdAnswer['coverPlan']>;
export type CoverPlanLesson = CoverPlan['lessons'][number];
export type CoverOptionView = CoverPlanLesson['options'][number];

type Labelled = { label: string; tone: KitBadgeTone };

// By the status the server gives: one it has since added has no label here.
export const PLAN_STATUS: Readonly<Record<string, Labelled | undefined>> = {
  PROPOSED: { label: 'Proposed', tone: 'warn' },
  ACCEPTED: { label: 'Accepted', tone: 'ok' },
  CANCELLED: { label: 'Cancelled', tone: 'muted' },
};

const OPEN_LESSON: Labelled = { label: 'Not decided', tone: 'muted' };

export const LESSON_STATUS: Readonly<Record<string, Labelled | undefined>> = {
  OPEN: OPEN_LESSON,
  COVERED: { label: 'Covered', tone: 'ok' },
  NO_COVER: { label: 'No cover', tone: 'warn' },
  MOVED: { label: 'No longer on the timetable', tone: 'muted' },
};

/** A lesson's label; a status without one reads as not decided. */
export const lessonStatusOf = (status: string): Labelled => LESSON_STATUS[status] ?? OPEN_LESSON;

export const NO_COVER = '__none__';

/** One lesson's edit: the picked value ("" none, "__none__" no cover) and the note. */
export interface LessonEdit {
  choice?: string;
  note?: string;
}

/** The edits as the server takes them: one choice per edited lesson. */
export function choicesOf(edits: Readonly<Record<string, LessonEdit>>): CoverPlanChoiceInput[] {
  return Object.entries(edits).map(([key, edit]) => {
    const choice: CoverPlanChoiceInput = { key };
    if (edit.choice === NO_COVER) choice.noCover = true;
    else if (edit.choice !== undefined) choice.teacher = edit.choice || null;
    if (edit.note !== undefined) choice.note = edit.note;
    return choice;
  });
}

/** The choice a lesson shows: the edited one, else no cover, else the chosen teacher. */
export function shownChoice(lesson: CoverPlanLesson, edit: LessonEdit | undefined): string {
  if (edit?.choice !== undefined) return edit.choice;
  if (lesson.status === 'NO_COVER') return NO_COVER;
  return lesson.chosenId ?? '';
}
