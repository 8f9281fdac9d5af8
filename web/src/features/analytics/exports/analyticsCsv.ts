// The analytics CSV files: every section's numbers as one file, and the file names of both
// exports. Cells follow the application's one CSV cell rule (amounts as plain numbers, "—"
// empty, formula-like text disarmed).
import { CSV_RECORD_SEPARATOR, csvRow } from '@/ui/csv/csvCell';
import type { AnalyticsSection } from '../engine/types';

/** Every run of characters other than letters and digits as one dash, lower-cased. */
export function slug(text: string): string {
  return text.replace(/[^A-Za-z0-9]+/g, '-').toLowerCase();
}

/** "analytics-all-sessions", "my-analytics-this-term": the start of every exported file name. */
export function exportBaseName(label: string, prefix = 'analytics-'): string {
  return `${prefix}${slug(label)}`;
}

/** A detail table's rows as a file: the export base name, a dash and the table's title. */
export function detailFileName(baseName: string, tableTitle: string): string {
  return `${baseName}-${slug(tableTitle)}.csv`;
}

export function analyticsToCsv(sections: readonly AnalyticsSection[], filterLabel: string): string {
  const rows: unknown[][] = [['Section', 'Kind', 'Item', 'Value', 'Note']];
  for (const section of sections) {
    for (const tile of section.tiles)
      rows.push([section.title, 'Number', tile.label, tile.value, tile.hint ?? '']);
    for (const best of section.bests)
      rows.push([
        section.title,
        best.tone === 'best' ? 'Best' : 'Needs attention',
        best.label,
        best.name,
        best.value,
      ]);
    for (const chart of section.charts)
      chart.labels.forEach((label, i) => {
        for (const series of chart.series)
          rows.push([section.title, chart.title, label, series.data[i] ?? 0, series.label]);
      });
  }
  rows.push(['', '', 'Filter', filterLabel, '']);
  return rows.map(csvRow).join(CSV_RECORD_SEPARATOR);
}
