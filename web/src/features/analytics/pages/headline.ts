// The headline strip: eight figures gathered from the local sections, each leading to the
// section it comes from.
import { formatCount, formatNaira, formatPercent, MISSING } from '../engine/formats';
import type { AnalyticsHeadline, AnalyticsSection, AnalyticsTile } from '../engine/types';
import { FIGURE_LOADING } from '@/ui/kit';

type Kind = 'count' | 'percent' | 'money';

const HEADLINE: ReadonlyArray<{
  label: string;
  field: keyof AnalyticsHeadline;
  kind: Kind;
  section: string;
}> = [
  { label: 'Students', field: 'students', kind: 'count', section: 'people' },
  { label: 'Staff', field: 'staff', kind: 'count', section: 'people' },
  { label: 'Attendance', field: 'attendanceRate', kind: 'percent', section: 'attendance' },
  { label: 'Average score', field: 'average', kind: 'percent', section: 'academics' },
  { label: 'Pass rate', field: 'passRate', kind: 'percent', section: 'academics' },
  { label: 'Fees collected', field: 'collected', kind: 'money', section: 'finance' },
  { label: 'Fees outstanding', field: 'outstanding', kind: 'money', section: 'finance' },
  { label: 'High-risk students', field: 'atRisk', kind: 'count', section: 'risk' },
];

const FORMAT: Record<Kind, (v: unknown) => string> = {
  count: formatCount,
  percent: formatPercent,
  money: formatNaira,
};

export interface HeadlineTile extends AnalyticsTile {
  /** The section the tile scrolls to. */
  section: string;
}

/** `counting`: the sections still being worked out with no figures yet. */
export function headlineTiles(
  sections: readonly AnalyticsSection[],
  counting: ReadonlySet<string> = new Set(),
): HeadlineTile[] {
  const merged: AnalyticsHeadline = {};
  for (const s of sections) Object.assign(merged, s.headline ?? {});
  return HEADLINE.map(({ label, field, kind, section }) => {
    const value = merged[field];
    const shown =
      value === null || value === undefined || !Number.isFinite(value)
        ? counting.has(section)
          ? FIGURE_LOADING
          : MISSING
        : FORMAT[kind](value);
    return { label, value: shown, section };
  });
}
