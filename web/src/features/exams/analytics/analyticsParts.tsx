// Pieces both exam analytics pages show: pass and trend badges, the student highlights.
import { AnalyticsBadge, dashboardStyles as styles } from './badge';
import { BarChart } from '@/ui/charts';
import { titleCase } from '@tvh/common/naming/textCase';
import { passTone, percentText, TREND_BADGES, type Extremes, type Trend } from './analyticsRules';

export const nameOf = (p: { firstName?: string | null; lastName?: string | null } | null) =>
  titleCase(`${p?.firstName ?? ''} ${p?.lastName ?? ''}`.trim());

export const averageLine = (p: { avgScore: number; sample: number }) =>
  `Average ${p.avgScore}% · ${p.sample} graded`;

export function PassBadge({ rate }: { rate: number | null }) {
  return <AnalyticsBadge tone={passTone(rate)}>Pass {percentText(rate)}</AnalyticsBadge>;
}

export function TrendBadge({ trend }: { trend: Trend }) {
  const { label, tone } = TREND_BADGES[trend];
  return <AnalyticsBadge tone={tone}>{label}</AnalyticsBadge>;
}

export function Highlights({ e }: { e: Extremes | null }) {
  if (!e?.best) return null;
  const card = (icon: string, label: string, p: NonNullable<Extremes['best']>) => (
    <div className={styles.highlight}>
      <p className={styles.muted}>
        {icon} {label}
      </p>
      <strong>{nameOf(p)}</strong>
      <p className={styles.muted}>{averageLine(p)}</p>
    </div>
  );
  return (
    <div className={styles.highlights}>
      {e.sameStudent || !e.worst ? (
        card('👤', 'Only Student Graded', e.best)
      ) : (
        <>
          {card('🏆', 'Best Performing Student', e.best)}
          {card('⚠', 'Most Challenged Student', e.worst)}
        </>
      )}
    </div>
  );
}

/** The one-line form of the extremes under a subject or a type. */
export function SmallExtremes({ e }: { e: Extremes | null | undefined }) {
  if (!e?.best) return null;
  const who = (p: NonNullable<Extremes['best']>) => `${nameOf(p)} — ${p.avgScore}%`;
  if (e.sameStudent || !e.worst) return <p className={styles.muted}>👤 {who(e.best)}</p>;
  return (
    <p className={styles.muted}>
      🏆 Best: {who(e.best)} · ⚠ Most challenged: {who(e.worst)}
    </p>
  );
}

export function StatCards({ stats }: { stats: ReadonlyArray<{ label: string; value: string }> }) {
  return (
    <div className={styles.stats}>
      {stats.map((s) => (
        <div key={s.label} className={styles.stat}>
          <p className={styles.statLabel}>{s.label}</p>
          <p className={styles.statValue}>{s.value}</p>
        </div>
      ))}
    </div>
  );
}

/** The document's highlights for a scope, labelled with it. */
export function documentHighlights(e: Extremes | null, scope: string) {
  if (!e?.best) return [];
  const score = (p: NonNullable<Extremes['best']>) => averageLine(p);
  if (e.sameStudent || !e.worst)
    return [
      {
        label: `Only Student — ${scope}`,
        name: nameOf(e.best),
        score: score(e.best),
        tone: 'green' as const,
      },
    ];
  return [
    {
      label: `Best Performing — ${scope}`,
      name: nameOf(e.best),
      score: score(e.best),
      tone: 'green' as const,
    },
    {
      label: `Most Challenged — ${scope}`,
      name: nameOf(e.worst),
      score: score(e.worst),
      tone: 'red' as const,
    },
  ];
}

interface SubjectScores {
  subjectName: string;
  sample: number;
  avgScore: number | null;
  highest: number | null;
  lowest: number | null;
  passRate: number | null;
}

export function SubjectAverageChart({
  subjects,
  colour,
}: {
  subjects: readonly SubjectScores[];
  colour: string;
}) {
  if (!subjects.length) return <p className={styles.empty}>No graded subjects yet.</p>;
  return (
    <BarChart
      title="Average Score by Subject"
      dataset="Average"
      labels={subjects.map((s) => s.subjectName)}
      values={subjects.map((s) => s.avgScore ?? 0)}
      colour={colour}
    />
  );
}

export const highLowText = (s: SubjectScores) =>
  `${percentText(s.highest)} / ${percentText(s.lowest)}`;

/** A subject's row in a document's table; `passRate` is kept for the badge's tone. */
export const subjectDocumentRow = (s: SubjectScores) => ({
  subjectName: s.subjectName,
  sample: s.sample,
  avg: percentText(s.avgScore),
  pass: percentText(s.passRate),
  passRate: s.passRate,
  highLow: highLowText(s),
});
