import { counted } from '@tvh/common/naming/counted';
// The lines a month's figures have to cross before the health report names an issue, in one
// table so a school can read (devserver/README.md) exactly when and why something is raised.
// The order of the table is the order of importance: the report names the first three issues
// that cross, at most one per indicator.

export interface IndicatorReading {
  key: string;
  value: number | null;
  /** The month before's value, the baseline. */
  before: number | null;
  /** Share (0–100) of the people the indicator is about whom the month's records reach. */
  coverage: number | null;
  /** Students at high risk as a share of the students, for the risk rule. */
  share?: number | null;
}

export interface IssueRule {
  key: string;
  indicatorKey: string;
  group: string;
  /** The issue is about missing records rather than about what the records say. */
  records: boolean;
  /** What is measured at the next report: the indicator's value or how far its records reach. */
  measures: 'value' | 'coverage';
  unit: 'PERCENT' | 'COUNT';
  crosses(r: IndicatorReading): boolean;
  title: string;
  why(r: IndicatorReading): string;
  suggestedAction: string;
  /** Where the next report should find the measure. */
  goal(r: IndicatorReading): number | null;
  /** Early-warning rules whose alerts stand behind this issue. */
  alertRules: readonly string[];
}

/** Below this share of students or staff reached, the month's records are too thin to trust. */
export const RECORDS_REACH_LINE = 50;
export const ATTENDANCE_LINE = 90;
export const FALL_POINTS = 5;
export const AVERAGE_LINE = 50;
export const HIGH_RISK_SHARE = 10;
export const MORE_INCIDENTS = 3;
export const STAFF_ON_TIME_LINE = 90;

const pc = (n: number | null) => `${n ?? 0}%`;

export const ISSUE_RULES: readonly IssueRule[] = [
  {
    key: 'ATTENDANCE_RECORDS_MISSING',
    indicatorKey: 'attendanceRate',
    group: 'ATTENDANCE',
    records: true,
    measures: 'coverage',
    unit: 'PERCENT',
    crosses: (r) => r.coverage !== null && r.coverage < RECORDS_REACH_LINE,
    title: 'Registers are missing for many students',
    why: (r) =>
      `Only ${pc(r.coverage)} of the students have a register mark this month, so the attendance figure cannot be trusted.`,
    suggestedAction: 'Make sure every class register is taken each school day',
    goal: () => 90,
    alertRules: [],
  },
  {
    key: 'ATTENDANCE_LOW',
    indicatorKey: 'attendanceRate',
    group: 'ATTENDANCE',
    records: false,
    measures: 'value',
    unit: 'PERCENT',
    crosses: (r) => r.value !== null && r.value < ATTENDANCE_LINE,
    title: `Student attendance was below ${ATTENDANCE_LINE}%`,
    why: (r) => `Students attended ${pc(r.value)} of the school days marked this month.`,
    suggestedAction: 'Follow up the classes with the most absences with their class teachers',
    goal: () => ATTENDANCE_LINE,
    alertRules: ['CLASS_ATTENDANCE_DECLINE'],
  },
  {
    key: 'ATTENDANCE_FALLING',
    indicatorKey: 'attendanceRate',
    group: 'ATTENDANCE',
    records: false,
    measures: 'value',
    unit: 'PERCENT',
    crosses: (r) => r.value !== null && r.before !== null && r.before - r.value >= FALL_POINTS,
    title: 'Student attendance fell',
    why: (r) => `Attendance fell from ${pc(r.before)} to ${pc(r.value)} since the month before.`,
    suggestedAction: 'Find out with the class teachers why attendance fell',
    goal: (r) => r.before,
    alertRules: ['CLASS_ATTENDANCE_DECLINE'],
  },
  {
    key: 'ACADEMIC_LOW',
    indicatorKey: 'academicAverage',
    group: 'ACADEMIC',
    records: false,
    measures: 'value',
    unit: 'PERCENT',
    crosses: (r) => r.value !== null && r.value < AVERAGE_LINE,
    title: `The average mark was below ${AVERAGE_LINE}%`,
    why: (r) => `The marks entered this month average ${pc(r.value)}.`,
    suggestedAction: 'Review the weakest subjects with their teachers and plan extra support',
    goal: () => AVERAGE_LINE,
    alertRules: ['STUDENT_SUBJECT_DROP', 'CLASS_MISSING_RESULTS', 'SCORES_NOT_ENTERED'],
  },
  {
    key: 'ACADEMIC_FALLING',
    indicatorKey: 'academicAverage',
    group: 'ACADEMIC',
    records: false,
    measures: 'value',
    unit: 'PERCENT',
    crosses: (r) => r.value !== null && r.before !== null && r.before - r.value >= FALL_POINTS,
    title: 'The average mark fell',
    why: (r) => `The average mark fell from ${pc(r.before)} to ${pc(r.value)}.`,
    suggestedAction: 'Ask the heads of subject where the marks fell and why',
    goal: (r) => r.before,
    alertRules: ['STUDENT_SUBJECT_DROP', 'CLASS_MISSING_RESULTS'],
  },
  {
    key: 'HIGH_RISK_STUDENTS',
    indicatorKey: 'studentsAtHighRisk',
    group: 'WELFARE',
    records: false,
    measures: 'value',
    unit: 'COUNT',
    crosses: (r) => (r.value ?? 0) > 0 && (r.share ?? 0) >= HIGH_RISK_SHARE,
    title: 'Many students are at high risk',
    why: (r) =>
      `${counted(r.value ?? 0, 'student')} (${pc(r.share ?? 0)} of the school) ${r.value === 1 ? 'is' : 'are'} at high risk from their attendance, marks and conduct.`,
    suggestedAction: 'Give each student at high risk a named member of staff to follow them up',
    goal: (r) =>
      r.value && r.share ? Math.max(0, Math.ceil((r.value * HIGH_RISK_SHARE) / r.share) - 1) : 0,
    alertRules: ['STUDENT_SUBJECT_DROP'],
  },
  {
    key: 'DISCIPLINE_RISING',
    indicatorKey: 'disciplinaryIncidents',
    group: 'WELFARE',
    records: false,
    measures: 'value',
    unit: 'COUNT',
    crosses: (r) => r.value !== null && r.before !== null && r.value - r.before >= MORE_INCIDENTS,
    title: 'Disciplinary incidents rose',
    why: (r) =>
      `${counted(r.value ?? 0, 'incident')} ${r.value === 1 ? 'was' : 'were'} recorded this month against ${r.before} the month before.`,
    suggestedAction: 'Look at where and when the incidents happen and agree one change',
    goal: (r) => r.before,
    alertRules: [],
  },
  {
    key: 'STAFF_LATE',
    indicatorKey: 'staffOnTimeRate',
    group: 'STAFF',
    records: false,
    measures: 'value',
    unit: 'PERCENT',
    crosses: (r) => r.value !== null && r.value < STAFF_ON_TIME_LINE,
    title: `Fewer than ${STAFF_ON_TIME_LINE}% of staff sign-ins were on time`,
    why: (r) => `${pc(r.value)} of the staff sign-ins this month were on time.`,
    suggestedAction: 'Talk to the staff who were most often late',
    goal: () => STAFF_ON_TIME_LINE,
    alertRules: [],
  },
];

/** At most this many issues a month: the few that most need attention. */
export const MAX_ISSUES = 3;

/** How complete an indicator's records are, from the share of people they reach. */
export function completenessLevel(percent: number | null): 'FULL' | 'PARTIAL' | 'THIN' | 'NONE' {
  if (percent === null || percent <= 0) return 'NONE';
  if (percent >= 90) return 'FULL';
  return percent >= RECORDS_REACH_LINE ? 'PARTIAL' : 'THIN';
}

/**
 * A change this small or smaller reads as "about the same" at the follow-up: a point for a
 * percentage, nothing for a count.
 */
export const SAME_WITHIN: Readonly<Record<string, number>> = { PERCENT: 1, COUNT: 0 };
