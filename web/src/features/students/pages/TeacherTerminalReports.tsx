// The teacher's read-only list of one student's terminal reports.
import { Link, useParams } from 'react-router-dom';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { KitTable, type KitColumn } from '@/ui/kit';
import { StatusChip, percent } from '@/ui/readOnly/ReadOnlyReports';
import { textOf, type Row } from '../progress/seriesTypes';
import { ordinal } from '../teacherView/teacherViewFormat';
import styles from './TeacherStudentTabs.module.css';

export function TeacherTerminalReports() {
  const studentId = useParams().id ?? '';
  const reports = useLoadFromDB<Row>({
    store: 'terminal_reports_with_details',
    filters: { studentId },
    orderBy: 'updated_at DESC',
    pageSize: 500,
    enabled: !!studentId,
  });
  const items = reports.error ? [] : reports.items;
  const columns: KitColumn<Row>[] = [
    { head: 'Term', cell: (r) => textOf((r.term as Row | null)?.name) || '—' },
    {
      head: 'Session',
      cell: (r) => textOf((r.session as Row | null)?.year) || textOf(r.year) || '—',
    },
    { head: 'Average', cell: (r) => percent(r.overallAverage, 1) },
    { head: 'Position', cell: (r) => ordinal(r.position) },
    { head: 'Status', cell: (r) => <StatusChip value={textOf(r.status)} /> },
    {
      head: '',
      cell: (r) => (
        <Link
          className={styles.link}
          to={`/teacher/students/${studentId}/reports/terminal/${String(r.id)}`}
        >
          View report
        </Link>
      ),
    },
  ];
  if (reports.loading && items.length === 0)
    return <p className={styles.muted}>Loading terminal reports…</p>;
  return <KitTable columns={columns} rows={items} empty="No terminal reports yet." />;
}
