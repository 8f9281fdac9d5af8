// A class's mid-term reports of one term, one per student: as cards or as a table, each with
// the actions the viewer may take. A reviewed report is the school's and is not edited here.
import { PenLine, Pencil, Sparkles } from 'lucide-react';
import { KitButton } from '@/ui/kit';
import { displayName } from '@tvh/common/naming/personName';
import { counted } from '@tvh/common/naming/counted';
import { midTermEditable } from './midTermEditable';
import { looseJson, textOf, type WeeklyReport } from '../weekly/weeklyReportRecord';
import {
  ClassRowCards,
  ClassRowTable,
  PrintAndDelete,
  type ClassRow,
  type ClassRowActions,
  type ReportColumn,
} from '../classTab/ClassRowViews';
import styles from '../classTab/ClassReportViews.module.css';

type Loose = Record<string, unknown>;

const LOCKED_TITLE = "Reviewed and acknowledged reports can't be regenerated here";

const num = (v: unknown) => (typeof v === 'number' && Number.isFinite(v) ? v : 0);

function attendanceLine(report: WeeklyReport): string {
  const notes = looseJson(report.behavioralNotes) as Loose | null;
  const a = (notes?.attendance ?? {}) as Loose;
  return `${num(a.totalDaysPresent)} / ${num(a.totalSchoolDays)} days`;
}

const subjectCount = (report: WeeklyReport) =>
  Array.isArray(report.academicProgress) ? report.academicProgress.length : 0;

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
  const editable = !row.report || midTermEditable(row.report.status, actions.isAdmin);
  const busy = actions.busyId === row.student.id;
  return (
    <div className={styles.actions}>
      <KitButton
        kind="ghost"
        busy={busy}
        disabled={!editable}
        title={editable ? 'Generate this report from grades and attendance' : LOCKED_TITLE}
        aria-label={`Generate report for ${name}`}
        onClick={() => actions.onGenerate(row)}
      >
        <Sparkles size={14} aria-hidden /> Generate
      </KitButton>
      {!row.report ? (
        <KitButton
          kind="ghost"
          disabled={busy}
          title="Write the report by hand"
          aria-label={`Write report for ${name}`}
          onClick={() => actions.onEdit(row)}
        >
          <PenLine size={14} aria-hidden /> Write
        </KitButton>
      ) : editable ? (
        <KitButton
          kind="ghost"
          disabled={busy}
          aria-label={`Edit report of ${name}`}
          onClick={() => actions.onEdit(row)}
        >
          <Pencil size={14} aria-hidden /> Edit
        </KitButton>
      ) : null}
      <PrintAndDelete
        row={row}
        compact={compact}
        onPrint={actions.onPrint}
        onDelete={actions.onDelete}
      />
    </div>
  );
}

const actionsWith = (actions: ClassRowActions) => (row: ClassRow, compact: boolean) => (
  <RowActions row={row} actions={actions} compact={compact} />
);

export function MidTermCards({ rows, actions }: { rows: ClassRow[]; actions: ClassRowActions }) {
  return (
    <ClassRowCards
      rows={rows}
      none="No report this term"
      body={(report) => (
        <>
          <span>{attendanceLine(report)}</span>
          <span className={styles.caption}>{textOf(report.overallPerformance) || '—'}</span>
          <span className={styles.muted}>{counted(subjectCount(report), 'subject')}</span>
        </>
      )}
      actions={actionsWith(actions)}
    />
  );
}

const MID_TERM_COLUMNS: readonly ReportColumn[] = [
  ['Attendance', attendanceLine],
  ['Subjects', subjectCount],
];

export function MidTermTable({ rows, actions }: { rows: ClassRow[]; actions: ClassRowActions }) {
  return <ClassRowTable rows={rows} columns={MID_TERM_COLUMNS} actions={actionsWith(actions)} />;
}
