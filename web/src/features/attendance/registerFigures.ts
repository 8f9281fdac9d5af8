// The figures of the register's grid view: from the live statistics of today when they have
// come, else counted from the records shown.
import { withStatusColours } from '../../config/attendanceStatusColours';
import { dayCounts, daySlices } from '@tvh/common/attendance/dayBreakdown';
import type { DoughnutDatum } from '../../ui/charts';

export interface LiveStats {
  classId?: string | null;
  date?: string | null;
  total?: number | null;
  present?: number | null;
  absent?: number | null;
  late?: number | null;
  excused?: number | null;
  presentPercentage?: number | null;
}

export interface CountBar {
  label: string;
  value: number;
  total: number;
}

export interface RegisterFigures {
  chart: DoughnutDatum[];
  bars: CountBar[];
  /** Percent, or null when there is nothing to count. */
  rate: number | null;
}

type Shown = { id?: unknown; status?: unknown; late?: unknown; student?: unknown };

/** The day's records with the live ones laid over them by record id. */
export function recordsShown<T extends Shown>(stored: readonly T[], live: readonly T[]): T[] {
  const out: T[] = [...stored];
  for (const r of live) {
    const id = String(r.id ?? '');
    const at = out.findIndex((x) => String(x.id ?? '') === id);
    if (at >= 0) out[at] = { ...out[at], ...r };
    else out.push(r);
  }
  return out;
}

const num = (v: unknown) => (typeof v === 'number' && Number.isFinite(v) ? v : 0);

function countBars(total: number, present: number, absent: number, late: number, excused: number) {
  return [
    { label: 'Present', value: present, total },
    { label: 'Absent', value: absent, total },
    { label: 'Late', value: late, total },
    { label: 'Excused', value: excused, total },
  ];
}

export function liveFigures(stats: LiveStats): RegisterFigures {
  const total = num(stats.total);
  const [present, absent, late, excused] = [
    stats.present,
    stats.absent,
    stats.late,
    stats.excused,
  ].map(num);
  return {
    chart: withStatusColours([
      { name: 'Present', value: present },
      { name: 'Late', value: late },
      { name: 'Absent', value: absent },
      { name: 'Excused', value: excused },
      { name: 'Not marked', value: total - present - absent - late - excused },
    ]),
    bars: countBars(total, present, absent, late, excused),
    rate: num(stats.presentPercentage),
  };
}

/**
 * The figures of the records shown, each counted from those records alone: "Not marked" is the
 * records that say so, and the bars and the rate count out of the records there are.
 */
export function recordFigures(records: readonly Shown[]): RegisterFigures {
  // With no students counted in, no student without a record is taken for "Not marked".
  const counts = {
    ...dayCounts(records, 0),
    notMarked: records.filter((r) => r.status === 'NOT_MARKED').length,
  };
  const { present, late, absent, excused } = counts;
  const total = records.length;
  return {
    chart: withStatusColours(daySlices(counts)),
    bars: countBars(total, present, absent, late, excused),
    rate: total === 0 ? null : Math.round(((present + late) / total) * 1000) / 10,
  };
}

/** A count bar's width in percent; null draws "No data". */
export const barWidth = (bar: CountBar): number | null =>
  bar.total === 0 ? null : Math.floor((bar.value / bar.total) * 100);
