// The records behind a tile, a best entry or an extra link: searchable, sortable by any column,
// each row opening its page, and the rows shown downloadable as a CSV file.
import { useEffect, useMemo, useRef, useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { downloadCsv } from '@/ui/csv/downloadCsv';
import { toCsv } from '@/ui/csv/toCsv';
import { enqueueDownload } from '@/ui/downloads';
import { KitButton, KitModal } from '@/ui/kit';
import type { DetailTable } from '../engine/types';
import { detailFileName } from '../exports/analyticsCsv';
import { nextSort, searchRows, sortRows, type SortState } from './detailRows';
import styles from './Analytics.module.css';

const COUNT = new Intl.NumberFormat('en-NG');

export interface DetailDialogProps {
  table: DetailTable;
  /** The export base name of the page ("analytics-all-sessions"). */
  baseName: string;
  onClose: () => void;
  /** Where the file goes: the downloads tray. */
  enqueue?: typeof enqueueDownload;
}

export function DetailDialog({
  table,
  baseName,
  onClose,
  enqueue = enqueueDownload,
}: DetailDialogProps) {
  const navigate = useNavigate();
  const [search, setSearch] = useState('');
  const [sort, setSort] = useState<SortState | null>(null);
  const searchBox = useRef<HTMLInputElement>(null);
  useEffect(() => searchBox.current?.focus(), []);

  const found = useMemo(
    () => searchRows(table.rows, table.columns, search),
    [table.rows, table.columns, search],
  );
  const rows = useMemo(() => sortRows(found, sort), [found, sort]);
  const total = table.rows.length;
  const countLine =
    rows.length === total
      ? `${COUNT.format(total)} rows`
      : `${COUNT.format(rows.length)} of ${COUNT.format(total)} rows`;

  const download = () => {
    const text = toCsv(table.columns, rows);
    downloadCsv(text, detailFileName(baseName, table.title), enqueue);
  };

  return (
    <KitModal title={table.title} onClose={onClose} closeOnOutsideClick>
      <div className={styles.detailBar}>
        <span className={styles.countLine}>{countLine}</span>
        <input
          ref={searchBox}
          className={styles.search}
          type="search"
          placeholder="Search"
          aria-label="Search"
          value={search}
          onChange={(e) => setSearch(e.target.value)}
        />
        <KitButton
          kind="ghost"
          title="Download these rows as a spreadsheet file"
          disabled={rows.length === 0}
          onClick={download}
        >
          CSV
        </KitButton>
      </div>
      <div className={styles.detailScroll}>
        <table className={styles.detailTable}>
          <thead>
            <tr>
              {table.columns.map((c) => {
                const sorted = sort?.key === c.key ? sort.direction : null;
                return (
                  <th
                    key={c.key}
                    scope="col"
                    className={c.align === 'right' ? styles.right : undefined}
                    aria-sort={
                      sorted === 'asc' ? 'ascending' : sorted === 'desc' ? 'descending' : 'none'
                    }
                  >
                    <button
                      type="button"
                      className={styles.sortButton}
                      onClick={() => setSort((s) => nextSort(s, c.key))}
                    >
                      {c.label}
                      {sorted ? (
                        <span aria-hidden className={styles.arrow}>
                          {sorted === 'asc' ? '▲' : '▼'}
                        </span>
                      ) : null}
                    </button>
                  </th>
                );
              })}
            </tr>
          </thead>
          <tbody>
            {rows.map((row, i) => (
              <tr
                key={i}
                className={row.to ? styles.linkRow : undefined}
                title={row.to ? 'Open' : undefined}
                tabIndex={row.to ? 0 : undefined}
                onClick={row.to ? () => navigate(row.to!) : undefined}
                onKeyDown={
                  row.to
                    ? (e) => {
                        if (e.key === 'Enter') navigate(row.to!);
                      }
                    : undefined
                }
              >
                {table.columns.map((c) => (
                  <td key={c.key} className={c.align === 'right' ? styles.right : undefined}>
                    {row[c.key] === undefined || row[c.key] === '' ? '—' : row[c.key]}
                  </td>
                ))}
              </tr>
            ))}
          </tbody>
        </table>
        {rows.length === 0 ? <p className={styles.muted}>Nothing to show.</p> : null}
      </div>
    </KitModal>
  );
}
