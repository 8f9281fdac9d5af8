// The rows the progress page reads: the student's grades first, and the generated reports
// only when there are no grades for the chosen period. A read that fails counts as no rows.
import { useMemo } from 'react';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { buildGradeSeries, gradedRows } from '../progress/gradeSeries';
import { buildReportSeries } from '../progress/reportSeries';
import type { Period, ProgressSeries, Row } from '../progress/seriesTypes';

export interface StudentProgress {
  series: ProgressSeries;
  fromReports: boolean;
  gradeCount: number;
  loading: boolean;
}

const rowsOf = (r: { items: Row[]; error: string | null }) => (r.error ? [] : r.items);

function byId(rows: readonly Row[]): Map<string, Row> {
  return new Map(rows.map((r) => [String(r.id), r]));
}

export function useStudentProgress(studentId: string, period: Period): StudentProgress {
  const enabled = !!studentId;
  const grades = useLoadFromDB<Row>({
    store: 'grade_records_with_details',
    filters: { studentId },
    pageSize: 5000,
    enabled,
  });
  const terms = useLoadFromDB<Row>({ store: 'terms', pageSize: 1000, enabled });
  const sessions = useLoadFromDB<Row>({ store: 'sessions', pageSize: 500, enabled });

  const gradeRows = rowsOf(grades);
  const termRows = rowsOf(terms);
  const sessionRows = rowsOf(sessions);
  const gradeSeries = useMemo(
    () =>
      buildGradeSeries(gradeRows, period, {
        terms: byId(termRows),
        sessions: byId(sessionRows),
      }),
    [gradeRows, termRows, sessionRows, period],
  );
  const gradesSettled = !grades.loading && !terms.loading && !sessions.loading;
  const needReports = enabled && gradesSettled && gradeSeries.points.length === 0;
  const reportArgs = { filters: { studentId }, pageSize: 500, enabled: needReports };
  const weekly = useLoadFromDB<Row>({ store: 'weekly_reports_with_details', ...reportArgs });
  const midterm = useLoadFromDB<Row>({ store: 'mid_term_reports_with_details', ...reportArgs });
  const terminal = useLoadFromDB<Row>({ store: 'terminal_reports_with_details', ...reportArgs });

  const weeklyRows = rowsOf(weekly);
  const midtermRows = rowsOf(midterm);
  const terminalRows = rowsOf(terminal);
  const reportSeries = useMemo(
    () =>
      buildReportSeries(period, {
        weekly: weeklyRows,
        midterm: midtermRows,
        terminal: terminalRows,
      }),
    [period, weeklyRows, midtermRows, terminalRows],
  );
  const fromReports = gradeSeries.points.length === 0;
  return {
    series: fromReports ? reportSeries : gradeSeries,
    fromReports,
    gradeCount: gradedRows(gradeRows).length,
    loading:
      !gradesSettled || (needReports && (weekly.loading || midterm.loading || terminal.loading)),
  };
}
