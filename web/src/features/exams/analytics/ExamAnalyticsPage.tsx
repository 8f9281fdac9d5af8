// "Exam Analytics": how every assessment of the school went, worked out from the local
// database so that it reads offline too.
import { useCallback, useEffect, useRef, useState } from 'react';
import { DB } from '@/db';
import { AnalyticsBadge, dashboardStyles as styles } from './badge';
import { BarChart } from '@/ui/charts';
import { AnalyticsDownloadButton, examAnalyticsPdf } from '@/ui/gradingDocuments';
import { counted } from '@tvh/common/naming/counted';
import { KitSelect } from '@/ui/kit';
import { useSchoolId } from '@/ui/kit/useSchoolId';
import { titleCase } from '@tvh/common/naming/textCase';
import { useAppSelector } from '@/ui/store/hooks';
import {
  comparisonText,
  passTone,
  percentText,
  TREND_BADGES,
  type Comparison,
  type Extremes,
  type Trend,
} from './analyticsRules';
import {
  documentHighlights,
  Highlights,
  PassBadge,
  SmallExtremes,
  StatCards,
  SubjectAverageChart,
  subjectDocumentRow,
  TrendBadge,
} from './analyticsParts';
import { bandDistribution, extremes } from './examAnalyticsQueries';
import {
  assessmentList,
  overview,
  subjectBreakdown,
  subjectTrends,
  sumBands,
  termTrend,
  type AssessmentFigures,
  type AssessmentStatus,
  type Overview,
  type SubjectFigures,
  type TermPoint,
} from './schoolAnalyticsQueries';

interface SessionOption {
  id: string;
  year: number;
  terms: Array<{ id: string; name: string }>;
}

const STATUS_BADGES: Record<AssessmentStatus, { label: string; tone: 'blue' | 'green' | 'amber' }> =
  {
    finalized: { label: 'Finalized', tone: 'blue' },
    open: { label: 'Open', tone: 'green' },
    closed: { label: 'Closed', tone: 'amber' },
  };

const sessionText = (year: number) => `${year}/${year + 1}`;

interface SubjectRow extends SubjectFigures {
  trend: Trend;
  comparison: Comparison | null;
  extremes?: Extremes;
}

function useSessions(): SessionOption[] {
  const [sessions, setSessions] = useState<SessionOption[]>([]);
  useEffect(() => {
    let live = true;
    DB.getAll('sessions_with_terms')
      .then((rows) => {
        if (!live) return;
        setSessions(
          (rows as Array<Record<string, unknown>>).map((s) => ({
            id: String(s.id),
            year: Number(s.year),
            terms: (Array.isArray(s.terms) ? s.terms : []).map((t: Record<string, unknown>) => ({
              id: String(t.id),
              name: String(t.name ?? ''),
            })),
          })),
        );
      })
      .catch((err) => console.error('[ExamAnalytics] loadSessions failed:', err));
    return () => {
      live = false;
    };
  }, []);
  return sessions;
}

function addressOf(school: Record<string, unknown> | null | undefined) {
  const parts = ['street', 'city', 'state', 'zip', 'country']
    .map((k) => school?.[k] ?? (school?.address as Record<string, unknown> | undefined)?.[k])
    .filter((v) => typeof v === 'string' && v.trim() !== '');
  return parts.length ? parts.join(', ') : null;
}

export function ExamAnalyticsPage() {
  const school = useSchoolId('admin');
  const schoolRecord = useAppSelector((s) => s.school.school as Record<string, unknown>);
  const sessions = useSessions();
  const [session, setSession] = useState('');
  const [term, setTerm] = useState('');
  const [loading, setLoading] = useState(true);
  const [figures, setFigures] = useState<Overview | null>(null);
  const [points, setPoints] = useState<TermPoint[]>([]);
  const [trend, setTrend] = useState<Trend>('INSUFFICIENT_DATA');
  const [bands, setBands] = useState<Array<{ band: string; count: number }>>([]);
  const [subjects, setSubjects] = useState<SubjectRow[]>([]);
  const [exams, setExams] = useState<AssessmentFigures[]>([]);
  const [best, setBest] = useState<Extremes | null>(null);

  // Filters changed in quick succession start overlapping reads; only the latest may show, or a
  // slower read of the old filters would put their figures under the new ones.
  const latestLoad = useRef(0);
  const load = useCallback(async () => {
    if (!school) return;
    const mine = ++latestLoad.current;
    const current = () => mine === latestLoad.current;
    setLoading(true);
    const filter = { school, session, term };
    try {
      const list = await assessmentList(filter);
      const [o, t, b, s, st, e] = await Promise.all([
        overview(filter),
        termTrend(filter),
        Promise.all(list.map((x) => bandDistribution({ exam: x.id }))).then(sumBands),
        subjectBreakdown(filter),
        subjectTrends(filter),
        extremes(filter),
      ]);
      const rows: SubjectRow[] = s.map((subject) => {
        const own = st.find((x) => x.subjectId === subject.subjectId);
        return {
          ...subject,
          trend: own?.trend ?? 'INSUFFICIENT_DATA',
          comparison: own?.comparison ?? null,
        };
      });
      if (!current()) return;
      setExams(list);
      setFigures(o);
      setPoints(t.points);
      setTrend(t.trend);
      setBands(b);
      setBest(e);
      setSubjects(rows);
      const perSubject = await Promise.all(
        rows.map((r) => extremes({ ...filter, subject: r.subjectId })),
      );
      if (current()) setSubjects(rows.map((r, i) => ({ ...r, extremes: perSubject[i] })));
    } catch (err) {
      console.error('[ExamAnalytics] load failed:', err);
    } finally {
      if (current()) setLoading(false);
    }
  }, [school, session, term]);
  useEffect(() => {
    void load();
  }, [load]);

  const chosenSession = sessions.find((s) => s.id === session);
  const chosenTerm = chosenSession?.terms.find((t) => t.id === term);
  const scope = chosenSession
    ? `${sessionText(chosenSession.year)}${chosenTerm ? ` — ${chosenTerm.name}` : ''}`
    : 'All sessions';
  const stats = [
    { label: 'Total Exams', value: String(figures?.totalExams ?? 0) },
    { label: 'Finalized', value: String(figures?.finalizedCount ?? 0) },
    { label: 'Open', value: String(figures?.openCount ?? 0) },
    { label: 'Closed', value: String(figures?.closedCount ?? 0) },
    {
      label: 'Sessions Taken',
      value: `${figures?.totalSessionsSubmitted ?? 0} / ${figures?.totalSessionsRegistered ?? 0}`,
    },
    { label: 'Average Score', value: percentText(figures?.overallAvgScore) },
    { label: 'Pass Rate', value: percentText(figures?.overallPassRate) },
    { label: 'Violations Flagged', value: String(figures?.totalViolations ?? 0) },
  ];
  const maxBand = Math.max(0, ...bands.map((b) => b.count));

  const document = () =>
    examAnalyticsPdf({
      schoolName: typeof schoolRecord?.name === 'string' ? titleCase(schoolRecord.name) : 'School',
      schoolLogo: (schoolRecord?.logo as string | null | undefined) ?? null,
      schoolAddress: addressOf(schoolRecord),
      title: 'Exam Analytics',
      subtitle: `Performance across every exam — ${scope}`,
      stats,
      highlights: documentHighlights(best, scope),
      sections: [
        {
          heading: 'Subject Breakdown',
          columns: [
            { key: 'subjectName', label: 'Subject', flex: 1.4 },
            { key: 'sample', label: 'Graded', flex: 0.8 },
            { key: 'avg', label: 'Avg', flex: 0.8 },
            { key: 'pass', label: 'Pass', flex: 0.9 },
            { key: 'highLow', label: 'High / Low', flex: 1.2 },
            { key: 'trendWord', label: 'Trend', flex: 1 },
          ],
          rows: subjects.map((s) => ({
            ...subjectDocumentRow(s),
            trendWord: TREND_WORDS[s.trend],
            trend: s.trend,
          })),
          badgeKeys: ['pass', 'trendWord'],
          tone: (row, key) =>
            key === 'pass'
              ? passTone(row.passRate as number | null)
              : TREND_BADGES[row.trend as Trend].tone,
        },
        {
          heading: 'Per-Exam Breakdown',
          columns: [
            { key: 'name', label: 'Exam', flex: 1.6 },
            { key: 'statusText', label: 'Status', flex: 1 },
            { key: 'taken', label: 'Taken', flex: 1 },
            { key: 'avg', label: 'Avg', flex: 1 },
            { key: 'pass', label: 'Pass Rate', flex: 1 },
            { key: 'totalTypes', label: 'Types', flex: 0.8 },
          ],
          rows: exams.map((x) => ({
            name: x.name,
            status: x.status,
            statusText: STATUS_BADGES[x.status].label,
            taken: `${x.sessionsSubmitted}/${x.sessionsRegistered}`,
            avg: percentText(x.avgScore),
            pass: percentText(x.passRate),
            totalTypes: x.totalTypes,
          })),
          badgeKeys: 'statusText',
          tone: (row) => STATUS_BADGES[row.status as AssessmentStatus].tone,
        },
      ],
    });

  return (
    <section className={styles.page} aria-label="Exam Analytics">
      <div className={styles.topBar}>
        <div>
          <h1 className={styles.title}>Exam Analytics</h1>
          <p className={styles.subtitle}>
            Performance across every exam — scores, pass rates, completion, violations
          </p>
        </div>
        <AnalyticsDownloadButton
          fileName="exam-analytics.pdf"
          disabled={loading || !figures}
          document={document}
        />
      </div>
      <div className={styles.filters}>
        <KitSelect
          aria-label="Session"
          className={styles.filter}
          value={session}
          placeholder="All Sessions"
          options={sessions.map((s) => [s.id, sessionText(s.year)] as const)}
          onChange={(e) => {
            setSession(e.target.value);
            setTerm('');
          }}
        />
        <KitSelect
          aria-label="Term"
          className={styles.filter}
          value={term}
          disabled={!session}
          placeholder="All Terms"
          options={(chosenSession?.terms ?? []).map((t) => [t.id, t.name] as const)}
          onChange={(e) => setTerm(e.target.value)}
        />
      </div>
      <StatCards stats={stats} />
      <Highlights e={best} />
      <div className={styles.charts}>
        <BarChart
          title="Score Distribution"
          dataset="Students"
          labels={bands.map((b) => b.band)}
          values={bands.map((b) => b.count)}
          colour="#1e7f4f"
          max={Math.max(1, maxBand + 1)}
          axisTitle="Students"
        />
        <div className={styles.card}>
          <div className={styles.row}>
            <strong>Score Trend</strong>
            <TrendBadge trend={trend} />
          </div>
          {points.length ? (
            <BarChart
              title="Score Trend"
              dataset="Average"
              labels={points.map((p) => p.termName)}
              values={points.map((p) => p.avgScore)}
              colour="#1f5fa8"
              axisTitle="Average score (%)"
              line
            />
          ) : (
            <p className={styles.empty}>Not enough graded exams yet to chart a trend.</p>
          )}
        </div>
        <SubjectAverageChart subjects={subjects} colour="#a86400" />
      </div>
      <h2 className={styles.title}>Subject Breakdown</h2>
      {!subjects.length && !loading ? (
        <p className={styles.empty}>No graded subjects match these filters yet.</p>
      ) : null}
      {subjects.map((s) => (
        <article
          key={s.subjectId}
          className={`${styles.card} ${s.avgScore !== null && s.avgScore < 40 ? styles.weak : ''}`}
          aria-label={s.subjectName}
        >
          <div className={styles.row}>
            <strong>{s.subjectName}</strong>
            <TrendBadge trend={s.trend} />
            <span>{percentText(s.avgScore)}</span>
            <span className={styles.muted}>{s.sample} graded</span>
            <PassBadge rate={s.passRate} />
            <span className={styles.muted}>
              High {percentText(s.highest)} / Low {percentText(s.lowest)}
            </span>
            <span className={styles.muted}>{counted(s.examsCovered, 'exam')}</span>
          </div>
          <p className={styles.muted}>
            {comparisonText(
              s.comparison ?? {
                previousAverage: null,
                difference: null,
                direction: 'NO_PRIOR_DATA',
              },
            )}
          </p>
          <SmallExtremes e={s.extremes} />
        </article>
      ))}
      <h2 className={styles.title}>Per-exam breakdown</h2>
      {!exams.length && !loading ? (
        <p className={styles.empty}>No exams match these filters yet.</p>
      ) : null}
      {exams.map((x) => (
        <article key={x.id} className={styles.card} aria-label={x.name}>
          <div className={styles.row}>
            <AnalyticsBadge tone={STATUS_BADGES[x.status].tone}>
              {STATUS_BADGES[x.status].label}
            </AnalyticsBadge>
            <strong>{x.name}</strong>
            <span>
              {x.sessionsSubmitted}/{x.sessionsRegistered} taken
            </span>
            <span>Avg {percentText(x.avgScore)}</span>
            <PassBadge rate={x.passRate} />
            <span className={styles.muted}>{counted(x.totalTypes, 'type')}</span>
          </div>
        </article>
      ))}
    </section>
  );
}

const TREND_WORDS: Record<Trend, string> = {
  IMPROVING: 'Improving',
  DECLINING: 'Declining',
  STABLE: 'Stable',
  INSUFFICIENT_DATA: 'Not enough data',
};
