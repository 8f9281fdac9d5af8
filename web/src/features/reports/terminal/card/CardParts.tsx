// Pieces every layout of the report card shares: the CASS notes, a table of scores, and the
// small keyed tables (ratings, keys, grade system).
import type { CardView } from '@tvh/common/reports/card/cardView';
import type { KeyedTable, ScoreTable } from '@tvh/common/reports/card/cardSections';
import styles from './TerminalReportCard.module.css';

export function CassNotes({ view }: { view: CardView }) {
  if (!view.notes.length) return null;
  return (
    <div className={styles.notes}>
      {view.notes.map((n) => (
        <p key={n.text} className={n.warn ? styles.warnNote : styles.note}>
          {n.text}
        </p>
      ))}
    </div>
  );
}

/** A score table that scrolls inside its card when its columns are wider than the card. */
export function ScoresTable({ table }: { table: ScoreTable }) {
  const valueSpan = table.columns.length - table.labelSpan;
  return (
    <div className={styles.tableScroll} role="region" aria-label="Scores" tabIndex={0}>
      <table className={styles.scores}>
        <thead>
          <tr>
            {table.columns.map((c, i) => (
              <th key={`${c}-${i}`} scope="col">
                {c}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {table.rows.map((r) => (
            <tr key={r.id}>
              {r.cells.map((c, i) =>
                i === 0 ? (
                  <th key={i} scope="row">
                    {c}
                  </th>
                ) : (
                  <td key={i}>{c}</td>
                ),
              )}
            </tr>
          ))}
        </tbody>
        <tfoot>
          {table.totals.map(([label, value]) => (
            <tr key={label}>
              <th scope="row" colSpan={table.labelSpan}>
                {label}
              </th>
              <td colSpan={valueSpan}>{value}</td>
            </tr>
          ))}
        </tfoot>
      </table>
    </div>
  );
}

export function KeyedTables({ tables }: { tables: KeyedTable[] }) {
  if (!tables.length) return null;
  return (
    <div className={styles.ratingGrid}>
      {tables.map((t) => (
        <table key={t.title} className={styles.smallTable}>
          <caption>{t.title}</caption>
          <tbody>
            {t.rows.map((row, i) => (
              <tr key={i}>
                {row.map((cell, j) =>
                  j === 0 ? (
                    <th key={j} scope="row">
                      {cell}
                    </th>
                  ) : (
                    <td key={j}>{cell}</td>
                  ),
                )}
              </tr>
            ))}
          </tbody>
        </table>
      ))}
    </div>
  );
}
