// The read-only kit of the teachers' view-only pages: fields, stats, sections, lists, chips
// and the term select.
import { Children, type ReactNode } from 'react';
import { MISSING, enumWords, statusTone } from './readOnlyFormat';
import styles from './ReadOnlyReports.module.css';

export * from './readOnlyFormat';

const hasContent = (children: ReactNode) =>
  Children.toArray(children).some((c) => !(typeof c === 'string' && c.trim() === ''));

const valueOf = (value: ReactNode) =>
  value === null || value === undefined || value === '' ? MISSING : value;

export function StatusChip({ value, children }: { value?: string | null; children?: ReactNode }) {
  if (value === null || value === undefined || value === '') return null;
  return (
    <span className={`${styles.chip} ${styles[statusTone(value)]}`}>
      {children ?? enumWords(value)}
    </span>
  );
}

export function ReadOnlyField({ label, value }: { label: ReactNode; value?: ReactNode }) {
  return (
    <div className={styles.field}>
      <span className={styles.fieldLabel}>{label}</span>
      <span className={styles.fieldValue}>{valueOf(value)}</span>
    </div>
  );
}

export function ReadOnlyStat({ label, value }: { label: ReactNode; value?: ReactNode }) {
  return (
    <div className={styles.stat}>
      <span className={styles.statValue}>{valueOf(value)}</span>
      <span className={styles.statLabel}>{label}</span>
    </div>
  );
}

export function ReadOnlySection({
  title,
  empty = 'Nothing recorded.',
  children,
}: {
  title: ReactNode;
  empty?: ReactNode;
  children?: ReactNode;
}) {
  return (
    <section className={styles.section}>
      <h3 className={styles.sectionTitle}>{title}</h3>
      {hasContent(children) ? children : <p className={styles.empty}>{empty}</p>}
    </section>
  );
}

export function ReadOnlyList({ items }: { items?: readonly unknown[] | null }) {
  const shown = (items ?? []).filter((i) => i !== null && i !== undefined && i !== '');
  if (!shown.length) return <span className={styles.fieldValue}>{MISSING}</span>;
  return (
    <ul className={styles.list}>
      {shown.map((item, i) => (
        <li key={i}>{typeof item === 'string' ? item : JSON.stringify(item)}</li>
      ))}
    </ul>
  );
}

export function ViewOnlyBadge() {
  return <span className={`${styles.chip} ${styles.plain}`}>View only</span>;
}
