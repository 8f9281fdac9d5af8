// A student's mid-term reports, read from the server: one row per report, each opening a
// read-only view of the report's figures that can be printed.
import { useApolloClient } from '@apollo/client';
import { Printer } from 'lucide-react';
import { useCallback, useEffect, useState } from 'react';
import { useParams } from 'react-router-dom';
import { GET_MID_TERM_REPORTS } from '../api/midTermReportDocuments';
import { KitButton, KitModal, KitTable, type KitColumn } from '@/ui/kit';
import { titleCase } from '@tvh/common/naming/textCase';
import { useAppSelector } from '@/ui/store/hooks';
import { EmptyNote } from '../components/EmptyNote';
import { midTermPlaceLine, studentNameOfReport } from './MidTermCard';
import { MidTermCardBody } from './MidTermCardBody';
import { MidTermStatusChip } from './MidTermStatusChip';
import { storedMidTerm } from './midTermRecord';
import { printReport } from '../print/printReport';
import { looseJson, readReport, textOf, type WeeklyReport } from '../weekly/weeklyReportRecord';
import styles from './StudentMidTermReports.module.css';

type Loose = Record<string, unknown>;

const objectOf = (v: unknown): Loose => {
  const x = looseJson(v);
  return x && typeof x === 'object' && !Array.isArray(x) ? (x as Loose) : {};
};

function classCell(report: WeeklyReport): string {
  const section = objectOf(report.class);
  const name = textOf(objectOf(section.class).name);
  return [name ? titleCase(name, true) : '', textOf(section.section)].filter(Boolean).join(' ');
}

function sessionCell(report: WeeklyReport): string {
  const year = objectOf(objectOf(report.term).session).year;
  return typeof year === 'number' || typeof year === 'string' ? String(year) : '—';
}

function ViewDialog({ report, onClose }: { report: WeeklyReport; onClose: () => void }) {
  const school = useAppSelector((state) => state.school.school) as Loose | null;
  const print = () => {
    printReport(
      {
        ...report,
        periodStart: report.midtermPeriodStart,
        periodEnd: report.midtermPeriodEnd,
      },
      school,
      'mid-term',
    ).catch((err: unknown) => console.error('[student mid-term reports] printing failed:', err));
  };
  return (
    <KitModal title={`Mid-term report of ${studentNameOfReport(report)}`} onClose={onClose}>
      <div className={styles.viewHead}>
        <span className={styles.place}>{midTermPlaceLine(report)}</span>
        <MidTermStatusChip status={report.status} />
      </div>
      <MidTermCardBody report={report} />
      <div className={styles.viewActions}>
        <KitButton kind="ghost" onClick={print}>
          <Printer size={14} aria-hidden /> Print
        </KitButton>
      </div>
    </KitModal>
  );
}

export function StudentMidTermReports() {
  const studentId = useParams().id ?? '';
  const client = useApolloClient();
  const [reports, setReports] = useState<WeeklyReport[] | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [openId, setOpenId] = useState<string | null>(null);

  const load = useCallback(async () => {
    if (!studentId) return;
    try {
      const answer = await client.query({
        query: GET_MID_TERM_REPORTS,
        variables: { input: { student: studentId } },
        fetchPolicy: 'network-only',
        errorPolicy: 'all',
      });
      const first = answer.errors?.[0];
      if (first) throw new Error(first.message);
      const items = answer.data?.midTermReports?.items ?? [];
      // The server's window becomes the two period fields the printable page and the views read.
      const now = new Date().toISOString();
      setReports(items.map((r) => readReport(storedMidTerm(r, now))));
      setError(null);
    } catch (err) {
      setError(err instanceof Error && err.message ? err.message : 'Something went wrong');
    }
  }, [client, studentId]);

  useEffect(() => {
    void load();
  }, [load]);

  const columns: KitColumn<WeeklyReport & { n: number }>[] = [
    { head: '#', cell: (r) => r.n, width: 48 },
    { head: 'Class', cell: classCell },
    { head: 'Term', cell: (r) => textOf(objectOf(r.term).name) || '—' },
    { head: 'Session', cell: sessionCell },
    {
      head: 'Action',
      cell: (r) => (
        <KitButton
          kind="ghost"
          aria-label={`View the ${textOf(objectOf(r.term).name) || 'mid-term'} report`}
          onClick={() => setOpenId(r.id)}
        >
          View
        </KitButton>
      ),
    },
  ];
  const open = reports?.find((r) => r.id === openId) ?? null;

  if (!studentId) return null;
  if (error) return <EmptyNote alert>{error}</EmptyNote>;
  if (!reports) return <EmptyNote>Loading midTerm reports...</EmptyNote>;
  return (
    <section className={styles.tab} aria-label="Mid-term reports">
      <KitTable
        columns={columns}
        rows={reports.map((r, i) => ({ ...r, n: i + 1 }))}
        empty="No mid-term reports yet."
      />
      {open ? <ViewDialog report={open} onClose={() => setOpenId(null)} /> : null}
    </section>
  );
}
