// What the at-risk page says about one student: the subject trends, recent incidents and app
// use behind the score, the concrete lines of "Where to focus" and the texts of the breakdown.
// The score itself comes from the local database; this only explains it.
import { counted } from '@tvh/common/naming/counted';

const DAY_MS = 86_400_000;
const RECENT_DAYS = 90;

export interface RiskStats {
  attendancePresent?: number | null;
  attendanceAbsent?: number | null;
  attendanceLate?: number | null;
  attendancePercentage?: number | null;
  averagePercentage?: number | null;
  averagePercentageDifference?: number | null;
}

export interface SubjectTrend {
  subject?: { name?: string | null } | null;
  trends?: { termIndex?: number | string | null; average?: number | null }[] | null;
}

export interface RiskIncident {
  id?: string;
  date?: string | null;
  title?: string | null;
  category?: string | null;
  severity?: string | null;
  actionTaken?: string | null;
  _deleted?: unknown;
}

export interface RiskEngagement {
  lastActiveDay?: string | null;
}

export interface WeightSet {
  attendanceWeight: number;
  gradeWeight: number;
  disciplinaryWeight: number;
  engagementWeight: number;
}

export const FALLBACK_WEIGHTS: WeightSet = {
  attendanceWeight: 40,
  gradeWeight: 40,
  disciplinaryWeight: 20,
  engagementWeight: 0,
};

export interface SubjectSummary {
  name: string;
  current: number;
  previous: number | null;
  change: number | null;
}

export interface RiskFacts {
  attendance: { percentage: number; present: number; absent: number; late: number } | null;
  late: number;
  average: number | null;
  averageChange: number | null;
  subjects: SubjectSummary[];
  falling: SubjectSummary[];
  weak: SubjectSummary[];
  incidents: RiskIncident[];
  engagement: RiskEngagement | null;
  daysSinceActive: number | null;
}

export const round1 = (n: number) => Math.round(n * 10) / 10;
const count = (n: unknown) => (typeof n === 'number' && Number.isFinite(n) ? n : 0);
const isNumber = (n: unknown): n is number => typeof n === 'number' && Number.isFinite(n);

function isDeleted(row: RiskIncident): boolean {
  return row._deleted === true || row._deleted === 1 || row._deleted === '1';
}

/**
 * Each subject's current average (at the session's current term index when that is known; a
 * subject with nothing there is left out) and the latest average before it.
 */
export function subjectSummaries(
  trends: SubjectTrend[],
  currentTermIndex: number | null,
): SubjectSummary[] {
  const out: SubjectSummary[] = [];
  for (const subject of trends) {
    const points = (subject.trends ?? [])
      .filter((t) => isNumber(t.average) && t.termIndex !== null && t.termIndex !== undefined)
      .map((t) => ({ index: Number(t.termIndex), average: t.average as number }))
      .filter((t) => Number.isFinite(t.index))
      .sort((a, b) => a.index - b.index);
    if (points.length === 0) continue;
    const current = isNumber(currentTermIndex)
      ? points.find((p) => p.index === currentTermIndex)
      : points[points.length - 1];
    if (!current) continue;
    const earlier = points.filter((p) => p.index < current.index);
    const previous = earlier.length > 0 ? earlier[earlier.length - 1].average : null;
    out.push({
      name: subject.subject?.name ?? 'Unknown Subject',
      current: round1(current.average),
      previous: previous === null ? null : round1(previous),
      change: previous === null ? null : round1(current.average - previous),
    });
  }
  return out;
}

/** The student's live incidents of the last 90 whole days, newest first. */
export function recentIncidents(records: RiskIncident[], now: number): RiskIncident[] {
  return records
    .filter((r) => !isDeleted(r) && r.date)
    .filter((r) => {
      const t = Date.parse(String(r.date));
      return Number.isFinite(t) && Math.floor((now - t) / DAY_MS) <= RECENT_DAYS;
    })
    .sort((a, b) => Date.parse(String(b.date)) - Date.parse(String(a.date)));
}

export function riskFacts(input: {
  stats: RiskStats | null;
  trends: SubjectTrend[];
  currentTermIndex: number | null;
  records: RiskIncident[];
  engagement: RiskEngagement | null;
  now: number;
}): RiskFacts {
  const { stats, engagement, now } = input;
  const present = count(stats?.attendancePresent);
  const absent = count(stats?.attendanceAbsent);
  const late = count(stats?.attendanceLate);
  const marked = present + absent + late > 0;
  const subjects = subjectSummaries(input.trends, input.currentTermIndex);
  const lastActive = engagement?.lastActiveDay ? Date.parse(engagement.lastActiveDay) : NaN;
  return {
    attendance:
      marked && isNumber(stats?.attendancePercentage)
        ? { percentage: round1(stats.attendancePercentage), present, absent, late }
        : null,
    late,
    average: isNumber(stats?.averagePercentage) ? round1(stats.averagePercentage) : null,
    averageChange: isNumber(stats?.averagePercentageDifference)
      ? round1(stats.averagePercentageDifference)
      : null,
    subjects,
    falling: subjects
      .filter((s) => s.change !== null && s.change <= -5)
      .sort((a, b) => (a.change ?? 0) - (b.change ?? 0)),
    weak: subjects.filter((s) => s.current < 50).sort((a, b) => a.current - b.current),
    incidents: recentIncidents(input.records, now),
    engagement,
    daysSinceActive: Number.isFinite(lastActive) ? Math.floor((now - lastActive) / DAY_MS) : null,
  };
}

const categoryWords = (c: string) => c.toLowerCase().replace(/_/g, ' ');

/** The concrete things to look at, in the order a form tutor would take them. */
export function focusLines(facts: RiskFacts, weights: WeightSet): string[] {
  const lines: string[] = [];
  const a = facts.attendance;
  if (a && a.percentage < 90) {
    lines.push(
      `Attendance is ${a.percentage}% this term (${counted(a.absent, 'absence')}` +
        (a.late > 0 ? `, ${a.late} late` : '') +
        `). Follow up with the student and parents on why they're missing school.`,
    );
  } else if (facts.late >= 3) {
    lines.push(`Late ${facts.late} times this term — punctuality needs attention.`);
  }
  if (facts.falling.length > 0) {
    const named = facts.falling.slice(0, 3).map((s) => `${s.name} (${s.change} pts)`);
    lines.push(`Falling grades in ${named.join(', ')}. Check in with those subject teachers.`);
  }
  if (facts.weak.length > 0) {
    const named = facts.weak.slice(0, 3).map((s) => `${s.name} (${s.current}%)`);
    lines.push(`Below 50% in ${named.join(', ')}. Consider extra lessons or revision support.`);
  }
  if (facts.incidents.length > 0) {
    const newest = facts.incidents[0].category;
    lines.push(
      `${counted(facts.incidents.length, 'disciplinary incident')} in the last 90 days` +
        (newest ? ` (most recent: ${categoryWords(newest)})` : '') +
        '. A counselling or pastoral check-in may help.',
    );
  }
  if (weights.engagementWeight > 0 && facts.engagement) {
    if (facts.daysSinceActive === null)
      lines.push('Has never used the student app — help them get signed in.');
    else if (facts.daysSinceActive > 7)
      lines.push(
        `Hasn't used the student app in ${facts.daysSinceActive} days — encourage them to keep up with revision.`,
      );
  }
  return lines;
}

export const NOTHING_STANDS_OUT =
  'No single area stands out — the score comes from several small factors below.';

export type BarTone = 'high' | 'medium' | 'low';

/** One component's bar: its label, how full it is, and its colour band. */
export function scoreBar(points: number, weight: number) {
  const fill = weight > 0 ? Math.min(100, (points / weight) * 100) : 0;
  const tone: BarTone = fill >= 66 ? 'high' : fill >= 33 ? 'medium' : 'low';
  return { label: `${round1(points)} / ${round1(weight)} pts`, fill, tone };
}

export function attendanceText(facts: RiskFacts): string {
  const a = facts.attendance;
  if (!a) return 'No attendance recorded this term yet.';
  return `${a.percentage}% this term — ${a.present} present, ${a.absent} absent, ${a.late} late.`;
}

export function gradesText(facts: RiskFacts): string {
  if (facts.average === null) return 'No grades recorded this term yet.';
  if (facts.averageChange === null)
    return `Average ${facts.average}% this term (no previous term to compare).`;
  const way = facts.averageChange >= 0 ? 'up' : 'down';
  return `Average ${facts.average}% this term, ${way} ${Math.abs(facts.averageChange)} pts from last term.`;
}

/** Falling subjects first, then the weak ones not already listed. */
export function subjectsToShow(facts: RiskFacts): SubjectSummary[] {
  const seen = new Set(facts.falling.map((s) => s.name));
  return [...facts.falling, ...facts.weak.filter((s) => !seen.has(s.name))];
}

export function engagementText(facts: RiskFacts): string {
  if (!facts.engagement) return 'No app activity data synced yet.';
  if (facts.daysSinceActive === null) return 'Has never used the student app.';
  return `Last used the student app ${counted(facts.daysSinceActive, 'day')} ago.`;
}
