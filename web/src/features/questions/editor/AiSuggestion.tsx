// Suggestions from the server's question assistant, shown for review before they are taken.
import { useApolloClient } from '@apollo/client';
import { useState } from 'react';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { KitButton } from '@/ui/kit';
import { titleCase } from '@tvh/common/naming/textCase';
import { RenderHTML } from '@/ui/richtext';
import { normaliseRubric } from '@tvh/common/questionSets/questionRules';
import { type Question } from '@tvh/common/questionSets/questionSetTypes';
import { ENHANCE_QUESTION } from '../api/questionSetDocuments';
import type { EnhanceQuestionAnswer } from '@/sync/answers.generated';
import styles from './editor.module.css';

type Enhanced = NonNullable<EnhanceQuestionAnswer['enhanceQuestion']>;

/** What the assistant suggests for a question; a field it leaves out stays as written. */
export type Suggestion = Partial<Omit<Enhanced, 'rubric'> & { rubric: Question['rubric'] }>;

/**
 * The assistant's answer as a suggestion. Its rubric is the levels-to-criteria object a question
 * keeps, sent through as JSON; it is normalised when the suggestion is taken.
 */
function suggestionOf(answer: Enhanced): Suggestion {
  return { ...answer, rubric: answer.rubric as Question['rubric'] };
}

const LABELS: Record<string, string> = {
  CLEAN_TEXT: 'Clean up wording',
  SUGGEST_RUBRIC: 'Suggest rubric',
  CLASSIFY: 'Suggest topic & difficulty',
  SUGGEST_ANSWER_EXPLANATION: 'Suggest answer and explanation',
};

/** The question form's modes: an essay's answer comes with its rubric, so it is not offered. */
export const AI_MODES_FOR = (kind: string): string[] =>
  kind === 'ESSAY'
    ? ['CLEAN_TEXT', 'SUGGEST_RUBRIC', 'CLASSIFY']
    : ['CLEAN_TEXT', 'CLASSIFY', 'SUGGEST_ANSWER_EXPLANATION'];

/** The modes under a question in the list: every one, the rubric for essays only. */
export const AI_LIST_MODES_FOR = (kind: string): string[] =>
  kind === 'ESSAY'
    ? ['CLEAN_TEXT', 'SUGGEST_RUBRIC', 'CLASSIFY', 'SUGGEST_ANSWER_EXPLANATION']
    : ['CLEAN_TEXT', 'CLASSIFY', 'SUGGEST_ANSWER_EXPLANATION'];

/** The fields an accepted suggestion sets: those it carries, the empty ones left alone. */
export const suggestedFields = (s: Suggestion): Partial<Question> =>
  Object.fromEntries(
    Object.entries(s).filter(([, v]) => v !== null && v !== undefined),
  ) as Partial<Question>;

function SuggestButton({
  question,
  mode,
  onAnswer,
}: {
  question: Question;
  mode: string;
  onAnswer: (s: Suggestion) => void;
}) {
  const client = useApolloClient();
  const [waiting, setWaiting] = useState(false);
  const ask = async () => {
    setWaiting(true);
    try {
      const data = await mutateOrThrow(client, ENHANCE_QUESTION, {
        input: {
          question: question.question,
          questionType: question.questionType,
          options: question.options,
          answer: question.answer,
          topic: question.topic,
          difficulty: question.difficulty,
          mode,
        },
      });
      if (data.enhanceQuestion) onAnswer(suggestionOf(data.enhanceQuestion));
    } catch (err) {
      console.error('[AiEnhanceSuggestion] enhance failed:', err);
    } finally {
      setWaiting(false);
    }
  };
  return (
    <KitButton kind="ghost" disabled={waiting} onClick={() => void ask()}>
      {waiting ? 'Thinking…' : (LABELS[mode] ?? 'Enhance with AI')}
    </KitButton>
  );
}

/** The assistant's buttons, hidden offline, and the suggestion waiting for review. */
export function AiSuggestion({
  question,
  modes,
  onAccept,
}: {
  question: Question;
  modes: string[];
  onAccept: (s: Suggestion) => void;
}) {
  const online = useIsOnline();
  const [shown, setShown] = useState<Suggestion | null>(null);
  if (!online) return null;
  const rows: Array<[string, React.ReactNode]> = [];
  if (shown) {
    if (shown.question != null)
      rows.push(['Question', <RenderHTML key="q" text={shown.question} />]);
    if (shown.topic != null) rows.push(['Topic', shown.topic]);
    if (shown.difficulty != null) rows.push(['Difficulty', titleCase(shown.difficulty)]);
    if (shown.rubric != null) rows.push(['Rubric', 'Suggested rubric ready']);
    if (shown.answer != null) rows.push(['Answer', <RenderHTML key="a" text={shown.answer} />]);
    if (shown.explanation != null)
      rows.push(['Explanation', <RenderHTML key="e" text={shown.explanation} />]);
  }
  return (
    <div className={styles.ai}>
      <div className={styles.aiButtons}>
        {modes.map((mode) => (
          <SuggestButton key={mode} question={question} mode={mode} onAnswer={setShown} />
        ))}
      </div>
      {shown ? (
        <div className={styles.aiAnswer} role="region" aria-label="AI suggestion">
          <p className={styles.label}>AI suggestion — review before accepting:</p>
          <dl>
            {rows.map(([label, value]) => (
              <div key={label} className={styles.aiRow}>
                <dt>{label}</dt>
                <dd>{value}</dd>
              </div>
            ))}
          </dl>
          <div className={styles.formButtons}>
            <KitButton kind="ghost" onClick={() => setShown(null)}>
              Reject
            </KitButton>
            <KitButton
              onClick={() => {
                onAccept(
                  shown.rubric ? { ...shown, rubric: normaliseRubric(shown.rubric) } : shown,
                );
                setShown(null);
              }}
            >
              Accept
            </KitButton>
          </div>
        </div>
      ) : null}
    </div>
  );
}
