// The form of one piece of learning content, new or edited.
import { useState } from 'react';
import { KitField, KitInput, KitModal, KitSelect, KitTextArea } from '@/ui/kit';
import { Upload } from '@/ui/images/Upload';
import { RichTextEditor } from '@/ui/richtext/RichTextEditor';
import {
  CONTENT_TYPES,
  READING_LEVELS,
  formGradeRange,
  gradeName,
  gradeRangeProblem,
  saveBlock,
  subjectOptions,
  type ContentForm,
  type ContentType,
  type LearningSubject,
} from '../learning/contentModel';
import { ModuleItemsField } from './ModuleItemsField';
import styles from './LearningContent.module.css';

const GRADES = Array.from({ length: 13 }, (_, g) => [String(g), gradeName(g)] as const);

export function LearningContentForm({
  initial,
  editingId,
  warnPublished,
  subjects,
  saving,
  onSave,
  onClose,
}: {
  initial: ContentForm;
  editingId: string | null;
  /** A teacher editing published content: saving takes it down. */
  warnPublished: boolean;
  subjects: LearningSubject[];
  saving: boolean;
  onSave: (form: ContentForm) => void;
  onClose: () => void;
}) {
  const [form, setForm] = useState(initial);
  const set =
    <K extends keyof ContentForm>(key: K) =>
    (value: ContentForm[K]) =>
      setForm((f) => ({ ...f, [key]: value }));
  const onText = (key: keyof ContentForm) => (e: { target: { value: string } }) =>
    set(key)(e.target.value as never);
  const problem = gradeRangeProblem(form);
  const block = saveBlock(form);
  const isModule = form.type === 'MODULE';

  let body;
  if (form.type === 'BOOK')
    body = (
      <KitField label="Full text (used as the book's content — no separate upload needed)">
        <KitTextArea rows={10} value={form.body} onChange={onText('body')} />
      </KitField>
    );
  else if (isModule)
    body = (
      <div className={styles.stack}>
        <span className={styles.label}>What students will learn</span>
        <p className={styles.muted}>
          A module is a set of books, videos, pictures and facts that students work through in
          order.
        </p>
        <RichTextEditor
          state={form.body}
          placeholder="Introduce the module"
          onChange={(html) => set('body')(html)}
        />
      </div>
    );
  else
    body = (
      <KitField label="Body / description">
        <KitTextArea rows={5} value={form.body} onChange={onText('body')} />
      </KitField>
    );

  return (
    <KitModal
      title={editingId ? 'Edit Content' : 'New Learning Content'}
      onClose={onClose}
      onSave={() => onSave(form)}
      saving={saving}
      saveLabel={editingId ? 'Save Changes' : 'Save as draft'}
      canSave={!block.blocked}
      saveTitle={block.title}
    >
      <div className={styles.form}>
        <p className={styles.muted}>
          Once published, students in every school can see it. The grade range and subject decide
          who sees it first.
        </p>
        {warnPublished ? (
          <p className={styles.notice}>
            This is published. Saving changes takes it down until the admin approves it again.
          </p>
        ) : null}
        <div className={styles.grid}>
          <KitField label="Type *">
            <KitSelect
              value={form.type}
              options={CONTENT_TYPES}
              onChange={(e) => set('type')(e.target.value as ContentType)}
            />
          </KitField>
          <KitField label="Reading Level">
            <KitSelect
              value={form.readingLevel}
              placeholder="— none —"
              options={READING_LEVELS.map((l) => [l, l] as const)}
              onChange={onText('readingLevel')}
            />
          </KitField>
          <KitField label="Title *">
            <KitInput
              value={form.title}
              placeholder="e.g. Octopuses Have Three Hearts"
              onChange={onText('title')}
            />
          </KitField>
          <KitField label="Author">
            <KitInput value={form.author} onChange={onText('author')} />
          </KitField>
          <KitField label="Subject">
            <KitSelect
              value={form.category}
              placeholder="— pick a subject —"
              options={subjectOptions(subjects, initial.category)}
              onChange={onText('category')}
            />
          </KitField>
          <span />
          <KitField label="From grade">
            <KitSelect
              value={form.gradeFrom}
              placeholder="Any"
              options={GRADES}
              onChange={onText('gradeFrom')}
            />
          </KitField>
          <KitField label="To grade">
            <KitSelect
              value={form.gradeTo}
              placeholder="Any"
              options={GRADES}
              onChange={onText('gradeTo')}
            />
          </KitField>
        </div>
        {problem ? (
          <p className={styles.alert} role="alert">
            {problem}
          </p>
        ) : (
          <p className={styles.muted}>
            {formGradeRange(form)}. Grades are the same in every education system: Grade 1 is a
            child's first year of primary school.
          </p>
        )}
        {body}
        {isModule ? (
          <ModuleItemsField
            form={form}
            selfId={editingId}
            onItems={(items) => set('moduleItems')(items)}
          />
        ) : null}
        {form.type === 'VIDEO' ? (
          <KitField label="Video URL">
            <KitInput
              value={form.mediaUrl}
              placeholder="Link to a hosted video (e.g. YouTube)"
              onChange={onText('mediaUrl')}
            />
          </KitField>
        ) : (
          <Upload
            id="learning-content-media"
            heading={form.type === 'BOOK' || isModule ? 'Cover Image' : 'Media'}
            image={form.mediaUrl || null}
            folder="learning_content"
            allowUrl
            isOnline
            addHandler={(ref) => set('mediaUrl')(ref)}
            cancelHandler={() => set('mediaUrl')('')}
          />
        )}
        <div className={styles.grid}>
          <KitField label="Duration">
            <KitInput
              value={form.duration}
              placeholder="e.g. 45 min"
              onChange={onText('duration')}
            />
          </KitField>
          {form.type === 'BOOK' ? (
            <KitField label="Pages">
              <KitInput type="number" min={0} value={form.pages} onChange={onText('pages')} />
            </KitField>
          ) : null}
          <KitField label="Tags (comma-separated)">
            <KitInput
              value={form.tags}
              placeholder="e.g. marine biology, ocean"
              onChange={onText('tags')}
            />
          </KitField>
        </div>
      </div>
    </KitModal>
  );
}
