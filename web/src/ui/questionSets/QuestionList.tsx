// The questions of a section as the editor, the import review and the grade page show them.
import type { ReactNode } from 'react';
import { titleCase } from '@tvh/common/naming/textCase';
import { RenderHTML } from '../richtext';
import { RUBRIC_LEVELS, type Question } from '@tvh/common/questionSets/questionSetTypes';
import { isBlankRichText, rubricHasCriteria } from '@tvh/common/questionSets/questionRules';
import styles from './QuestionList.module.css';

export function QuestionList({
  questions,
  sectionName,
  readOnly = false,
  onEdit,
  onDelete,
  aiRow,
}: {
  questions: readonly Question[];
  sectionName: string;
  readOnly?: boolean;
  onEdit?: (q: Question) => void;
  onDelete?: (q: Question) => void;
  /** The assistant's row under a question, left out when read only. */
  aiRow?: (q: Question) => ReactNode;
}) {
  return (
    <ol className={styles.list}>
      {questions.map((q, i) => (
        <li key={q.id} className={styles.item} tabIndex={-1} data-question-id={q.id}>
          <div className={styles.tags}>
            <span className={styles.tag}>Q{i + 1}</span>
            <span className={styles.tag}>{sectionName}</span>
            {q.difficulty ? <span className={styles.tag}>{titleCase(q.difficulty)}</span> : null}
            <span className={styles.tag}>
              {titleCase(String(q.questionType).replace('_', ' '))}
            </span>
            <span className={styles.tag}>{q.points} points</span>
            {q.__lowConfidence ? (
              <span className={styles.loose}>Loosely parsed — please verify</span>
            ) : null}
            {readOnly ? null : (
              <span className={styles.actions}>
                <button type="button" className={styles.action} onClick={() => onEdit?.(q)}>
                  Edit
                </button>
                <button type="button" className={styles.action} onClick={() => onDelete?.(q)}>
                  Delete
                </button>
              </span>
            )}
          </div>
          {q.__importIssues?.length ? (
            <p className={styles.issues}>{q.__importIssues.join('\n')}</p>
          ) : null}
          {readOnly ? null : aiRow?.(q)}
          {q.topic ? <p className={styles.topic}>{q.topic}</p> : null}
          <RenderHTML text={q.question} />
          {q.image ? <img className={styles.image} src={q.image} alt="preview" /> : null}
          {q.questionType === 'MCQ' && q.options?.[0] ? (
            <ol className={styles.options}>
              {q.options.map((o, j) => (
                <li key={j} className={o === q.answer ? styles.correct : undefined}>
                  <RenderHTML text={o} />
                  {o === q.answer ? <span className={styles.mark}> ✓ correct</span> : null}
                </li>
              ))}
            </ol>
          ) : null}
          {(q.questionType === 'SHORT_ANSWER' || q.questionType === 'TRUE_FALSE') && q.answer ? (
            <p className={styles.answer}>
              Correct Answer: <RenderHTML text={q.answer} />
            </p>
          ) : null}
          {q.explanation ? (
            <p className={styles.answer}>
              Explanation: <RenderHTML text={q.explanation} />
            </p>
          ) : null}
          {q.questionType === 'ESSAY' && rubricHasCriteria(q.rubric) ? (
            <div className={styles.rubric}>
              <p className={styles.heading}>Answer</p>
              <RenderHTML text={q.answer} />
              <p className={styles.heading}>Grading Rubric</p>
              {RUBRIC_LEVELS.filter((l) => q.rubric?.[l]).map((level) => (
                <div key={level}>
                  <strong>{titleCase(level)}</strong>
                  {!isBlankRichText(q.rubric?.[level]?.criteria) ? (
                    <span> points {q.rubric?.[level]?.points}</span>
                  ) : null}
                  <RenderHTML text={q.rubric?.[level]?.criteria ?? ''} />
                </div>
              ))}
            </div>
          ) : null}
        </li>
      ))}
    </ol>
  );
}
