// One student's behavioural note: read, or edited in a box that closes on "Save" or on leaving
// it; the note is kept trimmed.
import { useState } from 'react';
import { KitButton, KitTextArea } from '@/ui/kit';
import styles from './PersonalDevelopment.module.css';

export function BehaviouralNoteEditor({
  note,
  onChange,
}: {
  note: string;
  onChange: (note: string) => void;
}) {
  const [editing, setEditing] = useState(false);
  const [draft, setDraft] = useState(note);
  const close = () => {
    setEditing(false);
    if (draft.trim() !== note) onChange(draft.trim());
  };
  return (
    <section className={styles.editor} aria-label="Behavioural note">
      <h4 className={styles.subhead}>Behavioural note</h4>
      {editing ? (
        <>
          <KitTextArea
            aria-label="Behavioural note text"
            value={draft}
            autoFocus
            onChange={(e) => setDraft(e.target.value)}
            onBlur={close}
          />
          <div>
            <KitButton onMouseDown={(e) => e.preventDefault()} onClick={close}>
              Save
            </KitButton>
          </div>
        </>
      ) : (
        <div className={styles.noteRow}>
          <p className={styles.note}>{note || '—'}</p>
          <KitButton
            kind="ghost"
            onClick={() => {
              setDraft(note);
              setEditing(true);
            }}
          >
            Edit
          </KitButton>
        </div>
      )}
    </section>
  );
}
