// One section of a set: its heading, instructions, passage and questions. The editor adds its
// menu and question actions; read only (the grade page) shows the content alone.
import type { ReactNode } from 'react';
import { titleCase } from '@tvh/common/naming/textCase';
import { RenderHTML } from '../richtext';
import { QuestionList } from './QuestionList';
import type { Question, Section } from '@tvh/common/questionSets/questionSetTypes';
import styles from './SectionView.module.css';

const TIP =
  'Use this section to create meaningful questions that reflect the learning objectives.  Consider varying difficulty levels and providing clear instructions if needed.';

export function SectionView({
  section,
  index,
  readOnly = false,
  menu,
  note,
  onEditQuestion,
  onDeleteQuestion,
  aiRow,
}: {
  section: Section;
  index: number;
  readOnly?: boolean;
  menu?: ReactNode;
  /** A note under the heading, such as an elective count that does not fit. */
  note?: string | null;
  onEditQuestion?: (q: Question) => void;
  onDeleteQuestion?: (q: Question) => void;
  aiRow?: (q: Question) => ReactNode;
}) {
  const name = section.name?.trim() ? section.name : `Section ${index + 1}`;
  return (
    <section className={styles.section} aria-label={name}>
      <div className={styles.heading}>
        <h2 className={styles.title}>
          {name}{' '}
          <span className={styles.type}>({titleCase(String(section.type).replace('_', ' '))})</span>
        </h2>
        {readOnly ? null : (
          <>
            <span className={styles.tip} title={TIP} aria-label={TIP}>
              ?
            </span>
            <div className={styles.menu}>{menu}</div>
          </>
        )}
      </div>
      {note ? <p className={styles.note}>{note}</p> : null}
      {section.instructions ? (
        <div className={styles.instructions}>
          <span className={styles.label}>Instructions: </span>
          <RenderHTML text={section.instructions} />
        </div>
      ) : null}
      {section.passageImage ? (
        <img className={styles.passageImage} src={section.passageImage} alt="Section passage" />
      ) : section.passage ? (
        <RenderHTML className={styles.passage} text={section.passage} />
      ) : null}
      <QuestionList
        questions={section.questions ?? []}
        sectionName={name}
        readOnly={readOnly}
        onEdit={onEditQuestion}
        onDelete={onDeleteQuestion}
        aiRow={aiRow}
      />
    </section>
  );
}
