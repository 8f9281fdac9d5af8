// The assignment's questions: the list with its points, and the editor of one question with
// the rules that must hold before it is saved.
import { nounFor } from '@tvh/common/naming/counted';
import { useState } from 'react';
import { KitButton, KitField, KitInput, KitSelect } from '@/ui/kit';
import { RenderHTML, RichTextEditor } from '@/ui/richtext';
import { isBlankRichText } from '@tvh/common/questionSets/questionRules';
import {
  ANSWER_MAX,
  DIFFICULTIES,
  EXPLANATION_MAX,
  OPTION_LETTERS,
  OPTION_MAX,
  QUESTION_MAX,
  QUESTION_TYPES,
  editableQuestion,
  isAnswerOption,
  newQuestion,
  pointsTotal,
  questionErrors,
  savedInto,
  withOptionText,
  type AssignmentQuestion,
} from '../model/assignmentQuestions';
import styles from './AssignmentForm.module.css';

export interface QuestionBuilderProps {
  questions: AssignmentQuestion[];
  onChange: (questions: AssignmentQuestion[]) => void;
}

export function QuestionBuilder({ questions, onChange }: QuestionBuilderProps) {
  const [editing, setEditing] = useState<AssignmentQuestion | null>(null);
  const errors = editing ? questionErrors(editing) : [];
  const set = (patch: Partial<AssignmentQuestion>) =>
    setEditing((q) => (q ? { ...q, ...patch } : q));

  return (
    <section className={styles.builder} aria-label="Questions">
      <div className={styles.builderHead}>
        <strong>Questions ({questions.length})</strong>
        {questions.length > 0 ? <span>{pointsTotal(questions)} pts total</span> : null}
      </div>
      {questions.length === 0 && !editing ? (
        <p className={styles.hint}>
          No questions added yet. Add multiple-choice, true/false, short answer, or essay questions
          below.
        </p>
      ) : null}
      <ol className={styles.questionList}>
        {questions.map((q, i) => (
          <li key={q.id} className={styles.questionRow}>
            <span className={styles.questionNumber}>{i + 1}.</span>
            <div className={styles.questionText}>
              {isBlankRichText(q.question) ? '(empty question)' : <RenderHTML text={q.question} />}
              <small>
                {q.questionType} · {q.points} {nounFor(Number(q.points), 'pt')}
              </small>
            </div>
            <KitButton kind="ghost" onClick={() => setEditing(editableQuestion(q))}>
              Edit
            </KitButton>
            <KitButton
              kind="ghost"
              onClick={() => {
                onChange(questions.filter((x) => x.id !== q.id));
                if (editing?.id === q.id) setEditing(null);
              }}
            >
              Delete
            </KitButton>
          </li>
        ))}
      </ol>
      {editing ? (
        <div className={styles.editor} role="group" aria-label="Question editor">
          <KitField label="Question text" group>
            <RichTextEditor
              state={editing.question}
              max={QUESTION_MAX}
              onChange={(question) => set({ question })}
            />
          </KitField>
          <div className={styles.row}>
            <KitField label="Type">
              <KitSelect
                value={editing.questionType}
                options={[...QUESTION_TYPES]}
                onChange={(e) => set({ questionType: e.target.value, answer: '' })}
              />
            </KitField>
            <KitField label="Difficulty">
              <KitSelect
                value={editing.difficulty}
                options={[...DIFFICULTIES]}
                onChange={(e) => set({ difficulty: e.target.value })}
              />
            </KitField>
            <KitField label="Points">
              <KitInput
                type="number"
                min={1}
                value={String(editing.points)}
                onChange={(e) => set({ points: Number(e.target.value) })}
              />
            </KitField>
          </div>
          {editing.questionType === 'MCQ' ? (
            <div className={styles.options}>
              {OPTION_LETTERS.map((letter, i) => (
                <div key={letter} className={styles.optionRow}>
                  <input
                    type="radio"
                    name={`answer-${editing.id}`}
                    aria-label={`Option ${letter} is correct`}
                    checked={isAnswerOption(editing, i)}
                    onChange={() => set({ answer: editing.options[i]?.option ?? '' })}
                  />
                  <KitField label={`Option ${letter}`} group>
                    <RichTextEditor
                      state={editing.options[i]?.option ?? ''}
                      max={OPTION_MAX}
                      onChange={(html) => setEditing((q) => (q ? withOptionText(q, i, html) : q))}
                    />
                  </KitField>
                </div>
              ))}
              <p className={styles.hint}>Select the radio button next to the correct option.</p>
            </div>
          ) : null}
          {editing.questionType === 'TRUE_FALSE' ? (
            <div className={styles.row} role="radiogroup" aria-label="Answer">
              {['true', 'false'].map((value) => (
                <label key={value}>
                  <input
                    type="radio"
                    name={`tf-${editing.id}`}
                    checked={editing.answer.toLowerCase() === value}
                    onChange={() => set({ answer: value })}
                  />{' '}
                  {value === 'true' ? 'True' : 'False'}
                </label>
              ))}
            </div>
          ) : null}
          {editing.questionType === 'SHORT_ANSWER' ? (
            <KitField label="Correct answer" group>
              <RichTextEditor
                state={editing.answer}
                max={ANSWER_MAX}
                onChange={(answer) => set({ answer })}
              />
            </KitField>
          ) : null}
          {editing.questionType === 'ESSAY' ? (
            <KitField
              label="Model answer (optional, for your own reference — essay responses are always graded manually)"
              group
            >
              <RichTextEditor
                state={editing.answer}
                max={QUESTION_MAX}
                onChange={(answer) => set({ answer })}
              />
            </KitField>
          ) : null}
          <KitField label="Topic (optional)">
            <KitInput
              value={editing.topic ?? ''}
              onChange={(e) => set({ topic: e.target.value })}
            />
          </KitField>
          <KitField label="Explanation shown to students after grading (optional)" group>
            <RichTextEditor
              state={editing.explanation}
              max={EXPLANATION_MAX}
              onChange={(explanation) => set({ explanation })}
            />
          </KitField>
          {errors.length > 0 ? (
            <ul className={styles.errors}>
              {errors.map((e) => (
                <li key={e}>{e}</li>
              ))}
            </ul>
          ) : null}
          <div className={styles.row}>
            <KitButton kind="ghost" onClick={() => setEditing(null)}>
              Cancel
            </KitButton>
            <KitButton
              disabled={errors.length > 0}
              onClick={() => {
                onChange(savedInto(questions, editing));
                setEditing(null);
              }}
            >
              Save Question
            </KitButton>
          </div>
        </div>
      ) : (
        <KitButton kind="ghost" onClick={() => setEditing(newQuestion())}>
          + Add Question
        </KitButton>
      )}
    </section>
  );
}
