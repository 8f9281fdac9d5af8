// The form that creates or edits an assignment: its fields, resources and question builder.
import { useRef, useState } from 'react';
import { KitField, KitInput, KitModal, KitSelect, KitTextArea } from '@/ui/kit';
import { refuseUnreadDate } from '@/ui/kit/unreadDateField';
import { ASSIGNMENT_TYPE_OPTIONS } from '../model/assignmentLabels';
import { emptyForm, withResource, type AssignmentFormValues } from '../model/assignmentForm';
import type { AssignmentChoices } from '../hooks/useAssignmentChoices';
import { ResourceLink } from './ResourceLink';
import { QuestionBuilder } from './QuestionBuilder';
import { TotalPointsField } from './TotalPointsField';
import styles from './AssignmentForm.module.css';

export interface AssignmentFormProps {
  initial?: AssignmentFormValues;
  choices: AssignmentChoices;
  onSave: (values: AssignmentFormValues) => Promise<unknown>;
  onClose: () => void;
}

const WEEKS = Array.from({ length: 20 }, (_, i) => [String(i + 1), `Week ${i + 1}`] as const);

export function AssignmentForm({ initial, choices, onSave, onClose }: AssignmentFormProps) {
  const [v, setV] = useState<AssignmentFormValues>(initial ?? emptyForm());
  const [saving, setSaving] = useState(false);
  const [resourceName, setResourceName] = useState('');
  const [resourceUrl, setResourceUrl] = useState('');
  const fields = useRef<HTMLDivElement>(null);
  const set = (patch: Partial<AssignmentFormValues>) => setV((old) => ({ ...old, ...patch }));
  const untouched = !v.title && !v.description && !v.subject && !v.class;
  const addResource = () => {
    set({ resources: withResource(v.resources, resourceName, resourceUrl) });
    if (resourceUrl.trim()) {
      setResourceName('');
      setResourceUrl('');
    }
  };
  const save = async () => {
    // A due date typed as no date would otherwise save as none at all.
    if (refuseUnreadDate(fields.current)) return;
    setSaving(true);
    try {
      await onSave(v);
    } finally {
      setSaving(false);
    }
  };
  const sections = choices.sectionsFor(v.subject, v.class);

  return (
    <KitModal
      title={initial ? 'Edit Assignment' : 'New Assignment'}
      onClose={onClose}
      onSave={save}
      saving={saving}
      saveLabel={initial ? 'Save Changes' : 'Create Assignment'}
      canSave={v.title.trim() !== ''}
      closeOnOutsideClick={untouched}
    >
      <div className={styles.form} ref={fields}>
        <KitField label="Title *">
          <KitInput
            value={v.title}
            placeholder="e.g. Chapter 5 Homework"
            onChange={(e) => set({ title: e.target.value })}
          />
        </KitField>
        <div className={styles.row}>
          <KitField label="Type">
            <KitSelect
              value={v.assignmentType}
              options={ASSIGNMENT_TYPE_OPTIONS}
              onChange={(e) => set({ assignmentType: e.target.value })}
            />
          </KitField>
          <KitField label="Save as">
            <KitSelect
              value={v.status}
              options={[
                ['DRAFT', 'Draft'],
                ['PUBLISHED', 'Published'],
              ]}
              onChange={(e) => set({ status: e.target.value })}
            />
          </KitField>
        </div>
        <div className={styles.row}>
          <KitField label="Subject">
            <select
              className={styles.select}
              value={v.subject}
              onChange={(e) => set({ subject: e.target.value, class: '' })}
            >
              <option value="" disabled>
                — None —
              </option>
              {choices.subjects.map((s) => (
                <option key={s.id} value={s.id}>
                  {s.name}
                </option>
              ))}
            </select>
          </KitField>
          <KitField label="Class">
            <select
              className={styles.select}
              value={v.class}
              onChange={(e) => set({ class: e.target.value })}
            >
              <option value="">— None —</option>
              {sections.map((s) => (
                <option key={s.id} value={s.id}>
                  {s.label}
                </option>
              ))}
            </select>
          </KitField>
          <KitField label="Term">
            <select
              className={styles.select}
              value={v.term}
              onChange={(e) => set({ term: e.target.value })}
            >
              <option value="">— None —</option>
              {choices.terms.map((t) => (
                <option key={t.id} value={t.id} disabled={t.past}>
                  {t.name}
                </option>
              ))}
            </select>
          </KitField>
        </div>
        <div className={styles.row}>
          <KitField label="Due date">
            <KitInput
              type="datetime-local"
              value={v.dueDate}
              onChange={(e) => set({ dueDate: e.target.value })}
            />
          </KitField>
          <KitField label="Opens on (optional)">
            <KitInput
              type="datetime-local"
              value={v.opensAt}
              title="Students see the assignment from this time. Leave empty to show it as soon as it is published."
              onChange={(e) => set({ opensAt: e.target.value })}
            />
          </KitField>
          <KitField label="Week (optional)">
            <KitSelect
              value={v.weekNumber}
              options={[['', '— No week —'], ...WEEKS]}
              onChange={(e) => set({ weekNumber: e.target.value })}
            />
          </KitField>
          <TotalPointsField
            value={v.totalPoints}
            questionCount={v.questions.length}
            onChange={(value) => set({ totalPoints: value })}
          />
        </div>
        <QuestionBuilder questions={v.questions} onChange={(questions) => set({ questions })} />
        <KitField label="Instructions (one per line)">
          <KitTextArea
            value={v.instructions}
            placeholder="Read pages 45–60 and answer the following…"
            onChange={(e) => set({ instructions: e.target.value })}
          />
        </KitField>
        <KitField label="Short Description (optional)">
          <KitInput
            value={v.description}
            placeholder="Brief one-line summary shown in lists"
            onChange={(e) => set({ description: e.target.value })}
          />
        </KitField>
        <div className={styles.row}>
          <label>
            <input
              type="checkbox"
              checked={v.allowResponses}
              onChange={(e) => set({ allowResponses: e.target.checked })}
            />{' '}
            Accept submissions
          </label>
          <label>
            <input
              type="checkbox"
              checked={v.allowLateSubmissions}
              onChange={(e) => set({ allowLateSubmissions: e.target.checked })}
            />{' '}
            Allow late submissions
          </label>
        </div>
        <fieldset className={styles.resources}>
          <legend>Resources / Attachments</legend>
          <ul>
            {v.resources.map((r, i) => (
              <li key={`${r.url}-${i}`}>
                <ResourceLink resource={r} />
                <button
                  type="button"
                  aria-label={`Remove ${r.name}`}
                  onClick={() => set({ resources: v.resources.filter((_, j) => j !== i) })}
                >
                  ✕
                </button>
              </li>
            ))}
          </ul>
          <div className={styles.row}>
            <KitInput
              aria-label="Resource name (optional)"
              placeholder="Resource name (optional)"
              value={resourceName}
              onChange={(e) => setResourceName(e.target.value)}
            />
            <KitInput
              aria-label="URL *"
              placeholder="URL *"
              value={resourceUrl}
              onChange={(e) => setResourceUrl(e.target.value)}
              onKeyDown={(e) => {
                if (e.key === 'Enter') {
                  e.preventDefault();
                  addResource();
                }
              }}
            />
            <button type="button" onClick={addResource}>
              + Add
            </button>
          </div>
        </fieldset>
      </div>
    </KitModal>
  );
}
