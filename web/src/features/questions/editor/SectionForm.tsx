import { useState } from 'react';
import { InputContainer } from '@/ui/channel';
import { KitButton, KitField, KitInput, KitSelect } from '@/ui/kit';
import { titleCase } from '@tvh/common/naming/textCase';
import { RichTextEditor } from '@/ui/richtext';
import { SECTION_TYPES, type Section } from '@tvh/common/questionSets/questionSetTypes';
import {
  clampElectiveCount,
  electiveCountText,
  electivesIn,
} from '@tvh/common/questionSets/questionSetTotals';
import { FormHead } from './FormHead';
import { QuestionImageField } from './QuestionImageField';
import { sectionTitle } from './sectionRules';
import styles from './editor.module.css';

const INSTRUCTIONS_TIP =
  "Use this field to create a general instruction that applies to all questions in this section. This instruction will appear at the top of the section and guide students as they answer each question. For  example: 'Answer all questions in this section. Choose the most appropriate option for each.'";

export function SectionForm({
  section,
  index,
  onClose,
  onSave,
  onDelete,
}: {
  section: Section;
  index: number;
  onClose: () => void;
  onSave: (s: Section) => void;
  onDelete?: () => void;
}) {
  const [s, setS] = useState<Section>(section);
  const [passageMode, setPassageMode] = useState<'text' | 'image'>(
    section.passageImage ? 'image' : 'text',
  );
  const electives = electivesIn(section);
  return (
    <InputContainer showInput>
      <form className={styles.form} aria-label="Section" onSubmit={(e) => e.preventDefault()}>
        <FormHead
          title={sectionTitle(s, index)}
          deleteLabel="Delete Section"
          onDelete={onDelete}
          onClose={onClose}
        />
        <div className={styles.grid}>
          <KitField label="Section Name">
            <KitInput
              value={s.name}
              placeholder="Untitled Section"
              onChange={(e) => setS({ ...s, name: e.target.value })}
            />
          </KitField>
          <KitField label="Question type">
            <KitSelect
              value={s.type}
              options={SECTION_TYPES.map((t): [string, string] => [
                t,
                titleCase(t.replace('_', ' ')),
              ])}
              onChange={(e) => setS({ ...s, type: e.target.value })}
            />
          </KitField>
          <KitField label="Elective questions to answer" hint={electiveCountText(electives)}>
            <KitInput
              type="number"
              min={0}
              max={electives}
              value={String(s.electiveAnswerCount ?? 0)}
              onChange={(e) =>
                setS({ ...s, electiveAnswerCount: clampElectiveCount(e.target.value, electives) })
              }
            />
          </KitField>
        </div>
        <div className={styles.block}>
          <span className={styles.label}>
            Instructions <span className={styles.optional}>(Optional)</span>
          </span>
          <p className={styles.help}>{INSTRUCTIONS_TIP}</p>
          <RichTextEditor
            state={s.instructions}
            onChange={(html) => setS({ ...s, instructions: html })}
          />
        </div>
        <div className={styles.block}>
          <span className={styles.label}>
            Passage <span className={styles.optional}>(Optional)</span>
          </span>
          <div className={styles.switch} role="group" aria-label="Passage">
            {(['text', 'image'] as const).map((mode) => (
              <button
                key={mode}
                type="button"
                aria-pressed={passageMode === mode}
                className={passageMode === mode ? styles.switchOn : styles.switchOff}
                onClick={() => setPassageMode(mode)}
              >
                {mode === 'text' ? 'Text' : 'Image'}
              </button>
            ))}
          </div>
          {passageMode === 'text' ? (
            <RichTextEditor
              state={s.passage ?? ''}
              onChange={(html) => setS({ ...s, passage: html })}
            />
          ) : (
            <QuestionImageField
              id="passage-image"
              image={s.passageImage ?? ''}
              label="Passage image"
              placeholder={s.passageImage ? 'Change passage image' : 'Upload passage image'}
              onChange={(passageImage) => setS({ ...s, passageImage })}
            />
          )}
        </div>
        <div className={styles.formButtons}>
          <KitButton kind="ghost" onClick={onClose}>
            Cancel
          </KitButton>
          <KitButton
            onClick={() =>
              onSave({
                ...s,
                questions: section.questions,
                passage: passageMode === 'text' ? (s.passage ?? '') : '',
                passageImage: passageMode === 'image' ? (s.passageImage ?? '') : '',
              })
            }
          >
            Add Section
          </KitButton>
        </div>
      </form>
    </InputContainer>
  );
}
