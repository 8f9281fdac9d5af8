// The school's report rows: tick boxes, the student, week, status, figures and the row's moves;
// a sentinel below asks for the next page when it comes into view.
import { useEffect, useRef } from 'react';
import { weeklyReportAllows } from '@tvh/common/config/weeklyReportStatus';
import { KitTable, type KitColumn } from '@/ui/kit';
import { enumLabel } from '@tvh/common/naming/textCase';
import type { MoveName } from './reportMoves';
import {
  attendancePercentOf,
  isDirtyRow,
  shortDate,
  studentNameOf,
  textOf,
  type WeeklyReport,
} from './weeklyReportRecord';
import { StatusBadge } from '../components/StatusBadge';
import { StudentAvatar } from '../components/StudentAvatar';
import styles from '../components/ReportList.module.css';

export interface ReportTableProps {
  reports: WeeklyReport[];
  selected: ReadonlySet<string>;
  onToggle: (id: string) => void;
  onToggleAll: () => void;
  onOpen: (report: WeeklyReport) => void;
  onMove: (report: WeeklyReport, move: MoveName) => void;
  busy: boolean;
  hasMore: boolean;
  onMore: () => void;
  empty: string;
}

const barTone = (pct: number) => (pct >= 80 ? styles.good : pct >= 60 ? styles.fair : styles.poor);

function AttendanceBar({ pct }: { pct: number }) {
  return (
    <span className={styles.attendance}>
      <span className={styles.bar}>
        <span
          className={`${styles.fill} ${barTone(pct)}`}
          style={{ width: `${Math.min(pct, 100)}%` }}
        />
      </span>
      {pct}%
    </span>
  );
}

function RowMoves({
  report,
  onMove,
  busy,
}: Pick<ReportTableProps, 'onMove' | 'busy'> & { report: WeeklyReport }) {
  const name = studentNameOf(report);
  return (
    <span className={styles.moves}>
      {weeklyReportAllows('review', report) ? (
        <button
          type="button"
          className={styles.move}
          disabled={busy}
          aria-label={`Approve report of ${name}`}
          title="Approve"
          onClick={() => onMove(report, 'review')}
        >
          Approve
        </button>
      ) : null}
      {weeklyReportAllows('acknowledge', report) ? (
        <button
          type="button"
          className={styles.move}
          disabled={busy}
          aria-label={`Acknowledge report of ${name}`}
          title="Acknowledge"
          onClick={() => onMove(report, 'acknowledge')}
        >
          Acknowledge
        </button>
      ) : null}
      {weeklyReportAllows('send', report) ? (
        <button
          type="button"
          className={styles.move}
          disabled={busy}
          aria-label={`Send report of ${name} to parents`}
          title="Send to Parents"
          onClick={() => onMove(report, 'send')}
        >
          Send
        </button>
      ) : null}
    </span>
  );
}

export function ReportTable(props: ReportTableProps) {
  const { reports, selected, onToggle, onToggleAll, onOpen, hasMore, onMore, empty } = props;
  const sentinel = useRef<HTMLDivElement | null>(null);
  const more = useRef(onMore);
  more.current = onMore;
  useEffect(() => {
    const node = sentinel.current;
    if (!node || !hasMore || typeof IntersectionObserver === 'undefined') return;
    const observer = new IntersectionObserver(
      (entries) => {
        if (entries.some((e) => e.isIntersecting)) more.current();
      },
      { threshold: 0.1 },
    );
    observer.observe(node);
    return () => observer.disconnect();
  }, [hasMore, reports.length]);

  const header = useRef<HTMLInputElement | null>(null);
  const ticked = reports.filter((r) => selected.has(r.id)).length;
  useEffect(() => {
    if (header.current) header.current.indeterminate = ticked > 0 && ticked < reports.length;
  }, [ticked, reports.length]);

  const columns: KitColumn<WeeklyReport>[] = [
    {
      head: (
        <input
          ref={header}
          type="checkbox"
          aria-label="Select all reports"
          checked={ticked > 0 && ticked === reports.length}
          onChange={onToggleAll}
        />
      ),
      width: 36,
      cell: (report) => (
        <input
          type="checkbox"
          aria-label={`Select report of ${studentNameOf(report) || 'Student'}`}
          checked={selected.has(report.id)}
          onChange={() => onToggle(report.id)}
        />
      ),
    },
    {
      head: 'Student',
      cell: (report) => (
        <span className={styles.student}>
          <StudentAvatar student={report.student} />
          <span>
            <button type="button" className={styles.name} onClick={() => onOpen(report)}>
              {studentNameOf(report) || 'Student'}
            </button>
            <span className={styles.sub}>{textOf(report.student.studentId)}</span>
          </span>
          {isDirtyRow(report) ? (
            <span className={styles.pending} title="Pending sync" aria-label="Pending sync" />
          ) : null}
        </span>
      ),
    },
    {
      head: 'Week',
      cell: (report) => (
        <span className={styles.week}>
          {shortDate(report.weekStart)} – {shortDate(report.weekEnd)}
        </span>
      ),
    },
    { head: 'Status', cell: (report) => <StatusBadge status={report.status} /> },
    {
      head: 'Performance',
      cell: (report) => (report.overallPerformance ? enumLabel(report.overallPerformance) : 'N/A'),
    },
    { head: 'Attendance', cell: (report) => <AttendanceBar pct={attendancePercentOf(report)} /> },
    {
      head: 'Sent',
      cell: (report) => (report.isSent === true || report.isSent === 1 ? '✓ Sent' : 'Pending'),
    },
    {
      head: 'Actions',
      cell: (report) => <RowMoves report={report} onMove={props.onMove} busy={props.busy} />,
    },
  ];

  return (
    <>
      <KitTable columns={columns} rows={reports} rowKey="id" empty={empty} />
      {hasMore ? (
        <div ref={sentinel} className={styles.sentinel} data-testid="more-reports" />
      ) : null}
    </>
  );
}
