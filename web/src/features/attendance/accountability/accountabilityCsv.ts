// The accountability report as a spreadsheet file, flags joined on one cell.
import { toCsv } from '@/ui/csv/toCsv';
import type { ReportRow } from './accountabilityTypes';
import { personName } from './lessonText';

const COLUMNS = [
  ['staff', 'Staff'],
  ['lessons', 'Lessons'],
  ['present', 'Present'],
  ['late', 'Late'],
  ['missed', 'Missed'],
  ['excused', 'Excused'],
  ['disputed', 'Disputed'],
  ['attendanceRate', 'Attendance %'],
  ['duties', 'Duties'],
  ['dutiesDone', 'Duties done'],
  ['dutiesVerified', 'Duties confirmed'],
  ['dutiesMissed', 'Duties missed'],
  ['flags', 'Flags'],
].map(([key, label]) => ({ key, label }));

export function accountabilityCsv(rows: readonly ReportRow[]): string {
  return toCsv(
    COLUMNS,
    rows.map((r) => ({
      ...r,
      staff: personName(r.staff),
      attendanceRate: r.attendanceRate ?? '',
      flags: r.flags.map((f) => f.message).join(' | '),
    })),
  );
}

export const accountabilityCsvName = (from: string, to: string) =>
  `staff-accountability-${from}-to-${to}.csv`;
