// What an award measures, read from its "Based on" text and title, and who it can rank.
import { counted } from '@tvh/common/naming/counted';

export type MetricKey =
  | 'punctuality'
  | 'attendance'
  | 'subject_average'
  | 'overall_average'
  | 'behavior';
export type RankRole = 'STUDENT' | 'TEACHER' | 'NON_TEACHING_STAFF' | 'ALL_STAFF';

export interface Metric {
  key: MetricKey;
  label: string;
  detailLabel: string;
  unit: string;
  keywords: readonly string[];
  roles: readonly RankRole[];
}

const ALL_PEOPLE: readonly RankRole[] = ['STUDENT', 'TEACHER', 'NON_TEACHING_STAFF', 'ALL_STAFF'];

/** In this order: the first entry whose keyword matches wins. */
export const METRICS: readonly Metric[] = [
  {
    key: 'punctuality',
    label: 'Punctuality',
    detailLabel: 'on-time rate',
    unit: '%',
    keywords: ['punctual', 'punctuality', 'on time', 'on-time', 'early bird'],
    roles: ALL_PEOPLE,
  },
  {
    key: 'attendance',
    label: 'Attendance',
    detailLabel: 'attendance rate',
    unit: '%',
    keywords: ['attendance', 'presence', 'present', 'regular', 'never absent'],
    roles: ALL_PEOPLE,
  },
  {
    key: 'subject_average',
    label: 'Subject Average',
    detailLabel: 'subject average',
    unit: '%',
    keywords: ['subject average', 'best in', 'subject'],
    roles: ['STUDENT'],
  },
  {
    key: 'overall_average',
    label: 'Overall Average',
    detailLabel: 'overall average',
    unit: '%',
    keywords: [
      'overall',
      'academic',
      'average',
      'performer',
      'gpa',
      'excellence',
      'scholar',
      'valedictorian',
    ],
    roles: ['STUDENT'],
  },
  {
    key: 'behavior',
    label: 'Behavior & Conduct',
    detailLabel: 'behavioral points',
    unit: 'pts',
    keywords: [
      'behavior',
      'behaviour',
      'conduct',
      'discipline',
      'disciplined',
      'character',
      'citizenship',
    ],
    roles: ['STUDENT'],
  },
];

export const ROLE_LABELS: readonly (readonly [string, string])[] = [
  ['STUDENT', 'Students'],
  ['TEACHER', 'Teachers'],
  ['NON_TEACHING_STAFF', 'Non-teaching staff'],
  ['ALL_STAFF', 'All staff'],
  ['PARENT', 'Parents'],
  ['ALUMNI', 'Alumni'],
  ['GRADUATING', 'Graduating'],
  ['CLEANER', 'Cleaners'],
  ['MAINTENANCE', 'Maintenance'],
  ['ADMIN_STAFF', 'Admin staff'],
  ['COUNSELOR', 'Counselors'],
];

/** The roles a vote session can be held among. */
export const VOTER_ROLE_LABELS = ROLE_LABELS.slice(0, 4);

export const roleLabel = (key: string) => ROLE_LABELS.find(([k]) => k === key)?.[1] ?? key;

export interface AwardLike {
  title?: unknown;
  applicableTo?: unknown;
  criteria?: unknown;
}

const textOf = (v: unknown) => (typeof v === 'string' ? v : '');

/** The subject an award's criteria name: an id, or an object carrying one. */
export function criteriaSubjectId(award: AwardLike): string | null {
  const criteria = award.criteria as { subject?: unknown } | null | undefined;
  const subject = criteria?.subject;
  if (typeof subject === 'string' && subject) return subject;
  if (subject && typeof subject === 'object') {
    const id =
      (subject as { id?: unknown; _id?: unknown }).id ?? (subject as { _id?: unknown })._id;
    return typeof id === 'string' && id ? id : null;
  }
  return null;
}

export function metricOf(award: AwardLike): Metric | null {
  const basedOn = textOf((award.criteria as { basedOn?: unknown } | null | undefined)?.basedOn);
  const texts = [basedOn, textOf(award.title)].filter((t) => t.trim()).map((t) => t.toLowerCase());
  if (texts.length === 0) return null;
  const matches = (m: Metric) => m.keywords.some((k) => texts.some((t) => t.includes(k)));
  const subjectAverage = METRICS.find((m) => m.key === 'subject_average')!;
  if (criteriaSubjectId(award) && matches(subjectAverage)) return subjectAverage;
  return METRICS.find((m) => m.key !== 'subject_average' && matches(m)) ?? null;
}

const RANK_ROLES: readonly string[] = ALL_PEOPLE;

export function applicableRoles(award: AwardLike): string[] {
  return Array.isArray(award.applicableTo)
    ? award.applicableTo.filter((r): r is string => typeof r === 'string')
    : [];
}

/**
 * The role to rank among: the chosen one, else the award's first role the metric supports.
 * Null when there is none or the chosen one is not supported.
 */
export function rankingRole(
  metric: Metric | null,
  award: AwardLike,
  chosen?: string | null,
): RankRole | null {
  if (!metric) return null;
  if (chosen) return metric.roles.includes(chosen as RankRole) ? (chosen as RankRole) : null;
  const first = applicableRoles(award).find(
    (r) => RANK_ROLES.includes(r) && metric.roles.includes(r as RankRole),
  );
  return (first as RankRole | undefined) ?? null;
}

export function candidateDetail(metric: Metric, score: number, sample: number): string {
  if (metric.key === 'behavior') return `${score} pts, ${counted(sample, 'incident')}`;
  return `${score}${metric.unit} ${metric.detailLabel} over ${counted(sample, 'record')}`;
}
