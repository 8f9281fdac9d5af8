// What the paper review and the flagged-question queue read from stored sets.
import type { KitBadgeTone } from '@/ui/kit';
import type { Question, QuestionSet } from '@tvh/common/questionSets/questionSetTypes';

export const PAPER_STATUS: Record<string, { label: string; tone: KitBadgeTone }> = {
  APPROVED: { label: 'Approved', tone: 'ok' },
  DISAPPROVED: { label: 'Disapproved', tone: 'bad' },
  DRAFT: { label: 'Draft', tone: 'muted' },
  PENDING: { label: 'Pending', tone: 'muted' },
  SUBMITTED: { label: 'Submitted', tone: 'muted' },
};

export const KIND_LABELS: Record<string, string> = {
  MCQ: 'MCQ',
  ESSAY: 'ESSAY',
  SHORT_ANSWER: 'Short Answer',
  TRUE_FALSE: 'True / False',
};

export const DIFFICULTY_LABELS: Record<string, string> = {
  EASY: 'Easy',
  MEDIUM: 'Medium',
  HARD: 'Hard',
};

export const questionsOf = (set: Pick<QuestionSet, 'sections'>): Question[] =>
  (set.sections ?? []).flatMap((s) => s.questions ?? []);

/** The kind most questions of the set have; a tie goes to the kind met first. */
export function mostFrequentKind(set: Pick<QuestionSet, 'sections'>): string | null {
  const counts = new Map<string, number>();
  for (const q of questionsOf(set))
    counts.set(q.questionType, (counts.get(q.questionType) ?? 0) + 1);
  let best: string | null = null;
  for (const [kind, n] of counts) if (best === null || n > counts.get(best)!) best = kind;
  return best;
}

export interface QuestionFlag {
  id?: string | null;
  resolved?: boolean | null;
  flaggedAt?: string | null;
  context?: string | null;
  comment?: string | null;
}

export interface FlagEntry {
  key: string;
  set: QuestionSet;
  question: Question;
  flag: QuestionFlag;
}

type FlaggedQuestion = Question & { hasOpenFlag?: boolean | null; flags?: QuestionFlag[] | null };

/** Every open flag of every flagged question of the sets, in order. */
export function openFlagEntries(sets: readonly QuestionSet[]): FlagEntry[] {
  return sets.flatMap((set) =>
    (questionsOf(set) as FlaggedQuestion[])
      .filter((q) => q.hasOpenFlag)
      .flatMap((question) =>
        (question.flags ?? [])
          .filter((flag) => !flag.resolved)
          .map((flag) => ({
            key: flag.id || `${question.id}-${flag.flaggedAt ?? ''}`,
            set,
            question,
            flag,
          })),
      ),
  );
}

/** The first 120 characters of a text, with "…" when there was more. */
export const shortText = (text: string) => (text.length > 120 ? `${text.slice(0, 120)}…` : text);
