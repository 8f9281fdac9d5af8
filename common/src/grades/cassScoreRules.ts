// How a student's continuous-assessment total for one subject and term is formed from the term's
// CASS components, and what a missing, absent or excused score counts for. Every page that shows
// a CASS total goes through computeCassTotal, so a school's rules mean the same thing everywhere.

export type CassRule = 'ZERO' | 'LEAVE_OUT';
export type CassPublishRule = 'WARN' | 'BLOCK';

export interface CassScoreRules {
  missing: CassRule;
  absent: CassRule;
  excused: CassRule;
  publishWhenMissing: CassPublishRule;
}

export const DEFAULT_CASS_SCORE_RULES: Readonly<CassScoreRules> = Object.freeze({
  missing: 'ZERO',
  absent: 'ZERO',
  excused: 'LEAVE_OUT',
  publishWhenMissing: 'WARN',
});

const SCORE_RULES: readonly string[] = ['ZERO', 'LEAVE_OUT'];
const PUBLISH_RULES: readonly string[] = ['WARN', 'BLOCK'];

type Loose = Record<string, unknown>;

const isObject = (v: unknown): v is Loose => typeof v === 'object' && v !== null;

/** Stored rules over the defaults; a value the rules do not know keeps the default. */
export function normaliseCassScoreRules(stored?: unknown): CassScoreRules {
  const rules: CassScoreRules = { ...DEFAULT_CASS_SCORE_RULES };
  if (!isObject(stored)) return rules;
  for (const key of ['missing', 'absent', 'excused'] as const) {
    const value = stored[key];
    if (typeof value === 'string' && SCORE_RULES.includes(value)) rules[key] = value as CassRule;
  }
  const publish = stored.publishWhenMissing;
  if (typeof publish === 'string' && PUBLISH_RULES.includes(publish))
    rules.publishWhenMissing = publish as CassPublishRule;
  return rules;
}

export type CassScoreStatus = 'SCORED' | 'ABSENT' | 'EXCUSED' | 'MISSING';

/** The marks a status prints as, on report cards and in the score grid. */
export const CASS_STATUS_MARKS: Readonly<Record<'ABSENT' | 'EXCUSED', string>> = Object.freeze({
  ABSENT: 'ABS',
  EXCUSED: 'EX',
});

export interface CassTotalComponent {
  id: string;
  name: string;
  weight: number;
  status: CassScoreStatus;
  score: number | null;
}

export interface CassTotal {
  components: CassTotalComponent[];
  total: number | null;
  rescaled: boolean;
  missing: string[];
}

/** A component's id: its `_id`, else its `id`, else the value itself when it is a bare id. */
export function cassComponentId(component: unknown): string {
  if (isObject(component)) {
    const id = component._id ?? component.id;
    return id === undefined || id === null ? '' : String(id);
  }
  if (typeof component === 'string' || typeof component === 'number') return String(component);
  return '';
}

const numberOr0 = (v: unknown): number => {
  const n = typeof v === 'number' ? v : typeof v === 'string' && v.trim() !== '' ? Number(v) : NaN;
  return Number.isFinite(n) ? n : 0;
};

const nameOf = (component: unknown): string =>
  isObject(component) && component.name !== undefined && component.name !== null
    ? String(component.name)
    : '';

/** Half up, as a teacher rounds a mark (Math.round rounds −0.5 towards zero, marks are never negative). */
const roundHalfUp = (n: number) => Math.floor(n + 0.5);
const round2 = (n: number) => Math.round((n + Number.EPSILON) * 100) / 100;

const RULE_OF: Record<'MISSING' | 'ABSENT' | 'EXCUSED', keyof CassScoreRules> = {
  MISSING: 'missing',
  ABSENT: 'absent',
  EXCUSED: 'excused',
};

/**
 * The total of one student's CASS grades for one subject and term. A component left out by its
 * rule scales the others up to the full weight; one counted as zero does not.
 */
export function computeCassTotal(
  grades: readonly unknown[] | null | undefined,
  termComponents: readonly unknown[] | null | undefined,
  storedRules?: unknown,
  { roundEach = false }: { roundEach?: boolean } = {},
): CassTotal {
  const rules = normaliseCassScoreRules(storedRules);

  const byComponent = new Map<string, Loose>();
  for (const grade of grades ?? []) {
    if (!isObject(grade)) continue;
    const id = cassComponentId(grade.cass);
    if (id !== '' && !byComponent.has(id)) byComponent.set(id, grade);
  }

  const listed = (termComponents ?? []).map((c) => ({
    id: cassComponentId(c),
    name: nameOf(c),
    weight: numberOr0(isObject(c) ? c.percentage : undefined),
  }));
  const listedIds = new Set(listed.map((c) => c.id));
  for (const [id, grade] of byComponent) {
    if (listedIds.has(id)) continue;
    const cass = grade.cass;
    listed.push({
      id,
      name: nameOf(cass),
      weight: numberOr0(isObject(cass) ? cass.percentage : undefined),
    });
  }

  let possible = 0;
  let counted = 0;
  let earned = 0;
  const missing: string[] = [];
  const components = listed.map((c): CassTotalComponent => {
    const grade = byComponent.get(c.id);
    const gradeCass = grade?.cass;
    const weight =
      c.weight > 0 ? c.weight : numberOr0(isObject(gradeCass) ? gradeCass.percentage : undefined);
    possible += weight;
    const status: CassScoreStatus = !grade
      ? 'MISSING'
      : grade.cassStatus === 'ABSENT' || grade.cassStatus === 'EXCUSED'
        ? grade.cassStatus
        : 'SCORED';
    if (status === 'SCORED') {
      const raw = (numberOr0(grade?.percentage) / 100) * weight;
      const score = roundEach ? roundHalfUp(raw) : raw;
      earned += score;
      counted += weight;
      return { id: c.id, name: c.name, weight, status, score };
    }
    if (rules[RULE_OF[status]] === 'ZERO') counted += weight;
    if (status === 'MISSING') missing.push(c.name || 'A score');
    return { id: c.id, name: c.name, weight, status, score: null };
  });

  if (byComponent.size === 0 || counted <= 0)
    return { components, total: null, rescaled: false, missing };
  const rescaled = counted < possible;
  const sum = rescaled ? (earned * possible) / counted : earned;
  return {
    components,
    total: roundEach ? roundHalfUp(sum) : round2(sum),
    rescaled,
    missing,
  };
}
