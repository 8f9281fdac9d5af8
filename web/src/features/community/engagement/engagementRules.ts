// The engagement pages' rules: activity names, challenge and event status by the UTC day, the
// defaults of new records and the summary lines.
import { counted } from '@tvh/common/naming/counted';

/** Activity key → [challenge label, double-XP label]. */
export const ACTIVITIES: Readonly<Record<string, readonly [string, string]>> = {
  BOOK_COMPLETED: ['Books finished', 'Finishing books'],
  READ_ALONG_COMPLETED: ['Read-alongs finished', 'Read-alongs'],
  CONTENT_VIEWED: ['Facts, pictures or videos explored', 'Facts, pictures and videos'],
  WORD_LOOKUP: ['Words looked up', 'Looking up words'],
  SELF_QUIZ_SUBMITTED: ['Self-quizzes taken', 'Self-quizzes'],
  ASSIGNMENT_SUBMITTED: ['Assignments handed in on time', 'Assignments handed in'],
  WORD_OF_THE_DAY: ['Word of the Day played', 'Word of the Day'],
  QUIZ_RUSH: ['Quiz Rush rounds played', 'Quiz Rush'],
  FLASHCARDS: ['Flashcard decks finished', 'Flashcards'],
  WORD_SCRAMBLE: ['Word Scramble rounds played', 'Word Scramble'],
  FACT_OR_FICTION: ['Fact or Fiction rounds played', 'Fact or Fiction'],
  BOSS_BATTLE: ['Boss battles fought', 'Boss Battle'],
  DAILY_PUZZLE: ['Daily Puzzles played', 'Daily Puzzle'],
};

const CHALLENGE_SPAN_MS = 1_123_200_000;
const EVENT_SPAN_MS = 518_400_000;

/** The UTC calendar day of a time, as YYYY-MM-DD. */
export const utcDay = (ms: number) => new Date(ms).toISOString().slice(0, 10);

export type RunStatus = 'Ended' | 'Upcoming' | 'Running';

export function runStatus(startDay: string, endDay: string, now: number): RunStatus {
  const today = utcDay(now);
  if (endDay < today) return 'Ended';
  if (startDay > today) return 'Upcoming';
  return 'Running';
}

export function newChallenge(now: number) {
  return {
    title: '',
    description: '',
    metric: 'COUNT' as 'COUNT' | 'XP',
    action: 'BOOK_COMPLETED',
    target: 3,
    reward: 30,
    startDay: utcDay(now),
    endDay: utcDay(now + CHALLENGE_SPAN_MS),
    audience: {
      type: 'SCHOOL' as 'SCHOOL' | 'CLASS' | 'HOUSE',
      classSections: [] as string[],
      houses: [] as string[],
    },
    mode: 'INDIVIDUAL' as 'INDIVIDUAL' | 'TEAM',
  };
}

export function newXpEvent(now: number) {
  return {
    title: '',
    multiplier: 2,
    actions: [] as string[],
    startDay: utcDay(now),
    endDay: utcDay(now + EVENT_SPAN_MS),
  };
}

export interface ChallengeLike {
  metric?: string | null;
  action?: string | null;
  target?: number | null;
  startDay?: string | null;
  endDay?: string | null;
  mode?: string | null;
  completions?: number | null;
  teamsCompleted?: number | null;
  audience?: {
    type?: string | null;
    classSections?: unknown[] | null;
    houses?: unknown[] | null;
  } | null;
}

export function challengeSummary(c: ChallengeLike): string {
  const goal =
    c.metric === 'XP'
      ? `Earn ${c.target} XP`
      : `${ACTIVITIES[c.action ?? '']?.[0] ?? c.action ?? ''}: ${c.target}`;
  return `${goal} · ${c.startDay} → ${c.endDay}`;
}

export function challengeAudience(c: ChallengeLike): string {
  const type = c.audience?.type ?? 'SCHOOL';
  if (type === 'CLASS') {
    const n = c.audience?.classSections?.length ?? 0;
    return counted(n, 'class', 'classes');
  }
  if (type === 'HOUSE') return counted(c.audience?.houses?.length ?? 0, 'house');
  return 'Whole school';
}

export function challengeFinished(c: ChallengeLike): string {
  const paid = c.completions ?? 0;
  if (c.mode === 'TEAM') return `${counted(c.teamsCompleted ?? 0, 'team')} · ${paid} students paid`;
  return counted(paid, 'student');
}

export const STATUS_TONE: Readonly<Record<RunStatus, 'ok' | 'info' | 'muted'>> = {
  Running: 'ok',
  Upcoming: 'info',
  Ended: 'muted',
};

/** The boosted activities by their double-XP labels; none means every learning activity. */
export function eventActivities(actions: readonly string[] | null | undefined): string {
  if (!actions?.length) return 'All learning';
  return actions.map((a) => ACTIVITIES[a]?.[1] ?? a).join(', ');
}

/** The award a badge gives, by its title: "An award" when it is not among the loaded ones. */
export function badgeAwardText(
  awardId: string | null | undefined,
  awards: readonly { id: string; title: string }[],
): string {
  if (!awardId) return '—';
  return awards.find((a) => a.id === awardId)?.title ?? 'An award';
}
