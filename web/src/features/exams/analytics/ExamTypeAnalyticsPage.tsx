// "Exam Type Analytics": how each paper type of one assessment went, worked out from the
// local database so that it reads offline too.
import { useCallback, useEffect, useState } from 'react';
import { useParams } from 'react-router-dom';
import { AnalyticsBadge, dashboardStyles as styles } from '../../../ui/analytics';
import { BarChart } from '../../../ui/charts';
import { useLoadFromDB } from '../../../ui/data/useLoadFromDB';
import { AnalyticsDownloadButton, examAnalyticsPdf } from '../../../ui/gradingDocuments';
import { titleCase } from '../../../ui/naming/textCase';
import {
  passTone,
  percentText,
  round1,
  typeAnalyticsFileName,
  type Extremes,
} from './analyticsRules';
import {
  bandDistribution,
  candidatesOfType,
  difficultyBreakdown,
  examTypesOf,
  extremes,
  type ExamTypeFigures,
} from './examAnalyticsQueries';

type Candidate = Awaited<ReturnType<typeof candidatesOfType>>[number];

const DIFFICULTY: Record<string, string> = { EASY: 'Easy', MEDIUM: 'Medium', HARD: 'Hard' };

const nameOf = (p: { firstName?: string | null; lastName?: string | null } | null) =>
  titleCase(`${p?.firstName ?? ''} ${p?.lastName ?? ''}`.trim());

const meanOf = (values: Array<number | null>) => {
  const known = values.filter((v): v is number => typeof v === 'number');
  return known.length ? round1(known.reduce((s, v) => s + v, 0) / known.length) : null;
};

function PassBadge({ rate }: { rate: number | null }) {
  return <AnalyticsBadge tone={passTone(rate)}>Pass {percentText(rate)}</AnalyticsBadge>;
}

function Highlights({ e }: { e: Extremes | null }) {
  if (!e?.best) return null;
  const line = (p: NonNullable<Extremes['best']>) => `Average ${p.avgScore}% · ${p.sample} graded`;
  return (
    <div className={styles.highlights}>
      {e.sameStudent ? (
        <div className={styles.highlight}>
          <p className={styles.muted}>👤 Only Student Graded</p>
          <strong>{nameOf(e.best)}</strong>
          <p className={styles.muted}>{line(e.best)}</p>
        </div>
      ) : (
        <>
          <div className={styles.highlight}>
            <p className={styles.muted}>🏆 Best Performing Student</p>
            <strong>{nameOf(e.best)}</strong>
            <p className={styles.muted}>{line(e.best)}</p>
          </div>
          <div className={styles.highlight}>
            <p className={styles.muted}>⚠ Most Challenged Student</p>
            <strong>{nameOf(e.worst)}</strong>
            <p className={styles.muted}>{line(e.worst!)}</p>
          </div>
        </>
      )}
    </div>
  );
}

function Candidates({ typeId }: { typeId: string }) {
  const [shown, setShown] = useState(false);
  const [list, setList] = useState<Candidate[] | null>(null);
  const toggle = async () => {
    if (!shown && list === null) {
      setShown(true);
      setList(await candidatesOfType(typeId));
      return;
    }
    setShown(!shown);
  };
  return (
    <div>
      <button type="button" className={styles.badge} onClick={() => void toggle()}>
        {shown ? 'Hide all candidates' : 'Show all candidates'}
      </button>
      {shown && list === null ? <p className={styles.muted}>Loading…</p> : null}
      {shown && list?.length === 0 ? (
        <p className={styles.muted}>No graded candidates yet.</p>
      ) : null}
      {shown
        ? list?.map((c) => (
            <div key={c.studentId} className={styles.subRow}>
              <strong>{nameOf(c)}</strong>
              {c.isExternalCandidate ? (
                <AnalyticsBadge tone="amber">External</AnalyticsBadge>
              ) : null}
              <span>{c.sample} graded</span>
              <span>Avg {c.avgScore}</span>
              <AnalyticsBadge tone={c.passed ? 'green' : 'red'}>
                {c.passed ? 'Passed' : 'Failed'}
              </AnalyticsBadge>
            </div>
          ))
        : null}
    </div>
  );
}

export function ExamTypeAnalyticsPage() {
  const { examId = '' } = useParams();
  const exam = useLoadFromDB<{ id: string; name?: string; examCategory?: string }>({
    store: 'exams_with_event',
    id: examId,
  }).items[0];
  const [types, setTypes] = useState<ExamTypeFigures[]>([]);
  const [bands, setBands] = useState<Array<{ band: string; count: number }>>([]);
  const [difficulty, setDifficulty] = useState<Awaited<ReturnType<typeof difficultyBreakdown>>>([]);
  const [best, setBest] = useState<Extremes | null>(null);
  const [loading, setLoading] = useState(true);

  const load = useCallback(async () => {
    setLoading(true);
    try {
      const [t, b, d, e] = await Promise.all([
        examTypesOf(examId),
        bandDistribution({ exam: examId }),
        difficultyBreakdown(examId),
        extremes({ exam: examId }),
      ]);
      setTypes(t);
      setBands(b);
      setDifficulty(d);
      setBest(e);
    } catch (err) {
      console.error('[ExamTypeAnalytics] load failed:', err);
    } finally {
      setLoading(false);
    }
  }, [examId]);
  useEffect(() => {
    void load();
  }, [load]);

  const entrance = exam?.examCategory === 'ENTRANCE';
  const avg = meanOf(types.map((t) => t.avgScore));
  const pass = meanOf(types.map((t) => t.passRate));
  const ai = types.reduce((s, t) => s + t.aiGradedCount, 0);
  const pending = types.reduce((s, t) => s + t.reviewPendingCount, 0);
  const stats = [
    { label: 'Average Score', value: percentText(avg) },
    { label: 'Pass Rate', value: percentText(pass) },
    { label: 'AI Graded', value: String(ai) },
    { label: 'Pending Review', value: String(pending) },
  ];
  const maxBand = Math.max(0, ...bands.map((b) => b.count));

  return (
    <section className={styles.page} aria-label="Exam Type Analytics">
      <div className={styles.topBar}>
        <div>
          <h1 className={styles.title}>
            Exam Type Analytics{' '}
            {entrance ? <AnalyticsBadge tone="amber">Entrance Exam</AnalyticsBadge> : null}
          </h1>
          <p className={styles.subtitle}>
            {exam
              ? `${exam.name ?? ''} — how each paper type performed${
                  entrance
                    ? " · results here are for admissions review only and are not counted in this school's internal reports"
                    : ''
                }`
              : 'Loading exam…'}
          </p>
        </div>
        <AnalyticsDownloadButton
          fileName={typeAnalyticsFileName(exam?.name, titleCase)}
          disabled={loading}
          document={() =>
            examAnalyticsPdf({
              schoolName: 'School',
              title: 'Exam Type Analytics',
              subtitle: exam?.name ?? '',
              stats,
              highlights: best?.best
                ? [{ label: exam?.name ?? '', name: nameOf(best.best), tone: 'green' }]
                : [],
              sections: [
                {
                  heading: 'Per-Type Breakdown',
                  columns: [
                    { key: 'name', label: 'Type', flex: 1.6 },
                    { key: 'avgScore', label: 'Avg' },
                    { key: 'passRate', label: 'Pass Rate' },
                  ],
                  rows: types.map((t) => ({ ...t })),
                  badgeKeys: 'passRate',
                  tone: (row) => passTone(row.passRate as number | null),
                },
              ],
            })
          }
        />
      </div>
      <div className={styles.stats}>
        {stats.map((s) => (
          <div key={s.label} className={styles.stat}>
            <p className={styles.statLabel}>{s.label}</p>
            <p className={styles.statValue}>{s.value}</p>
          </div>
        ))}
      </div>
      <Highlights e={best} />
      <div className={styles.charts}>
        {types.length ? (
          <BarChart
            title="Average Score by Type"
            dataset="Average"
            labels={types.map((t) => t.name)}
            values={types.map((t) => t.avgScore ?? 0)}
            colour="#1f5fa8"
          />
        ) : (
          <p className={styles.empty}>No exam types yet.</p>
        )}
        <BarChart
          title="Score Distribution"
          dataset="Students"
          labels={bands.map((b) => b.band)}
          values={bands.map((b) => b.count)}
          colour="#1e7f4f"
          max={Math.max(1, maxBand + 1)}
          axisTitle="Students"
        />
        {difficulty.length ? (
          <BarChart
            title="Performance by Difficulty"
            dataset="Average"
            labels={difficulty.map((d) => DIFFICULTY[d.difficulty] ?? (d.difficulty || 'Unknown'))}
            values={difficulty.map((d) => d.avgScorePercent ?? 0)}
            colour="#a86400"
            axisTitle="Average % of points earned"
          />
        ) : null}
      </div>
      <h2 className={styles.title}>Per-type breakdown</h2>
      {!types.length && !loading ? (
        <p className={styles.empty}>This exam has no types yet.</p>
      ) : null}
      {types.map((t) => (
        <article key={t.id} className={styles.card} aria-label={t.name}>
          <div className={styles.row}>
            <strong>{t.name}</strong>
            <span>Avg {percentText(t.avgScore)}</span>
            <PassBadge rate={t.passRate} />
            <span className={styles.muted}>{t.sample} graded</span>
          </div>
          <Candidates typeId={t.id} />
        </article>
      ))}
    </section>
  );
}
