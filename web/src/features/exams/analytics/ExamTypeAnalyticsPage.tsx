// "Exam Type Analytics": how each paper type of one assessment went, worked out from the
// local database so that it reads offline too.
import { useCallback, useEffect, useState } from 'react';
import { useParams } from 'react-router-dom';
import { AnalyticsBadge, dashboardStyles as styles } from './badge';
import { BarChart } from '@/ui/charts';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { AnalyticsDownloadButton, examAnalyticsPdf } from '@/ui/gradingDocuments';
import { titleCase } from '@tvh/common/naming/textCase';
import {
  passTone,
  percentText,
  round1,
  typeAnalyticsFileName,
  type Extremes,
} from './analyticsRules';
import {
  documentHighlights,
  Highlights,
  nameOf,
  PassBadge,
  SmallExtremes,
  StatCards,
  SubjectAverageChart,
  subjectDocumentRow,
} from './analyticsParts';
import {
  assessmentContext,
  bandDistribution,
  candidatesOfType,
  difficultyBreakdown,
  examTypesOf,
  extremes,
  type ExamTypeFigures,
} from './examAnalyticsQueries';
import { subjectBreakdown, type SubjectFigures } from './schoolAnalyticsQueries';

type Candidate = Awaited<ReturnType<typeof candidatesOfType>>[number];

const DIFFICULTY: Record<string, string> = { EASY: 'Easy', MEDIUM: 'Medium', HARD: 'Hard' };

const meanOf = (values: Array<number | null>) => {
  const known = values.filter((v): v is number => typeof v === 'number');
  return known.length ? round1(known.reduce((s, v) => s + v, 0) / known.length) : null;
};

const ratioText = (ratio: number | null) => (ratio === null ? '—' : `${Math.round(ratio * 100)}%`);

interface TypeDetail {
  extremes: Extremes;
  subjects: Array<SubjectFigures & { extremes: Extremes }>;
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
  const examRead = useLoadFromDB<{ id: string; name?: string; examCategory?: string }>({
    store: 'exams_with_event',
    id: examId,
  });
  const exam = examRead.items[0];
  // An id this computer does not hold is said so, rather than "Loading exam…" for good.
  const examMissing = examRead.firstReadDone && !examRead.loading && !exam;
  const [types, setTypes] = useState<ExamTypeFigures[]>([]);
  const [bands, setBands] = useState<Array<{ band: string; count: number }>>([]);
  const [difficulty, setDifficulty] = useState<Awaited<ReturnType<typeof difficultyBreakdown>>>([]);
  const [subjects, setSubjects] = useState<SubjectFigures[]>([]);
  const [best, setBest] = useState<Extremes | null>(null);
  const [context, setContext] = useState({ session: '—', term: '—' });
  const [details, setDetails] = useState<Record<string, TypeDetail>>({});
  const [loading, setLoading] = useState(true);

  const load = useCallback(async () => {
    setLoading(true);
    try {
      const [t, b, d, s, e, c] = await Promise.all([
        examTypesOf(examId),
        bandDistribution({ exam: examId }),
        difficultyBreakdown(examId),
        subjectBreakdown({ exam: examId }),
        extremes({ exam: examId }),
        assessmentContext(examId),
      ]);
      setTypes(t);
      setBands(b);
      setDifficulty(d);
      setSubjects(s);
      setBest(e);
      setContext(c);
      const perType = await Promise.all(
        t.map(async (type) => {
          const [typeExtremes, typeSubjects] = await Promise.all([
            extremes({ examType: type.id }),
            subjectBreakdown({ examType: type.id }),
          ]);
          const withExtremes = await Promise.all(
            typeSubjects.map(async (subject) => ({
              ...subject,
              extremes: await extremes({ examType: type.id, subject: subject.subjectId }),
            })),
          );
          return [type.id, { extremes: typeExtremes, subjects: withExtremes }] as const;
        }),
      );
      setDetails(Object.fromEntries(perType));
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
  const registered = types.reduce((s, t) => s + t.sessionsRegistered, 0);
  const submitted = types.reduce((s, t) => s + t.sessionsSubmitted, 0);
  const violations = Math.round(
    types.reduce((s, t) => s + (t.avgViolations ?? 0) * t.sessionsRegistered, 0),
  );
  const stats = [
    { label: 'Sessions Taken', value: `${submitted}/${registered}` },
    { label: 'Average Score', value: percentText(meanOf(types.map((t) => t.avgScore))) },
    { label: 'Pass Rate', value: percentText(meanOf(types.map((t) => t.passRate))) },
    { label: 'Violations Flagged', value: String(violations) },
    { label: 'AI Graded', value: String(types.reduce((s, t) => s + t.aiGradedCount, 0)) },
    {
      label: 'Pending Review',
      value: String(types.reduce((s, t) => s + t.reviewPendingCount, 0)),
    },
  ];
  const maxBand = Math.max(0, ...bands.map((b) => b.count));
  const passBadgeTone = (row: Record<string, unknown>) => passTone(row.passRate as number | null);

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
              : examMissing
                ? 'This assessment is not on this computer.'
                : 'Loading exam…'}
          </p>
        </div>
        <AnalyticsDownloadButton
          fileName={typeAnalyticsFileName(exam?.name, titleCase)}
          disabled={loading || examMissing}
          document={() =>
            examAnalyticsPdf({
              schoolName: 'School',
              title: 'Exam Type Analytics',
              subtitle: `${exam?.name ?? ''} — Session ${context.session} · Term ${context.term}`,
              stats,
              highlights: documentHighlights(best, exam?.name ?? ''),
              sections: [
                {
                  heading: 'Per-Type Breakdown',
                  columns: [
                    { key: 'name', label: 'Type', flex: 1.6 },
                    { key: 'taken', label: 'Taken' },
                    { key: 'avg', label: 'Avg' },
                    { key: 'pass', label: 'Pass Rate' },
                    { key: 'time', label: 'Time Used' },
                    { key: 'violations', label: 'Avg Violations' },
                  ],
                  rows: types.map((t) => ({
                    name: t.name,
                    taken: `${t.sessionsSubmitted}/${t.sessionsRegistered}`,
                    avg: percentText(t.avgScore),
                    pass: percentText(t.passRate),
                    passRate: t.passRate,
                    time: ratioText(t.avgTimeUsedRatio),
                    violations: t.avgViolations ?? 0,
                  })),
                  badgeKeys: 'pass',
                  tone: passBadgeTone,
                },
                {
                  heading: 'Subject Breakdown (whole exam)',
                  columns: [
                    { key: 'subjectName', label: 'Subject', flex: 1.6 },
                    { key: 'sample', label: 'Graded' },
                    { key: 'avg', label: 'Avg' },
                    { key: 'pass', label: 'Pass Rate' },
                    { key: 'highLow', label: 'High / Low', flex: 1.4 },
                  ],
                  rows: subjects.map(subjectDocumentRow),
                  badgeKeys: 'pass',
                  tone: passBadgeTone,
                },
              ],
            })
          }
        />
      </div>
      {/* Nothing to show for an assessment this computer does not hold. */}
      {examMissing ? null : (
        <>
          <div className={styles.stats} aria-label="Context">
            {[
              ['Session', context.session],
              ['Term', context.term],
              ['Types', String(types.length)],
            ].map(([label, value]) => (
              <div key={label} className={styles.stat}>
                <p className={styles.statLabel}>{label}</p>
                <p className={styles.statValue}>{value}</p>
              </div>
            ))}
          </div>
          <StatCards stats={stats} />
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
                labels={difficulty.map(
                  (d) => DIFFICULTY[d.difficulty] ?? (d.difficulty || 'Unknown'),
                )}
                values={difficulty.map((d) => d.avgScorePercent ?? 0)}
                colour="#a86400"
                axisTitle="Average % of points earned"
              />
            ) : null}
            <SubjectAverageChart subjects={subjects} colour="#6b4fa8" />
          </div>
          <h2 className={styles.title}>Per-type breakdown</h2>
          {!types.length && !loading ? (
            <p className={styles.empty}>This exam has no types yet.</p>
          ) : null}
          {types.map((t) => {
            const detail = details[t.id];
            return (
              <article key={t.id} className={styles.card} aria-label={t.name}>
                <div className={styles.row}>
                  <strong>{t.name}</strong>
                  <span>
                    {t.sessionsSubmitted}/{t.sessionsRegistered} taken
                  </span>
                  <span>Avg {percentText(t.avgScore)}</span>
                  <PassBadge rate={t.passRate} />
                  <span className={styles.muted}>Time used {ratioText(t.avgTimeUsedRatio)}</span>
                  <span className={styles.muted}>{t.avgViolations ?? 0} avg. violations</span>
                </div>
                <SmallExtremes e={detail?.extremes} />
                <Candidates typeId={t.id} />
                {detail && detail.subjects.length > 1
                  ? detail.subjects.map((s) => (
                      <div
                        key={s.subjectId}
                        className={`${styles.subRow} ${
                          s.avgScore !== null && s.avgScore < 40 ? styles.weak : ''
                        }`}
                        aria-label={`${t.name} · ${s.subjectName}`}
                      >
                        <strong>{s.subjectName}</strong>
                        <span>{s.sample} graded</span>
                        <span>Avg {percentText(s.avgScore)}</span>
                        <PassBadge rate={s.passRate} />
                        <span className={styles.muted}>
                          High {percentText(s.highest)} / Low {percentText(s.lowest)}
                        </span>
                        <SmallExtremes e={s.extremes} />
                      </div>
                    ))
                  : null}
              </article>
            );
          })}
        </>
      )}
    </section>
  );
}
