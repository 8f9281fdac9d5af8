// The grades table's rows: the student's grade records with their CASS component, term and
// session from the local stores. A read that fails counts as no rows.
import { useMemo } from 'react';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { useGradeSystemRead } from '@/ui/grades';
import { toGradeTableRow, type GradeTableRow } from '../grades/gradeTableRows';
import type { Row } from '../progress/seriesTypes';

const byId = (rows: readonly Row[]) => new Map(rows.map((r) => [String(r.id), r]));

export function useStudentGrades(studentId: string) {
  const enabled = !!studentId;
  const grades = useLoadFromDB<Row>({
    store: 'grade_records_with_details',
    filters: { studentId },
    pageSize: 5000,
    enabled,
  });
  const cass = useLoadFromDB<Row>({ store: 'cass', pageSize: 1000, enabled });
  const terms = useLoadFromDB<Row>({ store: 'terms', pageSize: 1000, enabled });
  const sessions = useLoadFromDB<Row>({ store: 'sessions', pageSize: 500, enabled });
  const { scale, settled: scaleKnown } = useGradeSystemRead();

  const gradeItems = grades.error ? null : grades.items;
  const cassItems = cass.error ? null : cass.items;
  const termItems = terms.error ? null : terms.items;
  const sessionItems = sessions.error ? null : sessions.items;
  const rows: GradeTableRow[] = useMemo(() => {
    const lookups = {
      cass: byId(cassItems ?? []),
      terms: byId(termItems ?? []),
      sessions: byId(sessionItems ?? []),
    };
    return (gradeItems ?? []).map((raw) => toGradeTableRow(raw, lookups, scale));
  }, [gradeItems, cassItems, termItems, sessionItems, scale]);
  return {
    rows,
    scale,
    terms: termItems ?? [],
    sessions: sessionItems ?? [],
    loading: grades.loading,
    // Every lookup the rows are filled from has been read: before, a row lacks names or grades.
    complete: cass.firstReadDone && terms.firstReadDone && sessions.firstReadDone && scaleKnown,
  };
}
