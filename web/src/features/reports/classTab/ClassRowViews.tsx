// A class tab's rows, one per student with the period's report if there is one: as cards
// ("Grid view") or as a table ("List view"). The report kinds fill in the card's body, the
// table's report columns and each row's actions.
import { FileDown, Trash2 } from 'lucide-react';
import type { ReactNode } from 'react';
import { weeklyReportAllows } from '@tvh/common/config/weeklyReportStatus';
import { KitButton } from '@/ui/kit';
import { displayName } from '@tvh/common/naming/personName';
import { textOf, type WeeklyReport } from '../weekly/weeklyReportRecord';
import { StatusBadge } from '../components/StatusBadge';
import { StudentAvatar } from '../components/StudentAvatar';
import styles from './ClassReportViews.module.css';

export interface ClassRow {
  student: Record<string, unknown> & { id: string };
  report: WeeklyReport | undefined;
}

/** What a row's buttons do, and who is looking (the rules of what they may do differ by kind). */
export interface ClassRowActions {
  /** The administrators' class page: it may change reports a teacher's may not. */
  isAdmin: boolean;
  busyId: string | null;
  onGenerate: (row: ClassRow) => void;
  onEdit: (row: ClassRow) => void;
  onPrint: (row: ClassRow) => void;
  onDelete: (row: ClassRow) => void;
  /** Why no report can be made now (no current term), or none: only saved ones can be read. */
  unavailable?: string | null;
}

/** The row's actions; `compact` in the table. */
export type RowActionsOf = (row: ClassRow, compact: boolean) => ReactNode;

export function ClassRowCards({
  rows,
  body,
  none,
  actions,
}: {
  rows: ClassRow[];
  body: (report: WeeklyReport) => ReactNode;
  /** What a card without a report says. */
  none: string;
  actions: RowActionsOf;
}) {
  return (
    <ul className={styles.cards}>
      {rows.map((row) => {
        const { student, report } = row;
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
            {report ? <div className={styles.cardBody}>{body(report)}</div> : null}
            {report ? null : <p className={styles.none}>{none}</p>}
            {actions(row, false)}
          </li>
        );
      })}
    </ul>
  );
}

/** A column of the report: its header and its cell for a report ("—" without one). */
export type ReportColumn = readonly [string, (report: WeeklyReport) => ReactNode];

export function ClassRowTable({
  rows,
  columns,
  actions,
}: {
  rows: ClassRow[];
  columns: readonly ReportColumn[];
  actions: RowActionsOf;
}) {
  return (
    <table className={styles.table}>
      <thead>
        <tr>
          <th scope="col">Student</th>
          <th scope="col">Status</th>
          {columns.map(([header]) => (
            <th key={header} scope="col">
              {header}
            </th>
          ))}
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
            {columns.map(([header, cell]) => (
              <td key={header}>{row.report ? cell(row.report) : '—'}</td>
            ))}
            <td>{actions(row, true)}</td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}

/** "PDF" for a row with a report, and the delete button while its status allows one. */
export function PrintAndDelete({
  row,
  compact,
  onPrint,
  onDelete,
}: {
  row: ClassRow;
  compact: boolean;
  onPrint: (row: ClassRow) => void;
  onDelete: (row: ClassRow) => void;
}) {
  if (!row.report) return null;
  const name = displayName(row.student);
  return (
    <>
      <KitButton
        kind="ghost"
        aria-label={`PDF of the report of ${name}`}
        onClick={() => onPrint(row)}
      >
        <FileDown size={14} aria-hidden /> {compact ? '↓ PDF' : 'PDF'}
      </KitButton>
      {weeklyReportAllows('delete', row.report) ? (
        <KitButton
          kind="ghost"
          aria-label={`Delete report of ${name}`}
          onClick={() => onDelete(row)}
        >
          <Trash2 size={14} aria-hidden />
        </KitButton>
      ) : null}
    </>
  );
}
