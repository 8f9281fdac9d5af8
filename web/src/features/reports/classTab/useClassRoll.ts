// The class tab's roll: the class's students by name, each with the period's report, narrowed
// by the search box, and the figures over the whole roll.
import { useMemo } from 'react';
import { displayName } from '@tvh/common/naming/personName';
import type { ClassRow } from './ClassRowViews';
import { textOf, type WeeklyReport } from '../weekly/weeklyReportRecord';

export function useClassRoll(
  students: readonly Record<string, unknown>[],
  search: string,
  reportOf: (studentId: string) => WeeklyReport | undefined,
) {
  const roll = useMemo(
    () =>
      students
        .map((s): ClassRow['student'] => ({ ...s, id: textOf(s.id) }))
        .filter((s) => s.id)
        .sort((a, b) => displayName(a).localeCompare(displayName(b))),
    [students],
  );
  const needle = search.trim().toLowerCase();
  const rows: ClassRow[] = roll
    .filter(
      (s) =>
        !needle ||
        [s.firstName, s.lastName, s.studentId].some((v) =>
          textOf(v).toLowerCase().includes(needle),
        ),
    )
    .map((student) => ({ student, report: reportOf(student.id) }));
  const withReport = roll.filter((s) => reportOf(s.id)).length;
  const submitted = roll.filter((s) => reportOf(s.id)?.status === 'SUBMITTED').length;
  const stats = [
    ['Students', roll.length],
    ['Reports', withReport],
    ['Missing', roll.length - withReport],
    ['Submitted', submitted],
  ] as const;
  return { roll, rows, stats };
}
