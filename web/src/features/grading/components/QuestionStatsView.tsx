// The "Analytics" tab of a set's grade page: the spread of percentages, the questions most
// often missed, and how every question was answered.
import { useMemo, useState } from 'react';
import { BarChart } from '@/ui/charts';
import { titleCase } from '@tvh/common/naming/textCase';
import { RenderHTML } from '@/ui/richtext';
import { withoutTags } from '@tvh/common/questionSets/questionRules';
import { frequentlyMissed, type QuestionStats } from '../model/questionStats';
import styles from './GradeReview.module.css';

const randomColour = () =>
  `#${Math.floor(Math.random() * 0xffffff)
    .toString(16)
    .padStart(6, '0')}`;

const optionLabel = (option: string) =>
  withoutTags(option.length > 20 ? `${option.slice(0, 20)}...` : option);

function Figure({ label, value, who }: { label: string; value: string; who?: string }) {
  return (
    <div className={styles.figure}>
      <p className={styles.figureLabel}>{label}</p>
      <p className={styles.figureValue}>{value}</p>
      {who ? <p className={styles.meta}>{titleCase(who)}</p> : null}
    </div>
  );
}

export function QuestionStatsView({ stats }: { stats: QuestionStats }) {
  const [colour] = useState(randomColour);
  const missed = useMemo(() => frequentlyMissed(stats), [stats]);
  const counts = stats.percentageCounts.map((c) => c.count);
  const pct = (v: number | null) => (v === null ? '—' : `${v}%`);
  const focus = (id: string) => document.getElementById(`question-stat-${id}`)?.focus();
  return (
    <section aria-label="Analytics">
      <div className={styles.figures}>
        <Figure label="Lowest" value={pct(stats.min)} who={stats.worstStudent} />
        <Figure label="Highest" value={pct(stats.max)} who={stats.bestStudent} />
        <Figure label="Average" value={pct(stats.average)} />
        <Figure label="Range" value={stats.min === null ? '—' : `${stats.min}% - ${stats.max}%`} />
      </div>
      <BarChart
        title="Percentage Distrubution"
        dataset="Score Distribution"
        labels={stats.percentageCounts.map((c) => c.percentage)}
        values={counts}
        colour={colour}
        max={counts.length ? Math.max(...counts) + 1 : 100}
      />
      <div className={styles.section}>
        <h3 className={styles.sectionTitle}>Frequently missed questions</h3>
        {missed.map((q) => {
          const n = stats.questions.indexOf(q) + 1;
          return (
            <button
              key={q.questionId}
              type="button"
              className={styles.question}
              onClick={() => focus(q.questionId)}
            >
              <span className={styles.questionHead}>
                <span>Question {n}</span>
                <span>
                  Correct responses {q.noOfCorrectAnswers}/{q.responses.length}
                </span>
              </span>
              <RenderHTML text={q.question} />
            </button>
          );
        })}
      </div>
      <div className={styles.section}>
        <h3 className={styles.sectionTitle}>All questions</h3>
        {stats.questions.map((q, i) => {
          const choice = q.questionType === 'MCQ' || q.questionType === 'TRUE_FALSE';
          const options = q.optionsCount ?? [];
          const most = options.length ? Math.max(...options.map((o) => o.count)) : 0;
          return (
            <div
              key={q.questionId}
              id={`question-stat-${q.questionId}`}
              tabIndex={-1}
              className={styles.question}
            >
              <div className={styles.questionHead}>
                <span>Question {i + 1}</span>
                <span>
                  {q.noOfCorrectAnswers}/{q.responses.length} Correct responses
                </span>
              </div>
              <RenderHTML text={q.question} />
              {choice && options.length ? (
                <BarChart
                  title={`Question ${i + 1}`}
                  dataset="Responses"
                  labels={options.map((o) => optionLabel(o.option))}
                  values={options.map((o) => o.count)}
                  colour={options.map((o) => (o.option === q.answer ? '#00ff0d' : '#838282'))}
                  max={most + 1}
                />
              ) : (
                <p className={styles.meta}>No chart available for this question type</p>
              )}
            </div>
          );
        })}
      </div>
    </section>
  );
}
