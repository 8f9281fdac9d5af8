// Every student's bill of the term, with what is still owed from earlier terms.
import { useMemo, useState } from 'react';
import { KitBadge, KitInput, type KitBadgeTone } from '@/ui/kit';
import { naira } from '@tvh/common/money/moneyText';
import { classNameOf } from '@tvh/common/naming/classNameOf';
import { useClassNames } from '@/ui/naming/useClassNames';
import { enumLabel } from '@tvh/common/naming/textCase';
import { INVOICE_STATUS_LABELS, INVOICE_TONE } from '../financeRows';
import type { FeeClass } from '../hooks/useFeeClasses';
import type { TermStudentFeesAnswer } from '@/sync/answers.generated';
import styles from './TermStudentsTable.module.css';

/** One student's row as the server answers it. */
export type TermStudentRow = TermStudentFeesAnswer['termStudentFees'][number];

export const FEE_STATUS: Record<string, [string, KitBadgeTone]> = Object.fromEntries(
  Object.entries(INVOICE_STATUS_LABELS).map(([code, label]) => [
    code,
    [label, INVOICE_TONE[code] ?? 'muted'],
  ]),
);

const owing = (r: TermStudentRow) => (r.balance ?? 0) + (r.previousBalance ?? 0) > 0;

export function TermStudentsTable({
  rows,
  loading,
  classes,
  onOpen,
}: {
  rows: readonly TermStudentRow[];
  loading: boolean;
  classes: readonly FeeClass[];
  onOpen(row: TermStudentRow): void;
}) {
  const { classNames } = useClassNames();
  const [search, setSearch] = useState('');
  const [classId, setClassId] = useState('');
  const [owingOnly, setOwingOnly] = useState(false);
  const shown = useMemo(() => {
    const text = search.trim().toLowerCase();
    return rows.filter(
      (r) =>
        (!text ||
          r.studentName.toLowerCase().includes(text) ||
          (r.studentNumber ?? '').toLowerCase().includes(text)) &&
        (!classId || r.classId === classId) &&
        (!owingOnly || owing(r)),
    );
  }, [rows, search, classId, owingOnly]);
  const classOf = (r: TermStudentRow) => {
    const name =
      classNames.length && r.classNum !== null && r.classNum !== undefined
        ? classNameOf(r.classNum, classNames)
        : (r.className ?? '—');
    return r.section ? `${name} ${r.section}` : name;
  };
  const amount = (r: TermStudentRow, v: number | null | undefined) =>
    r.invoiceId ? naira(v ?? 0) : '—';

  return (
    <div className={styles.students}>
      <div className={styles.filters}>
        <KitInput
          aria-label="Search by name or student ID"
          placeholder="Search by name or student ID"
          value={search}
          onChange={(e) => setSearch(e.target.value)}
        />
        <select aria-label="Class" value={classId} onChange={(e) => setClassId(e.target.value)}>
          <option value="">All classes</option>
          {classes.map((c) => (
            <option key={c.id} value={c.id}>
              {c.name}
            </option>
          ))}
        </select>
        <label className={styles.check}>
          <input
            type="checkbox"
            checked={owingOnly}
            onChange={(e) => setOwingOnly(e.target.checked)}
          />
          Owing only
        </label>
      </div>
      {shown.length === 0 ? (
        <p className={styles.state}>
          {loading
            ? 'Loading students…'
            : rows.length
              ? 'No students match.'
              : 'No students to bill yet.'}
        </p>
      ) : (
        <div className={styles.wrap}>
          <table className={styles.table}>
            <thead>
              <tr>
                <th>Student</th>
                <th>Class</th>
                <th className={styles.num}>Fees</th>
                <th className={styles.num}>Paid</th>
                <th className={styles.num}>Balance</th>
                <th className={styles.num}>Earlier terms</th>
                <th>Status</th>
              </tr>
            </thead>
            <tbody>
              {shown.map((r) => {
                const [label, tone] = r.invoiceId
                  ? (FEE_STATUS[String(r.status)] ?? [enumLabel(r.status), 'muted'])
                  : ['Not billed', 'muted' as KitBadgeTone];
                return (
                  <tr
                    key={r.studentId}
                    className={styles.row}
                    tabIndex={0}
                    aria-label={r.studentName}
                    onClick={() => onOpen(r)}
                    onKeyDown={(e) => {
                      if (e.key === 'Enter' || e.key === ' ') {
                        e.preventDefault();
                        onOpen(r);
                      }
                    }}
                  >
                    <td>
                      <span className={styles.name}>{r.studentName}</span>
                      {r.studentNumber ? (
                        <span className={styles.sub}>{r.studentNumber}</span>
                      ) : null}
                    </td>
                    <td>{classOf(r)}</td>
                    <td className={styles.num}>{amount(r, r.totalAmount)}</td>
                    <td className={styles.num}>{amount(r, r.amountPaid)}</td>
                    <td
                      className={
                        r.invoiceId && (r.balance ?? 0) > 0
                          ? `${styles.num} ${styles.owes}`
                          : styles.num
                      }
                    >
                      {amount(r, r.balance)}
                    </td>
                    <td className={styles.num}>
                      {(r.previousBalance ?? 0) > 0 ? naira(r.previousBalance) : '—'}
                    </td>
                    <td>
                      <span className={styles.badges}>
                        <KitBadge tone={tone}>{label}</KitBadge>
                        {r.adjusted ? <KitBadge tone="info">Adjusted</KitBadge> : null}
                      </span>
                    </td>
                  </tr>
                );
              })}
            </tbody>
          </table>
        </div>
      )}
    </div>
  );
}
