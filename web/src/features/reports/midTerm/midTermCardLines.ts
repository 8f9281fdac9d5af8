// The texts of a mid-term report's card body on the administrators' screen: one subject's
// figures, and the attendance line.
import { titleCase } from '@tvh/common/naming/textCase';
import { looseJson, textOf } from '../weekly/weeklyReportRecord';

type Loose = Record<string, unknown>;

const objectOf = (v: unknown): Loose => {
  const x = looseJson(v);
  return x && typeof x === 'object' && !Array.isArray(x) ? (x as Loose) : {};
};
const numOf = (v: unknown): number | null =>
  typeof v === 'number' && Number.isFinite(v) ? v : null;

export const INSUFFICIENT_TREND = 'Not enough weekly reports yet to show a trend';

export interface SubjectLines {
  name: string;
  /** "<average>%" (or "—"), " · <performance>" and " · <trend>". */
  figures: string;
  /** The note shown instead of a trend word, or null. */
  trendNote: string | null;
  /** "vs. last term (<p>%): <+d> points", or null without an earlier term. */
  previousTerm: { text: string; direction: string } | null;
  /** "Class average <x>%" and " · Rank <r>/<n>" when ranked, or null. */
  classLine: string | null;
  /** One tag per CASS entry. */
  cassTags: string[];
  /** "Homework: <s>/<a> submitted" and " (<rate>%)", or null without homework set. */
  homework: string | null;
}

export function subjectLinesOf(entry: unknown): SubjectLines {
  const e = objectOf(entry);
  const average = numOf(e.cumulativeAverage);
  const trend = textOf(e.trend);
  const insufficient = trend === 'INSUFFICIENT_DATA';
  const figures = [
    average === null ? '—' : `${average}%`,
    textOf(e.performance) ? titleCase(textOf(e.performance)) : '',
    trend && !insufficient ? titleCase(trend) : '',
  ]
    .filter(Boolean)
    .join(' · ');

  const prev = objectOf(e.comparedToPreviousTerm);
  const direction = textOf(prev.direction);
  const previousAverage = numOf(prev.previousAverage);
  const difference = numOf(prev.difference);
  const previousTerm =
    direction && direction !== 'NO_PRIOR_DATA' && previousAverage !== null && difference !== null
      ? {
          text: `vs. last term (${previousAverage}%): ${difference > 0 ? '+' : ''}${difference} points`,
          direction,
        }
      : null;

  const cmp = objectOf(e.classComparison);
  const classAverage = numOf(cmp.classAverage);
  const rank = numOf(cmp.rank);
  const size = numOf(cmp.classSize);
  const classLine =
    classAverage === null
      ? null
      : `Class average ${classAverage}%${rank !== null && size !== null ? ` · Rank ${rank}/${size}` : ''}`;

  const cass = looseJson(e.cass);
  const cassTags = (Array.isArray(cass) ? cass : []).map((raw) => {
    const c = objectOf(raw);
    const weight = numOf(c.weight);
    const score = numOf(c.score);
    return `${textOf(c.name) || 'CASS'}: ${score ?? '—'}%${weight ? ` / ${weight}%` : ''}`;
  });

  const hw = objectOf(e.homework);
  const assigned = numOf(hw.totalAssigned) ?? 0;
  const rate = numOf(hw.completionRate);
  const homework =
    assigned > 0
      ? `Homework: ${numOf(hw.totalSubmitted) ?? 0}/${assigned} submitted${rate !== null ? ` (${rate}%)` : ''}`
      : null;

  return {
    name: textOf(e.subjectName) || 'Subject',
    figures,
    trendNote: insufficient ? INSUFFICIENT_TREND : null,
    previousTerm,
    classLine,
    cassTags,
    homework,
  };
}

/** "Attendance: <present>/<total> days" and " (<rate>%)" when the rate is known. */
export function attendanceLineOf(behavioralNotes: unknown): string {
  const a = objectOf(objectOf(behavioralNotes).attendance);
  const present = numOf(a.totalDaysPresent) ?? 0;
  const total = numOf(a.totalSchoolDays) ?? 0;
  const rate = numOf(a.attendanceRate);
  return `Attendance: ${present}/${total} days${rate !== null ? ` (${Math.round(rate)}%)` : ''}`;
}

/** A card's attendance percentage: the rate when present, else from the days, else 0. */
export function attendancePercentOf(behavioralNotes: unknown): number {
  const a = objectOf(objectOf(behavioralNotes).attendance);
  const rate = numOf(a.attendanceRate);
  if (rate !== null) return Math.round(rate);
  const total = numOf(a.totalSchoolDays);
  const present = numOf(a.totalDaysPresent) ?? 0;
  return total ? Math.round((present / total) * 100) : 0;
}
