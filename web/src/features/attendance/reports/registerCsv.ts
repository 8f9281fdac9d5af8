// The register report as a spreadsheet file: the columns and file name the school expects.
import { toCsv } from '@/ui/csv/toCsv';
import { displayName } from '@tvh/common/naming/personName';
import type { RegisterRow } from './reportTypes';

const COLUMNS = [
  { key: 'student', label: 'Student' },
  { key: 'studentId', label: 'Student ID' },
  { key: 'class', label: 'Class' },
  { key: 'present', label: 'Days present' },
  { key: 'late', label: 'Days late' },
  { key: 'absent', label: 'Days absent' },
  { key: 'excused', label: 'Days excused' },
  { key: 'total', label: 'School days' },
  { key: 'percentage', label: 'Attendance %' },
  { key: 'absenceRun', label: 'Absent in a row' },
];

export function registerCsv(rows: readonly RegisterRow[]): string {
  return toCsv(
    COLUMNS,
    rows.map((r) => ({
      student: displayName(r.student),
      studentId: r.student.studentId ?? '',
      class: r.student.classLabel ?? '',
      present: r.present,
      late: r.late,
      absent: r.absent,
      excused: r.excused,
      total: r.total,
      percentage: r.percentage ?? '',
      absenceRun: r.absenceRun,
    })),
  );
}

export const registerCsvName = (from: string, to: string) => `attendance-${from}-to-${to}.csv`;
