// One student's explanation: where to focus, then each component of the score as a bar.
import type { ReactNode } from 'react';
import { useNavigate } from 'react-router-dom';
import { KitButton } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import {
  attendanceText,
  engagementText,
  focusLines,
  gradesText,
  NOTHING_STANDS_OUT,
  riskFacts,
  scoreBar,
  subjectsToShow,
  type RiskFacts,
  type WeightSet,
} from '../model/riskDetails';
import { useRiskDetails } from './useRiskDetails';
import cards from './cardList.module.css';
import styles from './atRisk.module.css';

export interface RiskRow {
  studentId: string;
  attendanceRisk: number;
  gradeRisk: number;
  disciplinaryRisk: number;
  engagementRisk: number;
}

function Bar({
  title,
  points,
  weight,
  children,
}: {
  title: string;
  points: number;
  weight: number;
  children: ReactNode;
}) {
  const bar = scoreBar(points, weight);
  return (
    <div className={styles.component}>
      <div className={styles.componentHead}>
        <span>{title}</span>
        <span>{bar.label}</span>
      </div>
      <div
        className={styles.track}
        role="meter"
        aria-label={title}
        aria-valuemin={0}
        aria-valuemax={100}
        aria-valuenow={Math.round(bar.fill)}
      >
        <div
          className={`${styles.fill} ${styles[bar.tone]}`}
          data-tone={bar.tone}
          style={{ width: `${bar.fill}%` }}
        />
      </div>
      <div className={styles.componentText}>{children}</div>
    </div>
  );
}

function SubjectTable({ facts }: { facts: RiskFacts }) {
  const rows = subjectsToShow(facts);
  if (rows.length === 0) return null;
  return (
    <table className={styles.subjects}>
      <thead>
        <tr>
          <th>Subject</th>
          <th>This term</th>
          <th>Last term</th>
          <th>Change</th>
        </tr>
      </thead>
      <tbody>
        {rows.map((s) => (
          <tr key={s.name}>
            <td>{s.name}</td>
            <td className={s.current < 50 ? styles.bad : undefined}>{s.current}%</td>
            <td>{s.previous === null ? '—' : `${s.previous}%`}</td>
            <td className={s.change !== null && s.change < 0 ? styles.bad : undefined}>
              {s.change === null ? '—' : `${s.change > 0 ? '+' : ''}${s.change}`}
            </td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}

function Incidents({ facts }: { facts: RiskFacts }) {
  if (facts.incidents.length === 0) return <>No incidents in the last 90 days.</>;
  const more = facts.incidents.length - 5;
  return (
    <ul className={styles.incidents}>
      {facts.incidents.slice(0, 5).map((r, i) => (
        <li key={r.id ?? i}>
          {formatDate(r.date)} {r.title || r.category || 'Incident'}
          {r.severity ? ` · ${r.severity.toLowerCase()}` : ''}
          {r.actionTaken ? ` — ${r.actionTaken}` : ''}
        </li>
      ))}
      {more > 0 ? <li>+{more} more</li> : null}
    </ul>
  );
}

export function RiskDetails({
  row,
  weights,
  currentTermIndex,
  now = Date.now(),
}: {
  row: RiskRow;
  weights: WeightSet;
  currentTermIndex: number | null;
  now?: number;
}) {
  const navigate = useNavigate();
  const { data, error } = useRiskDetails(row.studentId);
  if (error) return <p role="alert">Couldn&apos;t load details: {error}</p>;
  if (!data) return <p className={cards.muted}>Loading details…</p>;
  const facts = riskFacts({ ...data, currentTermIndex, now });
  const lines = focusLines(facts, weights);
  return (
    <div className={`${cards.body} ${styles.details}`}>
      <h3 className={styles.subhead}>Where to focus</h3>
      {lines.length > 0 ? (
        <ul className={styles.focus}>
          {lines.map((line) => (
            <li key={line}>{line}</li>
          ))}
        </ul>
      ) : (
        <p className={cards.muted}>{NOTHING_STANDS_OUT}</p>
      )}
      <h3 className={styles.subhead}>Score breakdown</h3>
      <Bar title="Attendance" points={row.attendanceRisk} weight={weights.attendanceWeight}>
        {attendanceText(facts)}
      </Bar>
      <Bar title="Grades" points={row.gradeRisk} weight={weights.gradeWeight}>
        {gradesText(facts)}
        <SubjectTable facts={facts} />
      </Bar>
      <Bar title="Discipline" points={row.disciplinaryRisk} weight={weights.disciplinaryWeight}>
        <Incidents facts={facts} />
      </Bar>
      {weights.engagementWeight > 0 ? (
        <Bar title="App engagement" points={row.engagementRisk} weight={weights.engagementWeight}>
          {engagementText(facts)}
        </Bar>
      ) : null}
      <KitButton kind="ghost" onClick={() => navigate(`/admin/students/${row.studentId}`)}>
        Open student profile
      </KitButton>
    </div>
  );
}
