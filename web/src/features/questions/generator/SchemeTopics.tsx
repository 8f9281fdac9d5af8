// Topics from the class's scheme of work, to pick for the generator. Teachers may mark a week
// taught here; the administrator only reads.
import { useApolloClient, useQuery } from '@apollo/client';
import { useState } from 'react';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { KitButton, useNotify } from '@/ui/kit';
import { withoutTags } from '@tvh/common/questionSets/questionRules';
import {
  MARK_SCHEME_WEEK_DONE,
  SCHEME_TOPICS_FOR_QUESTIONS,
} from '../api/questionGeneratorDocuments';
import { topicKey } from './generatorRequest';
import styles from './generator.module.css';
import type { SchemeTopicsForQuestionsAnswer } from '@/sync/answers.generated';

type Scheme = NonNullable<SchemeTopicsForQuestionsAnswer['schemeTopicsForQuestions']>;
type SchemeWeek = Scheme['weeks'][number];

const REASONS: Readonly<Record<string, string>> = {
  MARKED: 'marked taught',
  LESSONS: 'lessons held',
  ASSIGNMENT: 'assignment done',
};

export const taughtBadge = (doneBy: readonly string[]) =>
  `Taught (${doneBy.map((r) => REASONS[r] ?? r.toLowerCase()).join(', ')})`;

export function SchemeTopics({
  subjectId,
  classLevel,
  term,
  canMark,
  chosen,
  onToggle,
}: {
  subjectId: string;
  classLevel: number;
  term: string | null;
  canMark: boolean;
  chosen: ReadonlySet<string>;
  onToggle: (topic: string, objective: string) => void;
}) {
  const client = useApolloClient();
  const notify = useNotify();
  const [marking, setMarking] = useState<string | null>(null);
  const { data, error, refetch } = useQuery(SCHEME_TOPICS_FOR_QUESTIONS, {
    variables: { subject: subjectId, classGrade: classLevel, term },
    fetchPolicy: 'cache-first',
  });
  const scheme = data?.schemeTopicsForQuestions;
  if (error || !scheme) return null;
  if (!scheme.approved)
    return (
      <p className={styles.note}>
        Once this class&apos;s scheme of work is approved, its topics appear here to pick from.
      </p>
    );
  const weeks = scheme.weeks ?? [];
  if (!weeks.length) return null;

  const mark = async (week: SchemeWeek) => {
    setMarking(week.id);
    try {
      await mutateOrThrow(client, MARK_SCHEME_WEEK_DONE, {
        week: week.id,
        done: !week.markedByMe,
      });
      await refetch();
    } catch (err) {
      notify(
        'error',
        (err instanceof Error && err.message) || 'Could not save. Check your connection.',
      );
    } finally {
      setMarking(null);
    }
  };

  return (
    <div className={styles.scheme}>
      <p className={styles.schemeTitle}>Topics from your scheme of work</p>
      <p className={styles.note}>
        Click a topic to add it. Its objective is sent to the AI with it.
      </p>
      {weeks.map((week) => (
        <div
          key={week.id}
          className={styles.week}
          role="group"
          aria-label={`Week ${week.weekNumber}`}
        >
          <div className={styles.weekHead}>
            <span className={styles.weekName}>
              Week {week.weekNumber}
              {week.weekNumber === scheme.currentWeek ? ' (this week)' : ''}
            </span>
            {week.done && week.doneBy?.length ? (
              <span className={styles.taught}>{taughtBadge(week.doneBy)}</span>
            ) : null}
            {canMark ? (
              <KitButton
                kind="ghost"
                disabled={marking === week.id}
                onClick={() => void mark(week)}
              >
                {week.markedByMe ? 'Unmark taught' : 'Mark taught'}
              </KitButton>
            ) : null}
          </div>
          <div className={styles.topics}>
            {(week.topics ?? []).map((t, i) => {
              const title = t.title ?? '';
              const objective = week.objective || t.objective || '';
              const label = t.strand ? `${t.strand}: ${title}` : title;
              return (
                <button
                  key={`${title}-${i}`}
                  type="button"
                  aria-pressed={chosen.has(topicKey(title))}
                  className={chosen.has(topicKey(title)) ? styles.topicOn : styles.topic}
                  title={
                    objective
                      ? `Objective: ${objective.replace(/<[^>]*>/g, ' ')}`
                      : 'No objective written'
                  }
                  onClick={() => onToggle(title, withoutTags(objective).trim())}
                >
                  {label}
                </button>
              );
            })}
          </div>
        </div>
      ))}
    </div>
  );
}
