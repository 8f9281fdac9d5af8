// Students absent for the school's number of school days in a row.
import { useQuery } from '@apollo/client';
import { ABSENCE_FLAGS } from '../api/oversightDocuments';
import { KitTable, type KitColumn } from '@/ui/kit';
import { displayName } from '@tvh/common/naming/personName';
import { utcShortDate } from '../oversight/formats';
import styles from '../oversight/Oversight.module.css';
import type { AbsenceFlag as Flag } from './reportTypes';

const COLUMNS: KitColumn<Flag>[] = [
  { head: 'Student', cell: (f) => displayName(f.student) },
  { head: 'Class', cell: (f) => f.student.classLabel ?? '' },
  {
    head: 'School days absent in a row',
    cell: (f) => <span className={styles.bad}>{f.absenceRun}</span>,
  },
  { head: 'Last absent', cell: (f) => utcShortDate(f.lastAbsent) },
  {
    head: 'Last in school',
    cell: (f) => (f.lastPresent ? utcShortDate(f.lastPresent) : 'Not in the last 90 days'),
  },
];

export function AbsenceRunsTab() {
  const read = useQuery(ABSENCE_FLAGS, {
    fetchPolicy: 'cache-and-network',
  });
  return (
    <div className={styles.stack}>
      <p className={styles.note}>
        Students absent for at least the number of school days in a row set in Settings →
        Attendance. Parents are texted when a student reaches it.
      </p>
      <KitTable
        columns={COLUMNS}
        rows={read.data?.absenceFlags ?? []}
        rowKey={(f) => f.student.id}
        state={{ loading: read.loading, error: read.data ? undefined : read.error }}
        empty="No student is flagged."
      />
    </div>
  );
}
