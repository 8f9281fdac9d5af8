// How one student is doing over time, from the local copy: grade means per week, term or
// session, and the generated reports' averages for a student with no grades yet.
import { useState, type CSSProperties } from 'react';
import { useParams } from 'react-router-dom';
import { KitPage, KitTabs } from '@/ui/kit';
import { Spinner } from '@/ui/channel';
import { useStudentProgress } from '../hooks/useStudentProgress';
import {
  barHeight,
  changeOver,
  gradeNote,
  percentText,
  PERIOD_WORDS,
  REPORTS_NOTE,
  signedChange,
} from '../progress/progressFigures';
import type { Period, SeriesPoint, SubjectEntry } from '../progress/seriesTypes';
import styles from './StudentProgressTracker.module.css';

const PERIODS: ReadonlyArray<readonly [Period, string]> = [
  ['weeks', 'Weeks'],
  ['terms', 'Terms'],
  ['sessions', 'Sessions'],
];

const TREND_LOOK = {
  IMPROVING: { word: 'Improving', arrow: '↑', tone: styles.up },
  DECLINING: { word: 'Declining', arrow: '↓', tone: styles.down },
  STABLE: { word: 'Stable', arrow: '→', tone: styles.flat },
} as const;

function Bars({ points }: { points: readonly SeriesPoint[] }) {
  if (points.length === 0)
    return <p className={styles.empty}>Not enough data yet to show a trend</p>;
  return (
    <div className={styles.chart} role="list">
      {points.map((p, i) => (
        <div key={`${p.label}-${i}`} className={styles.column} role="listitem">
          <div className={styles.track}>
            <div
              className={styles.bar}
              title={`${p.label}: ${percentText(p.value)}`}
              style={{ '--bar-height': `${barHeight(p.value)}%` } as CSSProperties}
              data-testid="progress-bar"
            />
          </div>
          <span className={styles.barLabel}>{p.shortLabel}</span>
        </div>
      ))}
    </div>
  );
}

function SubjectCard({ entry }: { entry: SubjectEntry }) {
  const look = entry.trend === 'INSUFFICIENT_DATA' ? null : TREND_LOOK[entry.trend];
  return (
    <li className={styles.subject}>
      <span className={styles.subjectName}>{entry.subjectName}</span>
      <span className={styles.subjectValue}>{percentText(entry.value)}</span>
      {look ? (
        <span className={`${styles.trend} ${look.tone}`}>
          <span aria-hidden>{look.arrow}</span> {look.word}
        </span>
      ) : null}
    </li>
  );
}

export function StudentProgressTracker() {
  const studentId = useParams().id ?? '';
  const [period, setPeriod] = useState<Period>('weeks');
  const { series, fromReports, gradeCount, loading } = useStudentProgress(studentId, period);
  if (!studentId) return <p className={styles.empty}>No student selected.</p>;

  const { points, subjects } = series;
  const last = points[points.length - 1];
  const change = changeOver(points);
  return (
    <KitPage title="Academic progress">
      <KitTabs tabs={PERIODS} value={period} onChange={setPeriod} />
      <div className={styles.figures}>
        <div className={styles.figure}>
          <span className={styles.figureLabel}>Current average</span>
          <span className={styles.figureValue}>{percentText(last?.value)}</span>
        </div>
        <div className={styles.figure}>
          <span className={styles.figureLabel}>Change over</span>
          <span
            className={`${styles.figureValue} ${change === null || change === 0 ? '' : change > 0 ? styles.up : styles.down}`}
          >
            {signedChange(change)}
          </span>
          <span className={styles.figureHint}>{PERIOD_WORDS[period]}</span>
        </div>
        <div className={styles.figure}>
          <span className={styles.figureLabel}>Data points</span>
          <span className={styles.figureValue}>{points.length}</span>
        </div>
      </div>
      <section className={styles.card}>
        <header className={styles.cardHead}>
          <h2 className={styles.cardTitle}>Trend</h2>
          <span className={styles.note}>{fromReports ? REPORTS_NOTE : gradeNote(gradeCount)}</span>
        </header>
        {loading ? (
          <div className={styles.loading}>
            <Spinner />
          </div>
        ) : (
          <Bars points={points} />
        )}
      </section>
      <section className={styles.card}>
        <header className={styles.cardHead}>
          <h2 className={styles.cardTitle}>Latest subject breakdown</h2>
        </header>
        {subjects.length === 0 ? (
          <p className={styles.empty}>No subject data for this period yet</p>
        ) : (
          <ul className={styles.subjects}>
            {subjects.map((s) => (
              <SubjectCard key={s.subjectName} entry={s} />
            ))}
          </ul>
        )}
      </section>
    </KitPage>
  );
}
