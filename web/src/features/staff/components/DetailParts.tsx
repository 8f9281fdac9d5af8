import type { ReactNode } from 'react';
import styles from './DetailParts.module.css';

export const NOT_SET = 'Not set';

export function textOr(value: unknown, empty = NOT_SET): string {
  if (value === null || value === undefined) return empty;
  const text = String(value).trim();
  return text ? text : empty;
}

export function DetailSection({ title, children }: { title: ReactNode; children?: ReactNode }) {
  return (
    <section
      className={styles.section}
      aria-label={typeof title === 'string' ? title.trim() : undefined}
    >
      <h2 className={styles.title}>{title}</h2>
      {children}
    </section>
  );
}

export function Fields({ children }: { children?: ReactNode }) {
  return <dl className={styles.fields}>{children}</dl>;
}

/** `identifier` marks a record id shown on purpose, for the school to quote to support. */
export function Field({
  label,
  children,
  identifier = false,
}: {
  label: string;
  children?: ReactNode;
  identifier?: boolean;
}) {
  const shown = children === null || children === undefined || children === '' ? NOT_SET : children;
  return (
    <div className={styles.field}>
      <dt className={styles.label}>{label}</dt>
      <dd className={styles.value} data-identifier={identifier || undefined}>
        {shown}
      </dd>
    </div>
  );
}

export function Empty({ children }: { children?: ReactNode }) {
  return <p className={styles.empty}>{children}</p>;
}

export function Chips({ items, empty }: { items: string[]; empty: string }) {
  if (!items.length) return <Empty>{empty}</Empty>;
  return (
    <div className={styles.chips}>
      {items.map((item) => (
        <span key={item} className={styles.chip}>
          {item}
        </span>
      ))}
    </div>
  );
}

export function Items({ children }: { children?: ReactNode }) {
  return <ul className={styles.items}>{children}</ul>;
}

export function Item({ children }: { children?: ReactNode }) {
  return <li className={styles.item}>{children}</li>;
}
