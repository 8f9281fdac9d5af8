// The week's reports of a class, one per student: as cards ("Grid view") or as a table ("List
// view"), each with the actions the viewer may take on it.
import { FileDown, Pencil, Sparkles, Trash2 } from 'lucide-react';
import { weeklyReportAllows } from '../../../config/weeklyReportStatus';
import { KitButton } from '../../../ui/kit';
import { displayName } from '../../../ui/naming/personName';
import { attendanceOf, textOf, type WeeklyReport } from '../weeklyReportRecord';
import { StatusBadge } from './StatusBadge';
import { StudentAvatar } from './StudentAvatar';
import styles from './ClassReportViews.module.css';

export interface ClassRow {
  student: Record<string, unknown> & { id: string };
  report: WeeklyReport | undefined;
}

export interface ClassRowActions {
  /** A teacher may neither regenerate nor edit an acknowledged report; the admin may. */
  isAdmin: boolean;
  busyId: string | null;
  onGenerate: (row: ClassRow) => void;
  onEdit: (row: ClassRow) => void;
  onPrint: (row: ClassRow) => void;
  onDelete: (row: ClassRow) => void;
}

const COMMENT_PREVIEW = 80;

const num = (v: unknown) => (typeof v === 'number' && Number.isFinite(v) ? v : 0);

/** Present days over the school days (5 when unknown), as the cards and the list show it. */
export function cardAttendance(report: WeeklyReport) {
  const a = attendanceOf(report);
  const total = num(a.totalSchoolDays) || 5;
  const present = num(a.daysPresent);
  return { present, total, percent: Math.round((present / Math.max(total, 1)) * 100) };
}

const ringTone = (percent: number) =>
  percent >= 80 ? styles.good : percent >= 60 ? styles.fair : styles.poor;

const PERFORMANCE_TONES: Record<string, string> = {
  EXCELLENT: styles.good,
  GOOD: styles.good,
  SATISFACTORY: styles.fair,
  NEEDS_IMPROVEMENT: styles.poor,
  UNSATISFACTORY: styles.poor,
};

function Performance({ value }: { value: unknown }) {
  const text = textOf(value);
  if (!text) return <span className={styles.muted}>—</span>;
  return <span className={PERFORMANCE_TONES[text] ?? styles.muted}>{text}</span>;
}

function AttendanceRing({ percent }: { percent: number }) {
  const r = 16;
  const length = 2 * Math.PI * r;
  return (
    <svg className={`${styles.ring} ${ringTone(percent)}`} viewBox="0 0 40 40" aria-hidden>
      <circle className={styles.ringTrack} cx="20" cy="20" r={r} />
      <circle
        className={styles.ringValue}
        cx="20"
        cy="20"
        r={r}
        strokeDasharray={`${(length * Math.min(percent, 100)) / 100} ${length}`}
        transform="rotate(-90 20 20)"
      />
      <text x="20" y="24" textAnchor="middle" className={styles.ringText}>
        {percent}%
      </text>
    </svg>
  );
}

const lockedForViewer = (row: ClassRow, isAdmin: boolean) =>
  !isAdmin && row.report?.status === 'ACKNOWLEDGED';

function RowActions({
  row,
  actions,
  compact,
}: {
  row: ClassRow;
  actions: ClassRowActions;
  compact: boolean;
}) {
  const name = displayName(row.student);
  const locked = lockedForViewer(row, actions.isAdmin);
  const saving = actions.busyId === row.student.id;
  return (
    <div className={styles.actions}>
      {locked ? null : (
        <KitButton
          kind="ghost"
          disabled={saving}
          aria-label={`Generate report for ${name}`}
          onClick={() => actions.onGenerate(row)}
        >
          <Sparkles size={14} aria-hidden /> {compact ? 'Gen' : 'Generate'}
        </KitButton>
      )}
      {locked ? (
        <span
          className={styles.locked}
          title="Only the school admin can change an acknowledged report."
        >
          Acknowledged · admin only
        </span>
      ) : (
        <KitButton
          kind="ghost"
          disabled={saving}
          aria-label={`Edit report of ${name}`}
          onClick={() => actions.onEdit(row)}
        >
          <Pencil size={14} aria-hidden /> {saving ? 'Saving…' : 'Edit'}
        </KitButton>
      )}
      {row.report ? (
        <KitButton
          kind="ghost"
          aria-label={`PDF of the report of ${name}`}
          onClick={() => actions.onPrint(row)}
        >
          <FileDown size={14} aria-hidden /> {compact ? '↓ PDF' : 'PDF'}
        </KitButton>
      ) : null}
      {row.report && weeklyReportAllows('delete', row.report) ? (
        <KitButton
          kind="ghost"
          aria-label={`Delete report of ${name}`}
          onClick={() => actions.onDelete(row)}
        >
          <Trash2 size={14} aria-hidden />
        </KitButton>
      ) : null}
    </div>
  );
}

export function ClassReportCards({
  rows,
  actions,
}: {
  rows: ClassRow[];
  actions: ClassRowActions;
}) {
  return (
    <ul className={styles.cards}>
      {rows.map((row) => {
        const { student, report } = row;
        const comment = textOf(report?.teacherComments);
        const attendance = report ? cardAttendance(report) : null;
        return (
          <li key={student.id} className={styles.card} aria-label={displayName(student)}>
            <div className={styles.cardHead}>
              <StudentAvatar student={student} />
              <div className={styles.who}>
                <span className={styles.name}>{displayName(student)}</span>
                <span className={styles.muted}>{textOf(student.studentId)}</span>
              </div>
              {report ? <StatusBadge status={report.status} /> : null}
            </div>
            {report && attendance ? (
              <div className={styles.cardBody}>
                <div className={styles.attendance}>
                  <AttendanceRing percent={attendance.percent} />
                  <span>
                    {attendance.present} /{attendance.total} days
                  </span>
                </div>
                <div className={styles.overall}>
                  <Performance value={report.overallPerformance} />
                  <span className={styles.caption}>Overall Performance</span>
                </div>
                {comment ? (
                  <p className={styles.comment}>
                    “
                    {comment.length > COMMENT_PREVIEW
                      ? `${comment.slice(0, COMMENT_PREVIEW)}…`
                      : comment}
                    ”
                  </p>
                ) : null}
              </div>
            ) : (
              <p className={styles.none}>No report this week</p>
            )}
            <RowActions row={row} actions={actions} compact={false} />
          </li>
        );
      })}
    </ul>
  );
}

export function ClassReportTable({
  rows,
  actions,
}: {
  rows: ClassRow[];
  actions: ClassRowActions;
}) {
  return (
    <table className={styles.table}>
      <thead>
        <tr>
          <th scope="col">Student</th>
          <th scope="col">Status</th>
          <th scope="col">Attendance</th>
          <th scope="col">Performance</th>
          <th scope="col">Actions</th>
        </tr>
      </thead>
      <tbody>
        {rows.map((row) => (
          <tr key={row.student.id}>
            <td>
              <div className={styles.who}>
                <span className={styles.name}>{displayName(row.student)}</span>
                <span className={styles.muted}>{textOf(row.student.studentId)}</span>
              </div>
            </td>
            <td>
              {row.report ? (
                <StatusBadge status={row.report.status} />
              ) : (
                <span className={styles.muted}>No report</span>
              )}
            </td>
            <td>{row.report ? `${cardAttendance(row.report).percent}%` : '—'}</td>
            <td>{row.report ? <Performance value={row.report.overallPerformance} /> : '—'}</td>
            <td>
              <RowActions row={row} actions={actions} compact />
            </td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}
