// The grade levels card's choices: each class at its automatic level (from its name) or at a
// level the school chose, from the early years (0) to Grade 12.

export interface GradeLevelRow {
  index: number;
  className: string;
  gradeLevel: number | null;
  automatic: number | null;
  corrected: boolean;
}

/** The form's value of a row: '' is automatic, else the level as text. */
export type LevelChoice = string;

export const gradeLevelLabel = (level: number) => (level <= 0 ? 'Early years' : `Grade ${level}`);

export const automaticLabel = (row: GradeLevelRow) =>
  `Automatic (${row.automatic === null ? 'not known' : gradeLevelLabel(row.automatic)})`;

export const LEVEL_OPTIONS: readonly (readonly [string, string])[] = Array.from(
  { length: 13 },
  (_, level) => [String(level), gradeLevelLabel(level)] as const,
);

/** A corrected class starts at its level, the others at automatic. */
export const startChoices = (rows: GradeLevelRow[]): LevelChoice[] =>
  rows.map((r) => (r.corrected && r.gradeLevel !== null ? String(r.gradeLevel) : ''));

/** One entry per class in the listed order: null for automatic, else the level. */
export const levelsToSend = (choices: LevelChoice[]): (number | null)[] =>
  choices.map((c) => (c === '' ? null : Number(c)));
