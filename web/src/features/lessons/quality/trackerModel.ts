// The tracker's shapes as the server answers them, and the labels, tones and short texts the
// page builds from them. Every figure and reading is the server's; nothing here computes one.
import type { LessonObservationsAnswer } from '@/sync/answers.generated';
import type { KitBadgeTone } from '@/ui/kit';
import { toNoonUtc } from '@tvh/common/dates/utcDays';
import { counted } from '@tvh/common/naming/counted';
import { titleCase } from '@tvh/common/naming/textCase';

export interface QualityAccess {
  isLead: boolean;
  isTeacher: boolean;
  canOpen: boolean;
}

export interface QualityTerm {
  id: string;
  name: string;
  current: boolean;
  sessionId: string;
  sessionLabel: string;
}

export interface CoverageRow {
  id: string;
  classSectionId: string;
  classLabel: string;
  subjectId: string;
  subjectName: string;
  teacherNames: string[];
  schemeId: string | null;
  schemeStatus: string | null;
  plannedWeeks: number;
  currentWeek: number | null;
  lessonNotes: number;
  termLessonNote: boolean;
  reading: string;
}

export interface TeachingCoverage {
  termId: string | null;
  termName: string | null;
  terms: QualityTerm[];
  rows: CoverageRow[];
  dataNotes: string[];
}

export type MarkStatus = 'TAUGHT' | 'PARTLY' | 'NOT_TAUGHT';
export type TaughtState = MarkStatus | 'NOT_MARKED' | 'NOT_PLANNED';

export interface WeekMark {
  status: MarkStatus;
  taughtOn: string | null;
  note: string | null;
  markedByName: string | null;
  markedAt: string | null;
}

export interface TeachingWeek {
  id: string;
  weekNumber: number;
  topics: { id: string; title: string; strand: string | null }[];
  objective: string | null;
  planned: boolean;
  due: boolean;
  hasLessonNote: boolean;
  lessonNote: string | null;
  mark: WeekMark | null;
}

export interface TeachingWeeks {
  classLabel: string;
  subjectName: string;
  schemeId: string | null;
  currentWeek: number | null;
  canMark: boolean;
  weeks: TeachingWeek[];
}

export interface TopicEvidence {
  topicId: string;
  title: string;
  weeks: number[];
  taught: TaughtState;
  taughtOn: string | null;
  questions: number;
  studentsAssessed: number;
  classPercent: number | null;
  studentsBelow: number;
  thin: boolean;
  signal: string;
  signalLabel: string;
  signalText: string;
  reading: string;
}

export interface TopicEvidenceAnswer {
  classLabel: string;
  subjectName: string;
  topics: TopicEvidence[];
  unlinkedQuestions: number;
  howWorkedOut: string;
  dataNotes: string[];
}

/** A class and subject of the coverage table, as "Results by topic" is asked for it. */
export interface RowChoice {
  classSectionId: string;
  subjectId: string;
  label: string;
}

export const TAUGHT_LABELS: Record<TaughtState, [string, KitBadgeTone | undefined]> = {
  TAUGHT: ['Taught', 'ok'],
  PARTLY: ['Partly taught', 'warn'],
  NOT_TAUGHT: ['Not taught', 'bad'],
  NOT_MARKED: ['Not marked', undefined],
  NOT_PLANNED: ['Not in scheme', undefined],
};

export const MARK_CHOICES: ReadonlyArray<readonly [string, string]> = [
  ['', 'Not marked'],
  ['TAUGHT', 'Taught'],
  ['PARTLY', 'Partly taught'],
  ['NOT_TAUGHT', 'Not taught'],
];

export function signalTone(signal: string): KitBadgeTone {
  if (signal === 'REVISIT') return 'bad';
  if (signal === 'OK') return 'ok';
  return 'warn';
}

export const LINK_LABELS: Record<string, string> = {
  LINKED: 'Linked by hand',
  NAME: 'Matched by its topic text',
  WEEK: "From its assignment's week",
};

/** "62%", or "—" when there is no figure. */
export function percentText(value: number | null | undefined): string {
  return typeof value === 'number' && Number.isFinite(value) ? `${Math.round(value)}%` : '—';
}

/** The lesson notes a coverage row has, in the words of its "Taught so far" column. */
export function lessonNoteText(weekly: number, wholeTerm: boolean): string {
  const weeklyText = weekly > 0 ? counted(weekly, 'weekly lesson note') : '';
  if (wholeTerm)
    return weeklyText ? `Whole-term lesson note, ${weeklyText}` : 'Whole-term lesson note';
  return weeklyText;
}

export const rowLabel = (row: { classLabel: string; subjectName: string }) =>
  `${row.classLabel} · ${row.subjectName}`;

/** The sessions of the listed terms, in the order they first appear. */
export function sessionsOf(terms: readonly QualityTerm[]): [string, string][] {
  const out: [string, string][] = [];
  for (const t of terms)
    if (!out.some(([id]) => id === t.sessionId)) out.push([t.sessionId, t.sessionLabel]);
  return out;
}

/** The term a session choice lands on: its current term, else its first. */
export function termOfSession(terms: readonly QualityTerm[], sessionId: string): string | null {
  const own = terms.filter((t) => t.sessionId === sessionId);
  return (own.find((t) => t.current) ?? own[0])?.id ?? null;
}

/** A term as the other screens name it ("Second Term"), whatever case it was typed in. */
export const termLabel = (t: QualityTerm) => {
  const name = titleCase(t.name);
  return t.current ? `${name} · current` : name;
};

/** A week's topics as a line: "<strand>: " before a strand's title. */
export function weekTopicsText(week: TeachingWeek): string {
  if (week.topics.length === 0) return week.planned ? 'No topic chosen' : 'Nothing planned';
  return week.topics.map((t) => (t.strand ? `${t.strand}: ${t.title}` : t.title)).join(', ');
}

/** Where the week's lesson note stands, and who marked it. */
export function weekNoteText(week: TeachingWeek): string {
  let text = 'No lesson note';
  if (week.lessonNote === 'TERM') text = "Covered by the term's lesson note";
  else if (week.hasLessonNote) text = 'Lesson note written';
  return week.mark?.markedByName ? `${text} · marked by ${week.mark.markedByName}` : text;
}

/** The week mark as the server is sent it: a date only for a week taught in full or in part. */
export function markInput(
  week: TeachingWeek,
  classSectionId: string,
  status: MarkStatus | null,
  day: string,
  note: string,
) {
  return {
    schemeOfWorkWeekId: week.id,
    classSectionId,
    status,
    taughtOn: status && status !== 'NOT_TAUGHT' ? toNoonUtc(day) : null,
    note,
  };
}

export type FollowUpStatus = 'OPEN' | 'DONE' | 'DROPPED';

export interface QualityAction {
  id: string;
  title: string;
  detail: string | null;
  ownerId: string | null;
  ownerName: string | null;
  createdByName: string | null;
  reviewDate: string | null;
  status: FollowUpStatus;
  overdue: boolean;
  outcome: string | null;
  closedAt: string | null;
  closedByName: string | null;
  contextLabel: string | null;
  mine: boolean;
  canEdit: boolean;
  canClose: boolean;
  canReopen: boolean;
}

export const FOLLOW_UP_LABELS: Record<FollowUpStatus, [string, KitBadgeTone]> = {
  OPEN: ['Open', 'warn'],
  DONE: ['Done', 'ok'],
  DROPPED: ['Dropped', 'muted'],
};

/** What a new follow-up is about, when it is added from a topic or an observation. */
export interface FollowUpSeed {
  sourceKind: 'GENERAL' | 'TOPIC' | 'OBSERVATION';
  sourceId?: string | null;
  classSectionId?: string | null;
  subjectId?: string | null;
  topicId?: string | null;
  ownerId?: string | null;
  about?: string;
}

export interface FollowUpForm {
  title: string;
  ownerId: string;
  day: string;
  detail: string;
}

/** The follow-up as saved: the owner left out when none is chosen, the day at noon UTC. */
export function followUpInput(
  form: FollowUpForm,
  editing: QualityAction | null,
  seed: FollowUpSeed | null,
) {
  const base = {
    title: form.title.trim(),
    detail: form.detail,
    ...(form.ownerId ? { ownerId: form.ownerId } : {}),
    reviewDate: toNoonUtc(form.day),
  };
  if (editing) return { id: editing.id, ...base };
  const s = seed ?? { sourceKind: 'GENERAL' as const };
  return {
    ...base,
    sourceKind: s.sourceKind,
    sourceId: s.sourceId ?? null,
    classSectionId: s.classSectionId ?? null,
    subjectId: s.subjectId ?? null,
    topicId: s.topicId ?? null,
    ...(s.about ? { contextLabel: s.about } : {}),
  };
}

/** A lesson observation as the server answers it to the reader. */
export type LessonObservation = LessonObservationsAnswer['lessonObservations'][number];
export type ObservationRating = LessonObservation['ratings'][number];

export interface ObservationRubric {
  name: string;
  levels: string[];
  criteria: { key: string; label: string; description: string }[];
  custom: boolean;
}

/** "JSS 1 A · Mathematics · Fractions": what is known of the lesson. */
export const lessonLine = (o: LessonObservation) =>
  [o.classLabel, o.subjectName, o.topicText].filter(Boolean).join(' · ');

/** A level button pressed again clears the rating's level. */
export const nextLevel = (current: number | null, pressed: number) =>
  current === pressed ? null : pressed;

/** The seed of a follow-up added from a shared observation. */
export function observationSeed(o: LessonObservation, isLead: boolean, when: string): FollowUpSeed {
  return {
    sourceKind: 'OBSERVATION',
    sourceId: o.id,
    ownerId: isLead && !o.aboutMe ? o.teacherId : null,
    about: `the lesson of ${when}`,
  };
}
