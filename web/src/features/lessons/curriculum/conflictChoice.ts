// The administrator's settling of a week conflict: a base version and, per field, the other
// version's value where it should win.

export type Side = 'FIRST' | 'SECOND';

export const CONFLICT_FIELDS = [
  ['topics', 'Topic(s)'],
  ['objective', 'Objective'],
  ['activities', 'Activities'],
  ['resources', 'Resources'],
  ['status', 'Status'],
] as const;

export type ConflictField = (typeof CONFLICT_FIELDS)[number][0];

export interface ConflictChoice {
  base: Side | null;
  overrides: Partial<Record<ConflictField, Side>>;
}

export const NO_CHOICE: ConflictChoice = { base: null, overrides: {} };

/** Picking a base starts over: every override goes. */
export const pickBase = (base: Side): ConflictChoice => ({ base, overrides: {} });

/** Choosing a field's value: the base's removes the override, the other version's sets it. */
export function pickField(
  choice: ConflictChoice,
  field: ConflictField,
  side: Side,
): ConflictChoice {
  if (!choice.base) return choice;
  const overrides = { ...choice.overrides };
  if (side === choice.base) delete overrides[field];
  else overrides[field] = side;
  return { ...choice, overrides };
}

const letter = (side: Side) => (side === 'FIRST' ? 'A' : 'B');

export function applyLabel(choice: ConflictChoice, applying: boolean): string {
  if (applying) return 'Applying…';
  if (!choice.base) return 'Pick a version';
  return Object.keys(choice.overrides).length
    ? `Apply Merged Version (base ${letter(choice.base)})`
    : `Apply Version ${letter(choice.base)}`;
}

/** The overrides as the server takes them: a topic override covers `topic` and `topics`. */
export function fieldChoicesOf(choice: ConflictChoice): Record<string, Side> | null {
  const out: Record<string, Side> = {};
  for (const [field, side] of Object.entries(choice.overrides)) {
    if (field === 'topics') {
      out.topic = side;
      out.topics = side;
    } else out[field] = side;
  }
  return Object.keys(out).length ? out : null;
}
