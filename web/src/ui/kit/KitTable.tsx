import type { ReactNode } from 'react';
import { VisuallyHidden } from './VisuallyHidden';
import styles from './KitTable.module.css';

export interface KitColumn<R> {
  head: ReactNode;
  cell: (row: R) => ReactNode;
  width?: number | string;
}

export interface KitTableProps<R> {
  columns: ReadonlyArray<KitColumn<R>>;
  rows: readonly R[];
  state?: { loading?: boolean; error?: unknown };
  empty?: ReactNode;
  rowKey?: keyof R | ((row: R) => string | number);
}

function errorText(error: unknown): string {
  if (error instanceof Error) return error.message;
  if (typeof error === 'string') return error;
  const message = (error as { message?: unknown })?.message;
  return typeof message === 'string' ? message : String(error);
}

export function KitTable<R>({
  columns,
  rows,
  state,
  empty = 'Nothing here yet.',
  rowKey = 'id' as keyof R,
}: KitTableProps<R>) {
  if (state?.error) {
    return (
      <p className={`${styles.notice} ${styles.error}`} role="alert">
        {errorText(state.error)}
      </p>
    );
  }
  if (state?.loading && rows.length === 0) return <p className={styles.notice}>Loading…</p>;
  if (rows.length === 0) return <p className={styles.notice}>{empty}</p>;
  const keyOf = (row: R, index: number) => {
    const key = typeof rowKey === 'function' ? rowKey(row) : row[rowKey];
    return key === null || key === undefined ? index : String(key);
  };
  return (
    // The scroll box sits in a plain block: as a flex item of its own (a page's column of cards)
    // its height left out its sideways scrollbar, which then covered the last row.
    <div>
      <div className={styles.wrap}>
        <table className={styles.table}>
          <thead>
            <tr>
              {columns.map((column, i) => (
                <th
                  key={i}
                  style={column.width !== undefined ? { width: column.width } : undefined}
                >
                  {/* A column without a heading holds each row's buttons; a screen reader
                    still says what the column is. */}
                  {column.head === '' ? <VisuallyHidden>Actions</VisuallyHidden> : column.head}
                </th>
              ))}
            </tr>
          </thead>
          <tbody>
            {rows.map((row, index) => (
              <tr key={keyOf(row, index)}>
                {columns.map((column, i) => (
                  <td key={i} className={column.head === '' ? styles.actions : undefined}>
                    {column.cell(row)}
                  </td>
                ))}
              </tr>
            ))}
          </tbody>
        </table>
      </div>
    </div>
  );
}
