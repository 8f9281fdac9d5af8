// The week's reports of a class, one per student: as cards ("Grid view") or as a table ("List
// view"), each with the actions the viewer may take on it.
import { Pencil, Sparkles } from 'lucide-react';
import { KitButton } from '@/ui/kit';
import { RATING_LABELS } from '@tvh/common/config/weeklyReportStatus';
import { displayName } from '@tvh/common/naming/personName';
import { codeLabel } from '@tvh/common/naming/textCase';
import { attendanceOf, textOf, WEEK_DAYS_NOTE, type WeeklyReport } from './weeklyReportRecord';
import {
  ClassRowCards,
  ClassRowTable,
  PrintAndDelete,
  type ClassRow,
  type ClassRowActions,
} from '../classTab/ClassRowViews';
import styles from '../classTab/ClassReportViews.module.css';

export type { ClassRow, ClassRowActions } from '../classTab/ClassRowViews';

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
  return (
    <span className={PERFORMANCE_TONES[text] ?? styles.muted}>
      {codeLabel(RATING_LABELS, text)}
    </span>
  );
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
  // Without a term a report can be neither generated nor written anew; a saved one still opens.
  const cannotMake = actions.unavailable && !row.report ? actions.unavailable : null;
  return (
    <div className={styles.actions}>
      {locked ? null : (
        <KitButton
          kind="ghost"
          busy={saving}
          disabled={!!actions.unavailable}
          title={actions.unavailable ?? undefined}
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
          disabled={saving || !!cannotMake}
          title={cannotMake ?? undefined}
          aria-label={`Edit report of ${name}`}
          onClick={() => actions.onEdit(row)}
        >
          <Pencil size={14} aria-hidden /> {saving ? 'Saving…' : 'Edit'}
        </KitButton>
      )}
      <PrintAndDelete
        row={row}
        compact={compact}
        onPrint={actions.onPrint}
        onDelete={actions.onDelete}
      />
    </div>
  );
}

function WeekBody({ report }: { report: WeeklyReport }) {
  const comment = textOf(report.teacherComments);
  const attendance = cardAttendance(report);
  return (
    <>
      <div className={styles.attendance}>
        <AttendanceRing percent={attendance.percent} />
        <span className={styles.days}>
          {attendance.present} /{attendance.total} days
          <span className={styles.caption}>{WEEK_DAYS_NOTE}</span>
        </span>
      </div>
      <div className={styles.overall}>
        <Performance value={report.overallPerformance} />
        <span className={styles.caption}>Overall Performance</span>
      </div>
      {comment ? (
        <p className={styles.comment}>
          “{comment.length > COMMENT_PREVIEW ? `${comment.slice(0, COMMENT_PREVIEW)}…` : comment}”
        </p>
      ) : null}
    </>
  );
}

const actionsWith = (actions: ClassRowActions) => (row: ClassRow, compact: boolean) => (
  <RowActions row={row} actions={actions} compact={compact} />
);

export function ClassReportCards({
  rows,
  actions,
}: {
  rows: ClassRow[];
  actions: ClassRowActions;
}) {
  return (
    <ClassRowCards
      rows={rows}
      body={(report) => <WeekBody report={report} />}
      none="No report this week"
      actions={actionsWith(actions)}
    />
  );
}

const WEEK_COLUMNS = [
  ['Attendance', (report: WeeklyReport) => `${cardAttendance(report).percent}%`],
  ['Performance', (report: WeeklyReport) => <Performance value={report.overallPerformance} />],
] as const;

export function ClassReportTable({
  rows,
  actions,
}: {
  rows: ClassRow[];
  actions: ClassRowActions;
}) {
  return <ClassRowTable rows={rows} columns={WEEK_COLUMNS} actions={actionsWith(actions)} />;
}
