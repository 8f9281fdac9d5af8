// The form of one question: its section and kind, text, options or answer, rubric and points.
import { useState } from 'react';
import { KitButton, KitField, KitInput, KitSelect, KitTextArea, useNotify } from '@/ui/kit';
import { InputContainer } from '@/ui/channel';
import { titleCase } from '@tvh/common/naming/textCase';
import { RichTextEditor } from '@/ui/richtext';
import { QuestionImageField } from './QuestionImageField';
import {
  DIFFICULTIES,
  QUESTION_KINDS,
  type Question,
  type Section,
} from '@tvh/common/questionSets/questionSetTypes';
import { rubricHasCriteria, validateQuestion } from '@tvh/common/questionSets/questionRules';
import { AiSuggestion, AI_MODES_FOR, suggestedFields, type Suggestion } from './AiSuggestion';
import {
  OPTION_TOO_LONG,
  formStart,
  optionsProblem,
  optionsReady,
  typedOption,
} from './questionFormState';
import { FormHead } from './FormHead';
import { RubricForm } from './RubricForm';
import { sectionTitle } from './sectionRules';
import styles from './editor.module.css';

export function QuestionForm({
  question,
  sections,
  number,
  onClose,
  onSave,
  onDelete,
}: {
  question: Question;
  sections: readonly Section[];
  number: number;
  onClose: () => void;
  onSave: (q: Question) => void;
  onDelete?: () => void;
}) {
  const notify = useNotify();
  const [q, setQ] = useState<Question>(() => formStart(question, sections));
  const [showCorrect, setShowCorrect] = useState(true);
  const [rubricOpen, setRubricOpen] = useState(false);
  const [imageOpen, setImageOpen] = useState(!!question.image);
  const set = (patch: Partial<Question>) => setQ((cur) => ({ ...cur, ...patch }));
  const section = sections.find((s) => s.id === q.section);
  const kind = q.questionType;
  const choiceShown = kind !== 'MCQ' || (optionsReady(q.options) && showCorrect);

  const toggleCorrect = () => {
    const problem = kind === 'MCQ' ? optionsProblem(q.options) : null;
    if (problem) notify('error', problem);
    else setShowCorrect((v) => !v);
  };
  const chooseSection = (id: string) => {
    const next = sections.find((s) => s.id === id);
    set({ section: id, questionType: next?.type && next.type !== 'ANY' ? next.type : 'MCQ' });
  };
  const typeOption = (i: number, html: string) => {
    const typed = typedOption(html);
    if (typed.tooLong) notify('error', OPTION_TOO_LONG);
    setQ((cur) => {
      const before = cur.options[i];
      // The answer is the text of the ticked option, so it follows that option's edits.
      const answer = before !== '' && cur.answer === before ? typed.text : cur.answer;
      return {
        ...cur,
        answer,
        options: cur.options.map((o, j) => (j === i ? typed.text : o)),
      };
    });
  };
  const accept = (s: Suggestion) => set(suggestedFields(s));
  const save = () => {
    const check = validateQuestion(q);
    if (!check.valid) {
      notify('error', check.errors[0]);
      return;
    }
    onSave({
      ...q,
      points: Number(q.points),
      options: kind === 'TRUE_FALSE' ? ['True', 'False'] : kind === 'MCQ' ? q.options : [],
    });
  };

  return (
    <InputContainer showInput>
      <form
        className={styles.form}
        aria-label={`Question ${number}`}
        onSubmit={(e) => e.preventDefault()}
      >
        <FormHead
          title={`Question ${number}`}
          deleteLabel="Delete"
          onDelete={onDelete}
          onClose={onClose}
        >
          {kind === 'MCQ' || kind === 'TRUE_FALSE' ? (
            <KitButton kind="ghost" onClick={toggleCorrect}>
              {choiceShown ? 'Hide Correct Option' : 'Show Correct Option'}
            </KitButton>
          ) : null}
          <KitButton kind="ghost" onClick={() => setImageOpen((v) => !v)}>
            Add image
          </KitButton>
        </FormHead>
        <div className={styles.grid}>
          <KitField label="Section">
            <KitSelect
              value={q.section}
              options={sections.map((s, i): [string, string] => [
                s.id,
                titleCase(sectionTitle(s, i)),
              ])}
              onChange={(e) => chooseSection(e.target.value)}
            />
          </KitField>
          <KitField label="Question type">
            {section?.type === 'ANY' ? (
              <KitSelect
                value={kind}
                options={QUESTION_KINDS.map((k): [string, string] => [
                  k,
                  titleCase(k.replace('_', ' ')),
                ])}
                onChange={(e) => set({ questionType: e.target.value })}
              />
            ) : (
              <span className={styles.fixed}>{titleCase(kind.replace('_', ' '))}</span>
            )}
          </KitField>
          <KitField label="Topic">
            <KitInput
              value={q.topic ?? ''}
              placeholder="Topic"
              onChange={(e) => set({ topic: e.target.value })}
            />
          </KitField>
          <KitField label="Difficulty">
            <KitSelect
              value={q.difficulty}
              options={DIFFICULTIES.map((d): [string, string] => [d, titleCase(d)])}
              onChange={(e) => set({ difficulty: e.target.value })}
            />
          </KitField>
          <KitField label="Points">
            <KitInput
              type="number"
              min={0}
              placeholder="Points"
              value={String(q.points)}
              readOnly={kind === 'ESSAY'}
              onChange={(e) => kind !== 'ESSAY' && set({ points: e.target.value })}
            />
          </KitField>
          <label className={styles.check}>
            <input
              type="checkbox"
              checked={q.compulsory !== false}
              onChange={(e) => set({ compulsory: e.target.checked })}
            />
            Compulsory
          </label>
        </div>
        <div className={styles.block}>
          <span className={styles.label}>Question</span>
          <RichTextEditor
            state={q.question}
            max={3000}
            placeholder="Enter the question here..."
            onChange={(html) => set({ question: html })}
          />
          {q.question ? (
            <AiSuggestion question={q} modes={AI_MODES_FOR(kind)} onAccept={accept} />
          ) : null}
        </div>
        {imageOpen ? (
          <QuestionImageField
            id="question-image"
            image={q.image ?? ''}
            label="Question image"
            onChange={(image) => set({ image })}
          />
        ) : null}
        {kind === 'MCQ' ? (
          <fieldset className={styles.block}>
            <legend className={styles.label}>
              Options{choiceShown ? ' (tick the correct one)' : ''}
            </legend>
            {q.options.slice(0, Math.max(4, q.options.length)).map((option, i) => (
              <div key={i} className={styles.option}>
                {choiceShown ? (
                  <input
                    type="radio"
                    name="correct-option"
                    aria-label={`Option ${i + 1} is correct`}
                    checked={option !== '' && q.answer === option}
                    onChange={() => set({ answer: option })}
                  />
                ) : null}
                <div className={styles.optionText}>
                  <span className={styles.optionLabel}>{`Option ${i + 1}`}</span>
                  <RichTextEditor
                    state={option}
                    placeholder={`Option ${i + 1}`}
                    onChange={(html) => typeOption(i, html)}
                  />
                </div>
              </div>
            ))}
          </fieldset>
        ) : null}
        {kind === 'TRUE_FALSE' ? (
          <fieldset className={styles.block}>
            <legend className={styles.label}>Correct answer</legend>
            {['True', 'False'].map((v) => (
              <label key={v} className={styles.check}>
                <input
                  type="radio"
                  name="true-false"
                  checked={q.answer === v}
                  onChange={() => set({ answer: v })}
                />
                {v}
              </label>
            ))}
          </fieldset>
        ) : null}
        {kind === 'SHORT_ANSWER' ? (
          <div className={styles.block}>
            <span className={styles.label}>
              Answer
              {rubricHasCriteria(q.rubric) ? ' (optional: the rubric is used to mark it)' : ''}
            </span>
            <RichTextEditor
              state={q.answer}
              max={1000}
              placeholder="The expected answer"
              onChange={(html) => set({ answer: html })}
            />
          </div>
        ) : null}
        {kind === 'ESSAY' || kind === 'SHORT_ANSWER' ? (
          <div className={styles.rubricRow}>
            <span>
              {kind === 'ESSAY'
                ? 'An essay question needs a grading rubric.'
                : 'Optional: a grading rubric marks answers that are worded differently.'}
            </span>
            <KitButton kind="ghost" onClick={() => setRubricOpen(true)}>
              {rubricHasCriteria(q.rubric) ? 'Edit Rubric' : 'Add Rubric'}
            </KitButton>
          </div>
        ) : null}
        {kind !== 'ESSAY' ? (
          <KitField label="Explanation (optional)">
            <KitTextArea
              value={q.explanation ?? ''}
              placeholder="Answer Explanation (Optional)."
              onChange={(e) => set({ explanation: e.target.value })}
            />
          </KitField>
        ) : null}
        <div className={styles.formButtons}>
          <KitButton kind="ghost" onClick={onClose}>
            Cancel
          </KitButton>
          <KitButton onClick={save}>Add Question</KitButton>
        </div>
      </form>
      {rubricOpen ? (
        <RubricForm
          question={q}
          onClose={() => setRubricOpen(false)}
          onSave={(rubric, answer, points) => {
            set({ rubric, answer, points });
            setRubricOpen(false);
          }}
        />
      ) : null}
    </InputContainer>
  );
}
