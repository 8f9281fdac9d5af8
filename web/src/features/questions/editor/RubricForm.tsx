import { useState } from 'react';
import { KitField, KitInput, KitModal } from '@/ui/kit';
import { useAppDispatch } from '@/ui/store/hooks';
import { RenderHTML, RichTextEditor } from '@/ui/richtext';
import {
  RUBRIC_LEVELS,
  type Question,
  type Rubric,
} from '@tvh/common/questionSets/questionSetTypes';
import { checkRubric, normaliseRubric } from '@tvh/common/questionSets/questionRules';
import { enumLabel } from '@tvh/common/naming/textCase';
import { showAlert } from './editorAlert';
import styles from './editor.module.css';

/** The grading rubric of an essay or short answer, with the model answer. */
export function RubricForm({
  question,
  onClose,
  onSave,
}: {
  question: Question;
  onClose: () => void;
  onSave: (rubric: Rubric, answer: string, points: number) => void;
}) {
  const dispatch = useAppDispatch();
  const [rubric, setRubric] = useState<Rubric>(() => normaliseRubric(question.rubric));
  const [answer, setAnswer] = useState(question.answer ?? '');
  const save = () => {
    const check = checkRubric(rubric, answer);
    if (!check.ok) {
      showAlert(dispatch, check);
      return;
    }
    onSave(check.rubric, check.answer, check.points);
  };
  return (
    <KitModal title="Grading Rubric" onClose={onClose} onSave={save} saveLabel="Add rubric">
      <p className={styles.help}>
        To create a grading rubric, begin by identifying the evaluation criteria—these are the key
        components students will be assessed on. For each performance level (e.g., Excellent, Good,
        Fair, Poor), provide descriptive examples that illustrate what achievement at that level
        looks like. Finally, assign scoring points to each level to quantify performance.
      </p>
      <div className={styles.readOnly}>
        <span className={styles.label}>Question</span>
        <RenderHTML text={question.question} />
      </div>
      <div className={styles.block}>
        <span className={styles.label}>Model answer (optional)</span>
        <RichTextEditor state={answer} onChange={setAnswer} />
      </div>
      <h3 className={styles.subheading}>Grading Criteria</h3>
      {RUBRIC_LEVELS.map((level) => (
        <div key={level} className={styles.level}>
          <KitField label={enumLabel(level)}>
            <KitInput
              type="number"
              min={0}
              placeholder="Points"
              value={String(rubric[level].points)}
              onChange={(e) =>
                setRubric((r) => ({ ...r, [level]: { ...r[level], points: e.target.value } }))
              }
            />
          </KitField>
          <RichTextEditor
            state={rubric[level].criteria}
            onChange={(html) =>
              setRubric((r) => ({ ...r, [level]: { ...r[level], criteria: html } }))
            }
          />
        </div>
      ))}
    </KitModal>
  );
}
