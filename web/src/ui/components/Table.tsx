import { isValidElement, type ReactNode } from 'react';
import { ProgressBar } from './ProgressBar';
import { textCellKind } from './tableCell';
import styles from './Table.module.css';

export type TableCell = string | number | ReactNode;

export interface TableBlock {
  head?: ReactNode;
  label: TableCell[];
  rows: TableCell[][];
}

export interface TableData {
  head?: ReactNode;
  content: TableBlock[];
}

function Cell({ value }: { value: TableCell }) {
  if (typeof value === 'number') {
    return (
      <td>
        <ProgressBar width={value} />
      </td>
    );
  }
  if (typeof value === 'string') {
    const kind = textCellKind(value);
    if (kind === 'image') {
      return (
        <td>
          <img className={styles.image} src={value.split(' ')[0]} alt="" />
        </td>
      );
    }
    return <td className={kind === 'centred' ? styles.centred : undefined}>{value}</td>;
  }
  return <td>{isValidElement(value) || value == null ? value : String(value)}</td>;
}

export function Table({ data }: { data: TableData }) {
  return (
    <div className={styles.tables}>
      {data.head ? <h2 className={styles.title}>{data.head}</h2> : null}
      {data.content.map((block, b) => (
        <section key={b} className={styles.block}>
          {block.head ? <h3 className={styles.blockTitle}>{block.head}</h3> : null}
          <div className={styles.wrap}>
            <table className={styles.table}>
              <thead>
                <tr>
                  {block.label.map((label, i) => (
                    <th key={i}>{label}</th>
                  ))}
                </tr>
              </thead>
              <tbody>
                {block.rows.map((row, r) => (
                  <tr key={r}>
                    {row.map((cell, c) => (
                      <Cell key={c} value={cell} />
                    ))}
                  </tr>
                ))}
              </tbody>
            </table>
          </div>
        </section>
      ))}
    </div>
  );
}
