// The report's indicators, one table per group in the report's order, and its notes on the
// records behind them.
import { KitBadge, KitTable, type KitColumn } from '@/ui/kit';
import {
  changeText,
  completenessLabel,
  formatBreakdownValue,
  formatIndicatorValue,
} from '../healthReportFormat';
import { listOf, type HealthReportData, type Indicator } from '../healthReportTypes';
import styles from '../HealthReport.module.css';

function comparedWith(i: Indicator) {
  const base = i.baseline;
  const noValue = !base || base.value === null || base.value === undefined;
  if (noValue)
    return <span className={styles.muted}>{base?.label || 'Nothing to compare with'}</span>;
  const change = changeText(base.delta, i.unit, i.direction);
  return (
    <>
      <span>
        {base.label}: {formatIndicatorValue(base.value, i.unit)}
      </span>
      {change ? <span className={styles.hint}>{change}</span> : null}
    </>
  );
}

const COLUMNS: KitColumn<Indicator>[] = [
  {
    head: 'Indicator',
    cell: (i) => {
      const parts = listOf(i.breakdown).map(
        (b) => `${b.label ?? ''}: ${formatBreakdownValue(b.value, i.unit)}`,
      );
      return (
        <>
          <span>{i.label}</span>
          {parts.length ? <span className={styles.hint}>{parts.join(' · ')}</span> : null}
        </>
      );
    },
  },
  {
    head: 'Value',
    cell: (i) => <span className={styles.value}>{formatIndicatorValue(i.value, i.unit)}</span>,
  },
  { head: 'Period', cell: (i) => i.period?.label ?? '—' },
  { head: 'Compared with', cell: comparedWith },
  {
    head: 'Records',
    cell: (i) => {
      const level = completenessLabel(i.completeness?.level ?? 'NONE');
      return (
        <>
          <KitBadge tone={level.tone}>{level.label}</KitBadge>
          {i.completeness?.note ? <span className={styles.hint}>{i.completeness.note}</span> : null}
        </>
      );
    },
  },
];

export function HealthReportIndicators({ report }: { report: HealthReportData }) {
  const indicators = listOf(report.indicators);
  const notes = listOf(report.dataNotes);
  return (
    <div className={styles.panel}>
      {listOf(report.groups).map((group) => {
        const rows = indicators.filter((i) => i.group === group.key);
        if (!rows.length) return null;
        return (
          <section key={group.key} className={styles.panel}>
            <h2 className={styles.heading}>{group.title ?? group.key}</h2>
            <KitTable columns={COLUMNS} rows={rows} rowKey="key" />
          </section>
        );
      })}
      {notes.length ? (
        <section className={styles.panel}>
          <h2 className={styles.heading}>About the records</h2>
          <ul className={styles.noteList}>
            {notes.map((note, i) => (
              <li key={i}>{note}</li>
            ))}
          </ul>
        </section>
      ) : null}
    </div>
  );
}
