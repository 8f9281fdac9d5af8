// The student page's terminal tab: the student's terminal reports as the server lists them,
// each opening the report card.
import { useQuery } from '@apollo/client';
import { Link, useParams } from 'react-router-dom';
import { GET_TERMINAL_REPORTS } from '../api/terminalReportDocuments';
import type { GetTerminalReportsAnswer } from '@/sync/answers.generated';
import { KitTable, type KitColumn } from '@/ui/kit';
import { titleCase } from '@tvh/common/naming/textCase';
import styles from './TerminalReports.module.css';

type Row = NonNullable<NonNullable<GetTerminalReportsAnswer['terminalReports']>['items']>[number];

export function StudentTerminalReports() {
  const studentId = useParams().id ?? '';
  const { data, loading, error } = useQuery(GET_TERMINAL_REPORTS, {
    variables: { input: { student: studentId } },
    skip: !studentId,
    fetchPolicy: 'network-only',
  });
  const rows = data?.terminalReports?.items ?? [];
  const columns: KitColumn<Row>[] = [
    { head: '#', cell: (r) => rows.indexOf(r) + 1, width: 48 },
    {
      head: 'Class',
      cell: (r) =>
        [titleCase(r.class?.class?.name ?? null, true), r.class?.section ?? '']
          .filter(Boolean)
          .join(' ') || '—',
    },
    { head: 'Term', cell: (r) => r.term?.name ?? '—' },
    { head: 'Session', cell: (r) => r.session?.year ?? '—' },
    {
      head: 'Action',
      cell: (r) => (
        <Link className={styles.link} to={`/admin/reports/terminal/${r.id}`}>
          View
        </Link>
      ),
    },
  ];
  return (
    <section className={styles.tab} aria-label="Terminal reports">
      {loading && !rows.length ? (
        <p className={styles.muted}>Loading terminal reports...</p>
      ) : error ? (
        <p className={styles.empty} role="alert">
          {error.message || 'Something went wrong'}
        </p>
      ) : (
        <KitTable columns={columns} rows={rows} empty="No terminal reports yet." />
      )}
    </section>
  );
}
