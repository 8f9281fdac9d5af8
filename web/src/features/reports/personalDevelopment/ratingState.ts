// The personal development tab's rules as pure functions: how rated a report is, which rating
// all ticked students share, a rating given to several at once, what changed since the last
// save, and the attendance a class teacher may set by hand.
import { isRated, RATING_GROUPS, TRAIT_COUNT } from '@tvh/common/reportRatings/ratingTraits';
import { withoutTypenames } from '@tvh/common/data/withoutTypenames';

type Loose = Record<string, unknown>;

export interface RatedReport extends Loose {
  id: string;
  student?: Loose | null;
}

/** A group of the report: one of the rating groups or the extracurricular activities. */
export type FieldGroup =
  | 'affectiveAreas'
  | 'psychomotorSkills'
  | 'cognitiveSkills'
  | 'extracurricularActivities';

export type RatingState = 'none' | 'NOT_RATED' | 'PARTLY_RATED' | 'RATED';

const obj = (v: unknown): Loose => (v && typeof v === 'object' ? (v as Loose) : {});

export function ratedCount(report: RatedReport | null | undefined): number {
  if (!report) return 0;
  return RATING_GROUPS.reduce(
    (n, g) => n + g.traits.filter((t) => isRated(obj(report[g.key])[t])).length,
    0,
  );
}

export function ratingStateOf(report: RatedReport | null | undefined): RatingState {
  if (!report) return 'none';
  const n = ratedCount(report);
  return n === 0 ? 'NOT_RATED' : n < TRAIT_COUNT ? 'PARTLY_RATED' : 'RATED';
}

/** The value every ticked report holds for a field, or null when they differ or hold none. */
export function sharedValue(
  reports: readonly RatedReport[],
  group: FieldGroup,
  key: string,
): unknown {
  if (!reports.length) return null;
  const first = obj(reports[0][group])[key] ?? null;
  return reports.every((r) => (obj(r[group])[key] ?? null) === first) ? first : null;
}

/** The working copy with the field set on every report whose id is ticked. */
export function applyValue(
  working: readonly RatedReport[],
  ticked: ReadonlySet<string>,
  group: FieldGroup,
  key: string,
  value: unknown,
): RatedReport[] {
  return working.map((r) =>
    ticked.has(r.id) ? { ...r, [group]: { ...obj(r[group]), [key]: value } } : r,
  );
}

const EDITED = [
  ...RATING_GROUPS.map((g) => g.key),
  'extracurricularActivities',
  'attendance',
  'remarks',
] as const;

/** What the tab sends of a report: its id and the edited fields, no typenames. */
export function payloadOf(report: RatedReport): Loose {
  const out: Loose = { id: report.id };
  for (const key of EDITED) out[key] = withoutTypenames(obj(report[key]));
  return out;
}

const same = (a: unknown, b: unknown) => JSON.stringify(a) === JSON.stringify(b);

export function isChanged(saved: RatedReport | undefined, working: RatedReport): boolean {
  return !saved || !same(payloadOf(saved), payloadOf(working));
}

export function changedReports(
  saved: ReadonlyMap<string, RatedReport>,
  working: readonly RatedReport[],
): RatedReport[] {
  return working.filter((r) => isChanged(saved.get(r.id), r));
}

// ---- attendance set by hand ----------------------------------------------------------------

export const ATTENDANCE_FLOOR = 40;

/**
 * The least total a term allows: 40, or 1 for a term of fewer than 40 school days (whose whole
 * attendance could otherwise never be set).
 */
export const attendanceFloor = (schoolDays: number | null) =>
  schoolDays !== null && schoolDays < ATTENDANCE_FLOOR ? 1 : ATTENDANCE_FLOOR;

export type Refusal = { text: string } | null;

export function checkTotalAttendance(value: number, schoolDays: number | null): Refusal {
  const floor = attendanceFloor(schoolDays);
  if (!Number.isFinite(value) || value < floor)
    return { text: `Total attendance can't be less than ${floor}` };
  if (schoolDays !== null && value > schoolDays)
    return {
      text: `Total attendance can't be more than ${schoolDays}, the term's school days.`,
    };
  return null;
}

export function checkDaysPresent(value: number, total: number | null): Refusal {
  if (total === null) return { text: 'Enter total attendance first' };
  if (!Number.isFinite(value) || value < 0) return { text: "Days present can't be less than 0" };
  if (value > total)
    return {
      text: `Days present can't be more than the total attendance - ${total} for this term`,
    };
  return null;
}
