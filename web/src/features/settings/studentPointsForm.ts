// The student points card's form: the nine switches and each rule's points and daily cap, with
// the rule bounds and what a save sends.
import { withinLimits } from './numberLimits';
import type { NumberText } from './schoolForms';

export const POINT_SWITCHES = [
  {
    key: 'enabled',
    label: 'Student points',
    hint: 'Students earn points from their activity in the app.',
  },
  {
    key: 'attendancePointsEnabled',
    label: 'Attendance points',
    hint: 'Points for being present, and small deductions for lateness or unexcused absence.',
  },
  {
    key: 'leaderboardEnabled',
    label: 'Leaderboards',
    hint: "Class and school rankings for this term's points.",
  },
  {
    key: 'allowDisplayNames',
    label: 'Student-chosen usernames',
    hint: 'Otherwise leaderboards show first name and last initial only.',
  },
  {
    key: 'shopEnabled',
    label: 'Shop',
    hint: 'Students spend coins on streak freezes and leaderboard flair. Never affects level or rank.',
  },
  {
    key: 'stakesEnabled',
    label: 'Bet on yourself',
    hint: 'Off by default. Students stake coins on reaching a goal in a few days. Coins only — never leaderboard points.',
  },
  {
    key: 'shareFlashcards',
    label: 'Share flashcards with other schools',
    hint: 'On by default. Flashcard decks made from your lesson notes also go to students in the same grade at other schools.',
  },
  {
    key: 'shareRevisionQuestions',
    label: 'Share revision questions with other schools',
    hint: "On by default. Questions from your students' self-quizzes (never their answers or names) can appear in revision games at other schools.",
  },
  {
    key: 'disciplinaryHousePointsEnabled',
    label: 'Disciplinary records cost house points',
    hint: "Each disciplinary record takes a few points from the student's HOUSE. Never their own points.",
  },
] as const;

export type PointSwitch = (typeof POINT_SWITCHES)[number]['key'];

const ACTIVITY_LABELS: Readonly<Record<string, string>> = {
  BOOK_COMPLETED: 'Finishing a Learning Centre book',
  READ_ALONG_COMPLETED: 'Listening to a whole book (read-along)',
  CONTENT_VIEWED: 'Opening a fact, picture or video',
  WORD_LOOKUP: 'Looking up a word while reading',
  SELF_QUIZ_SUBMITTED: 'Taking a self-quiz',
  SELF_QUIZ_PER_CORRECT: 'Each correct self-quiz answer',
  SELF_QUIZ_PERFECT_BONUS: 'Perfect self-quiz bonus',
  ASSIGNMENT_ON_TIME: 'Assignment handed in on time',
  ASSIGNMENT_EARLY_BONUS: 'Bonus for a day early',
  ATTENDANCE_PRESENT: 'Present at school',
  ATTENDANCE_LATE: 'Late to school',
  ATTENDANCE_ABSENT: 'Unexcused absence',
  WORD_OF_THE_DAY_PLAYED: 'Playing Word of the Day',
  WORD_OF_THE_DAY_CORRECT: 'Word of the Day bonus for a correct answer',
  QUIZ_RUSH_PLAYED: 'Playing a round of Quiz Rush',
  QUIZ_RUSH_PER_CORRECT: 'Each correct Quiz Rush answer',
  FLASHCARDS_DECK: 'Finishing a flashcard deck (once per deck a week)',
  WORD_SCRAMBLE_PLAYED: 'Playing a round of Word Scramble',
  WORD_SCRAMBLE_PER_CORRECT: 'Each word unscrambled correctly',
  FACT_OR_FICTION_PLAYED: 'Playing a round of Fact or Fiction',
  FACT_OR_FICTION_PER_CORRECT: 'Each Fact or Fiction statement right',
  BOSS_BATTLE_PLAYED: 'Fighting a Boss Battle',
  BOSS_DEFEATED_BONUS: 'Beating the weekly boss (once a week)',
  DAILY_PUZZLE_PLAYED: 'Playing the Daily Puzzle',
  DAILY_PUZZLE_CORRECT: 'Daily Puzzle bonus for solving it',
  DAILY_QUESTS_BONUS: 'Bonus for finishing all daily quests',
  WEEKLY_CHALLENGE_BONUS: 'Bonus for each weekly challenge',
  DISCIPLINARY_HOUSE_POINTS: 'House points per disciplinary record (if turned on)',
};

export interface PointRule {
  rule: string;
  points: number;
  defaultPoints: number;
  dailyCap: number | null;
  defaultDailyCap: number | null;
}

export type PointSettings = Record<PointSwitch, boolean> & {
  rules: PointRule[];
  updatedAt: string | null;
};

export interface RuleEntry {
  rule: string;
  points: NumberText;
  dailyCap: NumberText;
}

export interface PointsForm {
  switches: Record<PointSwitch, boolean>;
  rules: RuleEntry[];
}

export const activityLabel = (rule: string) => ACTIVITY_LABELS[rule] ?? rule;

/** A deduction (a negative default) runs from −20 to 0, a reward from 0 to 100. */
export const pointLimits = (r: PointRule) =>
  r.defaultPoints < 0 ? { min: -20, max: 0 } : { min: 0, max: 100 };
export const CAP_LIMITS = { min: 1, max: 50 };

export function pointsForm(settings: PointSettings): PointsForm {
  return {
    switches: Object.fromEntries(
      POINT_SWITCHES.map((s) => [s.key, settings[s.key] === true]),
    ) as Record<PointSwitch, boolean>,
    rules: settings.rules.map((r) => ({
      rule: r.rule,
      points: r.points,
      dailyCap: r.dailyCap ?? '',
    })),
  };
}

/** Every rule back at its defaults; the switches stay as they are. */
export function withDefaultValues(form: PointsForm, rules: PointRule[]): PointsForm {
  return {
    ...form,
    rules: rules.map((r) => ({
      rule: r.rule,
      points: r.defaultPoints,
      dailyCap: r.defaultDailyCap ?? '',
    })),
  };
}

/** The numbers a rule entry stands for: empty is the default, past a bound is the bound. */
export function settledRule(r: PointRule, entry: RuleEntry) {
  const points = withinLimits(entry.points, r.defaultPoints, pointLimits(r));
  const dailyCap =
    r.defaultDailyCap === null ? null : withinLimits(entry.dailyCap, r.defaultDailyCap, CAP_LIMITS);
  return { rule: r.rule, points, dailyCap };
}

/** The label of a rule row, which tells when the points in the form are not the default. */
export function ruleLabel(r: PointRule, entry: RuleEntry): string {
  const { points } = settledRule(r, entry);
  const label = activityLabel(r.rule);
  return points === r.defaultPoints ? label : `${label} (default ${r.defaultPoints})`;
}

/** The save's input: every switch, and only the rules whose points or cap are not the defaults. */
export function pointsInput(form: PointsForm, rules: PointRule[]) {
  const entries = new Map(form.rules.map((e) => [e.rule, e]));
  const changed = rules
    .map((r) => settledRule(r, entries.get(r.rule) ?? { rule: r.rule, points: '', dailyCap: '' }))
    .filter(
      (s, i) => s.points !== rules[i].defaultPoints || s.dailyCap !== rules[i].defaultDailyCap,
    )
    .map((s) => ({ rule: s.rule, points: s.points, dailyCap: s.dailyCap }));
  return { ...form.switches, rules: changed };
}
