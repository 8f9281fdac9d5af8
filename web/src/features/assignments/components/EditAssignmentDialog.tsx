// The assignment page's "Edit Assignment" dialog; the page sends the update.
import { useState } from 'react';
import { KitField, KitInput, KitModal, KitTextArea } from '@/ui/kit';
import { editInput, editValuesOf, type EditValues } from '../model/editAssignment';
import { QuestionBuilder } from './QuestionBuilder';
import { TotalPointsField } from './TotalPointsField';
import styles from './AssignmentDialogs.module.css';

/* eslint-disable @typescript-eslint/no-explicit-any -- store rows are loose JSON */
type Loose = Record<string, any>;

export function EditAssignmentDialog({
  assignment,
  onSave,
  onClose,
}: {
  assignment: Loose;
  /** Sends the update; throws with the server's message when it is refused. */
  onSave: (input: Loose) => Promise<void>;
  onClose: () => void;
}) {
  const [before] = useState(() => editValuesOf(assignment));
  const [v, setV] = useState<EditValues>(before);
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const set = (patch: Partial<EditValues>) => setV((old) => ({ ...old, ...patch }));

  const save = async () => {
    setSaving(true);
    setError(null);
    try {
      await onSave(editInput(String(assignment.id), v, before));
    } catch (err) {
      setError(err instanceof Error && err.message ? err.message : 'Failed to update');
    } finally {
      setSaving(false);
    }
  };

  return (
    <KitModal
      title="Edit Assignment"
      onClose={onClose}
      onSave={() => void save()}
      saving={saving}
      saveLabel="Save changes"
      canSave={v.title.trim() !== ''}
      closeOnOutsideClick
    >
      {error ? (
        <p role="alert" className={styles.late}>
          {error}
        </p>
      ) : null}
      <KitField label="Title *">
        <KitInput
          placeholder="Assignment title"
          value={v.title}
          onChange={(e) => set({ title: e.target.value })}
        />
      </KitField>
      <KitField label="Description">
        <KitInput
          placeholder="Optional description"
          value={v.description}
          onChange={(e) => set({ description: e.target.value })}
        />
      </KitField>
      <KitField label="Instructions (one per line)">
        <KitTextArea
          placeholder={'Step 1\nStep 2\nStep 3'}
          value={v.instructions}
          onChange={(e) => set({ instructions: e.target.value })}
        />
      </KitField>
      <KitField label="Due Date">
        <KitInput
          type="datetime-local"
          value={v.dueDate}
          onChange={(e) => set({ dueDate: e.target.value })}
        />
      </KitField>
      <TotalPointsField
        value={v.totalPoints}
        questionCount={v.questions.length}
        onChange={(value) => set({ totalPoints: value })}
      />
      <QuestionBuilder questions={v.questions} onChange={(questions) => set({ questions })} />
      <label>
        <input
          type="checkbox"
          checked={v.allowLateSubmissions}
          onChange={(e) => set({ allowLateSubmissions: e.target.checked })}
        />{' '}
        Allow late submissions
      </label>{' '}
      <label>
        <input
          type="checkbox"
          checked={v.allowResponses}
          onChange={(e) => set({ allowResponses: e.target.checked })}
        />{' '}
        Accept responses
      </label>
    </KitModal>
  );
}
