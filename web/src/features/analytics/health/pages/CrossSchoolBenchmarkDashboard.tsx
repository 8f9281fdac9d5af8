// How the school's month compares with the average of the other opted-in schools of its country
// and education system. Nothing is asked of the server until the school opts in.
import { useState } from 'react';
import {
  useCrossSchoolBenchmark,
  type BenchmarkMetrics,
} from '@/ui/benchmark/useCrossSchoolBenchmark';
import { AnalyticsChart } from '@/ui/charts';
import { KitButton, KitPage, KitTable, type KitColumn } from '@/ui/kit';
import { monthTitle, sameMonth, stepMonth, thisMonth, type YearMonth } from '../healthReportFormat';
import styles from '../HealthReport.module.css';

const METRICS: [keyof BenchmarkMetrics, string][] = [
  ['attendanceRate', 'Attendance rate'],
  ['academicAverage', 'Academic average'],
  ['disciplinaryRatePer100Students', 'Disciplinary rate (per 100 students)'],
  ['riskHighPercentage', 'Students in high-risk band'],
  ['staffOnTimeRate', 'Staff on-time rate'],
];

/** Every word's first letter in capitals, the rest as written. */
const wordsCapitalised = (text: string | null) =>
  (text ?? '').replace(
    /(^|\s)(\S)/g,
    (_m, space: string, first: string) => space + first.toUpperCase(),
  );

const valueOf = (metrics: BenchmarkMetrics | null, key: keyof BenchmarkMetrics) => {
  const v = metrics?.[key];
  return typeof v === 'number' && Number.isFinite(v) ? v : null;
};
const shownValue = (v: number | null) => (v === null ? '—' : `${v}%`);

interface Row {
  key: keyof BenchmarkMetrics;
  label: string;
  own: number | null;
  peer: number | null;
}

const COLUMNS: KitColumn<Row>[] = [
  { head: 'Metric', cell: (r) => r.label },
  { head: 'Your school', cell: (r) => shownValue(r.own) },
  { head: 'Peer average', cell: (r) => shownValue(r.peer) },
];

export function CrossSchoolBenchmarkDashboard({ now }: { now?: () => Date }) {
  const current = thisMonth(now?.() ?? new Date());
  const [shown, setShown] = useState<YearMonth>(current);
  const { settings, benchmark, loadingBenchmark } = useCrossSchoolBenchmark(shown);
  const onCurrent = sameMonth(shown, current);

  if (!settings.optedIn)
    return (
      <div className={styles.alone}>
        <p className={styles.notice}>
          Opt in to cross-school benchmarking in Settings to see how your school compares to others.
        </p>
      </div>
    );

  const rows: Row[] = METRICS.map(([key, label]) => ({
    key,
    label,
    own: valueOf(benchmark?.ownSchool ?? null, key),
    peer: valueOf(benchmark?.peerAverage ?? null, key),
  }));

  let body;
  if (loadingBenchmark && !benchmark) body = <p className={styles.state}>Loading…</p>;
  else if (!benchmark) body = <p className={styles.state}>No data available for this month.</p>;
  else
    body = (
      <div className={styles.panel}>
        <div className={styles.row}>
          <span>
            Peer cohort: {wordsCapitalised(benchmark.country)} ·{' '}
            {wordsCapitalised(benchmark.educationSystem)}
          </span>
          <span className={styles.muted}>{benchmark.cohortSize} opted-in school(s)</span>
        </div>
        {benchmark.suppressed ? (
          <p className={styles.notice}>
            Not enough peer schools in your country + education system yet to show an anonymized
            comparison. Your own numbers are shown below; the peer average will appear automatically
            once enough schools have opted in.
          </p>
        ) : null}
        <KitTable columns={COLUMNS} rows={rows} rowKey="key" />
        <div className={styles.chart}>
          <AnalyticsChart
            chart={{
              type: 'bar',
              title: 'Your school and the peer average',
              labels: rows.map((r) => r.label),
              series: [
                { label: 'Your school', data: rows.map((r) => r.own ?? 0) },
                ...(benchmark.peerAverage
                  ? [{ label: 'Peer average', data: rows.map((r) => r.peer ?? 0) }]
                  : []),
              ],
              percent: true,
            }}
          />
        </div>
      </div>
    );

  return (
    <KitPage
      title="Cross-School Benchmarking"
      hint={`${monthTitle(shown)}${onCurrent ? ' — so far, updates live' : ' — finalized snapshot'}`}
      actions={
        <>
          <KitButton kind="ghost" onClick={() => setShown(stepMonth(shown, -1))}>
            ← Previous
          </KitButton>
          <KitButton
            kind="ghost"
            disabled={onCurrent}
            onClick={() => !onCurrent && setShown(stepMonth(shown, 1))}
          >
            Next →
          </KitButton>
        </>
      }
    >
      {body}
    </KitPage>
  );
}
