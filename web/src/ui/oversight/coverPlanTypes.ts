// A cover plan as the server returns it, with its labels.
import type { KitBadgeTone } from '../kit';

export interface CoverOptionView {
  id: string;
  name: string;
  lessonsToday: number | null;
  coversThisWeek: number | null;
  reasons: string[];
  overLimit: boolean;
  limitReasons: string[];
}

export interface CoverPlanLesson {
  key: string;
  className: string | null;
  period: number | null;
  subjectName: string | null;
  timeStart: string | null;
  timeEnd: string | null;
  proposedId: string | null;
  proposedName: string | null;
  chosenId: string | null;
  chosenName: string | null;
  note: string | null;
  status: 'OPEN' | 'COVERED' | 'NO_COVER' | 'MOVED';
  options: CoverOptionView[];
}

export interface CoverPlan {
  id: string;
  date: string;
  weekday: string | null;
  teacherId: string | null;
  teacherName: string | null;
  reason: string | null;
  status: 'PROPOSED' | 'ACCEPTED' | 'CANCELLED';
  acceptedAt: string | null;
  acceptedByName: string | null;
  lessons: CoverPlanLesson[];
  history: { at: string; action: string; byName: string | null; text: string | null }[];
}

type Labelled = { label: string; tone: KitBadgeTone };

export const PLAN_STATUS: Readonly<Record<CoverPlan['status'], Labelled>> = {
  PROPOSED: { label: 'Proposed', tone: 'warn' },
  ACCEPTED: { label: 'Accepted', tone: 'ok' },
  CANCELLED: { label: 'Cancelled', tone: 'muted' },
};

export const LESSON_STATUS: Readonly<Record<CoverPlanLesson['status'], Labelled>> = {
  OPEN: { label: 'Not decided', tone: 'muted' },
  COVERED: { label: 'Covered', tone: 'ok' },
  NO_COVER: { label: 'No cover', tone: 'warn' },
  MOVED: { label: 'No longer on the timetable', tone: 'muted' },
};

export const NO_COVER = '__none__';

/** One lesson's edit: the picked value ("" none, "__none__" no cover) and the note. */
export interface LessonEdit {
  choice?: string;
  note?: string;
}

/** The edits as the server takes them: one choice per edited lesson. */
export function choicesOf(edits: Readonly<Record<string, LessonEdit>>) {
  return Object.entries(edits).map(([key, edit]) => {
    const choice: Record<string, unknown> = { key };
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
