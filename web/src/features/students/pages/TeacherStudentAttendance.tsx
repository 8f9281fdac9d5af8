// The teacher's read-only attendance of one student for a term, from the local copy.
import { useParams } from 'react-router-dom';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { KitTable, type KitColumn } from '@/ui/kit';
import { ReadOnlyStat, StatusChip, readOnlyDate } from '@/ui/readOnly/ReadOnlyReports';
import { TermSelect } from '@/ui/readOnly/TermSelect';
import { useTeacherTermChoice } from '../hooks/useTeacherTermChoice';
import type { Row } from '../progress/seriesTypes';
import { attendanceCounts, emptyWithTerm } from '../teacherView/teacherViewFormat';
import styles from './TeacherStudentTabs.module.css';

function clock(value: unknown): string {
  if (typeof value !== 'string' || value === '') return '—';
  const d = new Date(value);
  if (Number.isNaN(d.getTime())) return value;
  return d.toLocaleTimeString('en-GB', { hour: '2-digit', minute: '2-digit' });
}

const COLUMNS: KitColumn<Row>[] = [
  { head: 'Date', cell: (r) => readOnlyDate(r.date) },
  {
    head: 'Status',
    cell: (r) => (
      <StatusChip value={r.status === 'PRESENT' && r.late ? 'LATE' : String(r.status ?? '')} />
    ),
  },
  { head: 'Time in', cell: (r) => clock(r.timein) },
  { head: 'Time out', cell: (r) => clock(r.timeout) },
  { head: 'Reason', cell: (r) => (typeof r.reason === 'string' && r.reason) || '—' },
];

export function TeacherStudentAttendance() {
  const studentId = useParams().id ?? '';
  const { terms, termId, setTermId } = useTeacherTermChoice();
  const rows = useLoadFromDB<Row>({
    store: 'attendance_with_details',
    filters: termId ? { studentId, termId } : { studentId },
    orderBy: 'date DESC',
    pageSize: 500,
    enabled: !!studentId,
  });
  const items = rows.error ? [] : rows.items;
  const counts = attendanceCounts(items);
  return (
    <section className={styles.tab}>
      <div className={styles.toolbar}>
        <TermSelect terms={terms} value={termId} onChange={setTermId} />
      </div>
      {rows.loading && items.length === 0 ? (
        <p className={styles.muted}>Loading attendance…</p>
      ) : (
        <>
          <div className={styles.stats}>
            <ReadOnlyStat label="Present" value={counts.present} />
            <ReadOnlyStat label="Late" value={counts.late} />
            <ReadOnlyStat label="Absent" value={counts.absent} />
            <ReadOnlyStat label="Excused" value={counts.excused} />
            {counts.rate !== null ? (
              <ReadOnlyStat label="Attendance rate" value={`${counts.rate}%`} />
            ) : null}
          </div>
          <KitTable
            columns={COLUMNS}
            rows={items}
            empty={emptyWithTerm('No attendance recorded', !!termId)}
          />
        </>
      )}
    </section>
  );
}
