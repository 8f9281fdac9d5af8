// A student's weekly reports, read from the server 12 at a time, each opening its details;
// an auto-generated or draft report can have its comment edited and be submitted here.
import { useApolloClient } from '@apollo/client';
import { useCallback, useEffect, useState } from 'react';
import { useParams } from 'react-router-dom';
import { weeklyReportAllows } from '@tvh/common/config/weeklyReportStatus';
import { SUBMIT_WEEKLY_REPORT, UPDATE_WEEKLY_REPORT } from '../api/weeklyReportDocuments';
import { operationDocument } from '@/sync/operations/library';
import { KitButton, KitModal, KitTextArea, useNotify } from '@/ui/kit';
import { enumLabel } from '@tvh/common/naming/textCase';
import { RenderHTML } from '@/ui/richtext';
import { sendMutation } from '@/ui/data/serverCall';
import { EmptyNote } from '../components/EmptyNote';
import { StatusBadge } from '../components/StatusBadge';
import {
  attendanceOf,
  attendancePercentOf,
  readReport,
  shortDate,
  studentNameOf,
  textOf,
  type WeeklyReport,
} from './weeklyReportRecord';
import styles from './StudentWeeklyReports.module.css';

const PAGE_SIZE = 12;

const num = (v: unknown) => (typeof v === 'number' && Number.isFinite(v) ? v : null);
const oneDecimal = (v: unknown) => (num(v) === null ? 'N/A' : (num(v) as number).toFixed(1));

interface Page {
  number: number;
  reports: WeeklyReport[];
  total: number;
}

function ReportCard({ report, onOpen }: { report: WeeklyReport; onOpen: () => void }) {
  const subjects = report.academicProgress;
  return (
    <button type="button" className={styles.card} onClick={onOpen}>
      <span className={styles.cardHead}>
        <strong>{studentNameOf(report) || 'Student'}</strong>
        <StatusBadge status={report.status} />
      </span>
      <span className={styles.muted}>ID: {textOf(report.student.studentId) || '—'}</span>
      <span className={styles.muted}>
        Week of {shortDate(report.weekStart)} – {shortDate(report.weekEnd)}
      </span>
      <span className={styles.figures}>
        <span>
          Attendance <strong>{attendancePercentOf(report)}%</strong>
        </span>
        <span>
          Performance{' '}
          <strong>
            {report.overallPerformance ? enumLabel(report.overallPerformance) : 'N/A'}
          </strong>
        </span>
      </span>
      <ul className={styles.subjects}>
        {subjects.slice(0, 3).map((s, i) => (
          <li key={i}>
            <span>{textOf(s.subjectName) || 'Subject'}</span>
            <span>{num(s.averageGrade) === null ? '—' : `${oneDecimal(s.averageGrade)}%`}</span>
          </li>
        ))}
      </ul>
      {subjects.length > 3 ? (
        <span className={styles.muted}>+{subjects.length - 3} more subjects</span>
      ) : null}
    </button>
  );
}

function DetailDialog({
  report,
  onClose,
  onChanged,
}: {
  report: WeeklyReport;
  onClose: () => void;
  onChanged: () => Promise<unknown>;
}) {
  const client = useApolloClient();
  const notify = useNotify();
  const [editing, setEditing] = useState(false);
  const [comment, setComment] = useState(textOf(report.teacherComments));
  const [busy, setBusy] = useState(false);
  const notes = report.behavioralNotes;
  const attendance = attendanceOf(report);
  const open = weeklyReportAllows('submit', report);

  const run = async (kind: 'save' | 'submit') => {
    setBusy(true);
    const outcome =
      kind === 'save'
        ? await sendMutation(client, UPDATE_WEEKLY_REPORT, {
            input: { id: report.id, teacherComments: comment },
          })
        : await sendMutation(client, SUBMIT_WEEKLY_REPORT, { id: report.id });
    setBusy(false);
    if (outcome.kind !== 'done') {
      notify(
        'error',
        (outcome.kind === 'refused' && outcome.message) ||
          "No connection. Try again when you're online.",
      );
      return;
    }
    notify(
      'alert',
      kind === 'save' ? 'Report updated successfully!' : 'Report submitted successfully!',
    );
    await onChanged();
    if (kind === 'submit') onClose();
    else setEditing(false);
  };

  return (
    <KitModal title="Weekly Report Details" onClose={onClose}>
      <dl className={styles.facts}>
        <div>
          <dt>Student</dt>
          <dd>{studentNameOf(report) || 'Student'}</dd>
        </div>
        <div>
          <dt>Week Ending</dt>
          <dd>{shortDate(report.weekEnd)}</dd>
        </div>
        <div>
          <dt>Overall Performance</dt>
          <dd>{report.overallPerformance ? enumLabel(report.overallPerformance) : 'N/A'}</dd>
        </div>
        <div>
          <dt>Attendance Rate</dt>
          <dd>{attendancePercentOf(report)}%</dd>
        </div>
      </dl>
      <h3 className={styles.heading}>Academic Progress</h3>
      {report.academicProgress.length ? (
        <ul className={styles.progress}>
          {report.academicProgress.map((s, i) => {
            const hw = (s.homework ?? {}) as Record<string, unknown>;
            return (
              <li key={i}>
                <strong>{textOf(s.subjectName) || 'Subject'}</strong>{' '}
                {num(s.averageGrade) === null ? '—' : `${oneDecimal(s.averageGrade)}%`}
                {textOf(s.autoGeneratedComment) ? (
                  <p className={styles.muted}>Auto-generated: {textOf(s.autoGeneratedComment)}</p>
                ) : null}
                <p className={styles.muted}>
                  Homework: {Math.round(num(hw.completionRate) ?? 0)}% completion | Avg Score:{' '}
                  {oneDecimal(hw.averageScore)}%
                </p>
              </li>
            );
          })}
        </ul>
      ) : (
        <p className={styles.muted}>No subject data recorded this week.</p>
      )}
      <h3 className={styles.heading}>Attendance & Behavior</h3>
      <dl className={styles.facts}>
        {(
          [
            ['Days Present', num(attendance.daysPresent) ?? 0],
            ['Days Absent', num(attendance.daysAbsent) ?? 0],
            ['Tardiness', num(attendance.tardiness) ?? 0],
            ['Conduct', notes.conduct ? enumLabel(notes.conduct) : 'N/A'],
          ] as const
        ).map(([label, value]) => (
          <div key={label}>
            <dt>{label}</dt>
            <dd>{value}</dd>
          </div>
        ))}
      </dl>
      <h3 className={styles.heading}>Teacher Comments</h3>
      {editing ? (
        <KitTextArea
          aria-label="Teacher Comments"
          rows={5}
          placeholder="Add your comments about the student's performance..."
          value={comment}
          onChange={(e) => setComment(e.target.value)}
        />
      ) : textOf(report.teacherComments) ? (
        <RenderHTML text={textOf(report.teacherComments)} />
      ) : (
        <p className={styles.muted}>—</p>
      )}
      {open ? (
        <div className={styles.actions}>
          {editing ? (
            <>
              <KitButton kind="ghost" onClick={onClose}>
                Cancel
              </KitButton>
              <KitButton busy={busy} onClick={() => void run('save')}>
                Save Changes
              </KitButton>
            </>
          ) : (
            <>
              <KitButton kind="ghost" onClick={() => setEditing(true)}>
                Edit Report
              </KitButton>
              <KitButton busy={busy} onClick={() => void run('submit')}>
                Submit Report
              </KitButton>
            </>
          )}
        </div>
      ) : null}
    </KitModal>
  );
}

export function StudentWeeklyReports() {
  const studentId = useParams().id ?? '';
  const client = useApolloClient();
  const [pageNo, setPageNo] = useState(1);
  const [page, setPage] = useState<Page | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [loading, setLoading] = useState(false);
  const [openId, setOpenId] = useState<string | null>(null);

  const load = useCallback(async () => {
    setLoading(true);
    try {
      const answer = await client.query({
        query: operationDocument('GetWeeklyReports'),
        variables: { input: { student: studentId, status: null, limit: PAGE_SIZE, page: pageNo } },
        fetchPolicy: 'network-only',
        errorPolicy: 'all',
      });
      const first = answer.errors?.[0];
      if (first) throw new Error(first.message);
      const result = (answer.data as { weeklyReports?: { items?: unknown[]; total?: number } })
        .weeklyReports;
      setPage({
        number: pageNo,
        reports: ((result?.items ?? []) as Record<string, unknown>[]).map(readReport),
        total: result?.total ?? 0,
      });
      setError(null);
    } catch (err) {
      setError(err instanceof Error ? err.message : String(err));
    } finally {
      setLoading(false);
    }
  }, [client, studentId, pageNo]);

  useEffect(() => {
    void load();
  }, [load]);

  // The figures follow the page on screen, not the one being read.
  const total = page?.total ?? 0;
  const shownPage = page?.number ?? 1;
  const from = total ? (shownPage - 1) * PAGE_SIZE + 1 : 0;
  const to = Math.min(shownPage * PAGE_SIZE, total);
  const open = page?.reports.find((r) => r.id === openId) ?? null;

  return (
    <section className={styles.tab}>
      <div className={styles.bar}>
        <span className={styles.muted}>{total ? `Showing ${from} - ${to} of ${total}` : ''}</span>
        <KitButton kind="ghost" busy={loading} onClick={() => void load()}>
          Refresh
        </KitButton>
      </div>
      {error ? (
        <EmptyNote alert>{error}</EmptyNote>
      ) : page && !page.reports.length ? (
        <EmptyNote>No reports found. Try adjusting your filters.</EmptyNote>
      ) : !page ? (
        <EmptyNote>Loading reports…</EmptyNote>
      ) : (
        <div className={styles.grid}>
          {page.reports.map((r) => (
            <ReportCard key={r.id} report={r} onOpen={() => setOpenId(r.id)} />
          ))}
        </div>
      )}
      <div className={styles.pager}>
        <KitButton
          kind="ghost"
          busy={loading}
          disabled={pageNo <= 1}
          onClick={() => setPageNo((p) => p - 1)}
        >
          Previous
        </KitButton>
        <KitButton
          kind="ghost"
          busy={loading}
          disabled={to >= total}
          onClick={() => setPageNo((p) => p + 1)}
        >
          Next
        </KitButton>
      </div>
      {open ? (
        <DetailDialog report={open} onClose={() => setOpenId(null)} onChanged={load} />
      ) : null}
    </section>
  );
}
