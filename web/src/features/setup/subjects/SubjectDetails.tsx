import { useState } from 'react';
import { KitButton } from '@/ui/kit/KitButton';
import { KitInput, KitSelect } from '@/ui/kit/KitControls';
import { KitField } from '@/ui/kit/KitField';
import { enumLabel } from '@tvh/common/naming/textCase';
import { SUBJECT_TYPES, type SubjectRow } from './subjectModel';
import styles from './SubjectPage.module.css';

export interface SubjectEdit {
  name: string;
  category: string;
  type: string;
}

const CATEGORY_OPTIONS = [
  ['CORE', 'Core'],
  ['ELECTIVE', 'Elective'],
  ['EXTRACURRICULAR', 'Extracurricular'],
  ['ALL', 'Not set'],
] as const;

const ELECTIVE_NOTE =
  'Electives can share a timetable period with other electives (taught at the same time in different rooms).';

export function SubjectDetails({
  subject,
  onSave,
}: {
  subject: SubjectRow;
  onSave(edit: SubjectEdit): Promise<boolean>;
}) {
  const [edit, setEdit] = useState<SubjectEdit | null>(null);
  const [saving, setSaving] = useState(false);
  const category = edit?.category ?? subject.category ?? 'ALL';

  const save = async () => {
    if (!edit || !edit.name.trim()) return;
    setSaving(true);
    const ok = await onSave(edit);
    setSaving(false);
    if (ok) setEdit(null);
  };

  return (
    <section className={styles.panel} aria-label="Subject details">
      <header className={styles.panelHead}>
        <h2 className={styles.panelTitle}>Subject details</h2>
        {!edit ? (
          <KitButton
            kind="ghost"
            onClick={() =>
              setEdit({
                name: String(subject.name ?? ''),
                category: subject.category || 'ALL',
                type: subject.type || 'GENERAL',
              })
            }
          >
            Edit
          </KitButton>
        ) : null}
      </header>
      {edit ? (
        <div className={styles.form}>
          <div className={styles.fields}>
            <KitField label="Name">
              <KitInput
                value={edit.name}
                onChange={(e) => setEdit({ ...edit, name: e.target.value })}
              />
            </KitField>
            <KitField label="Category">
              <KitSelect
                value={edit.category}
                onChange={(e) => setEdit({ ...edit, category: e.target.value })}
                options={CATEGORY_OPTIONS}
              />
            </KitField>
            <KitField label="Department">
              <KitSelect
                value={edit.type}
                onChange={(e) => setEdit({ ...edit, type: e.target.value })}
                options={SUBJECT_TYPES}
              />
            </KitField>
          </div>
          <div className={styles.buttons}>
            <KitButton kind="ghost" onClick={() => setEdit(null)} disabled={saving}>
              Cancel
            </KitButton>
            <KitButton
              onClick={() => void save()}
              busy={saving}
              disabled={!edit.name.trim()}
              busyLabel="Saving…"
            >
              Save
            </KitButton>
          </div>
        </div>
      ) : (
        <dl className={styles.details}>
          <div>
            <dt>Name</dt>
            <dd className={styles.capitalised}>{subject.name}</dd>
          </div>
          <div>
            <dt>Category</dt>
            <dd>
              {subject.category && subject.category !== 'ALL'
                ? enumLabel(subject.category)
                : 'Not set'}
            </dd>
          </div>
          <div>
            <dt>Department</dt>
            <dd>{enumLabel(subject.type || 'GENERAL')}</dd>
          </div>
        </dl>
      )}
      {category === 'ELECTIVE' ? <p className={styles.note}>{ELECTIVE_NOTE}</p> : null}
    </section>
  );
}
