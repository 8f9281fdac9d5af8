// The frame both aid editors share: title, the writing assistant's button and line, and the
// delete, cancel and save buttons.
import type { ReactNode } from 'react';
import { KitButton } from '@/ui/kit';
import styles from './LessonNotes.module.css';

export function AidEditorFrame({
  title,
  children,
  generating,
  generateLine,
  onGenerate,
  stored,
  saving,
  deleting,
  onDelete,
  onClose,
  onSave,
}: {
  title: string;
  children: ReactNode;
  generating: boolean;
  generateLine: string | null;
  onGenerate: () => void;
  stored: boolean;
  saving: boolean;
  deleting: boolean;
  onDelete: () => void;
  onClose: () => void;
  onSave: () => void;
}) {
  return (
    <section className={styles.editor} aria-label={title}>
      <div className={styles.contentHead}>
        <h2 className={styles.editorTitle}>{title}</h2>
        <KitButton kind="ghost" busy={generating} onClick={onGenerate} busyLabel="Generating…">
          {'✦ Generate with AI'}
        </KitButton>
      </div>
      {generateLine ? <p className={styles.error}>{generateLine}</p> : null}
      {children}
      <div className={styles.buttons}>
        {stored ? (
          <KitButton kind="danger" busy={deleting || saving} onClick={onDelete}>
            Delete
          </KitButton>
        ) : null}
        <KitButton kind="ghost" disabled={saving} onClick={onClose}>
          Cancel
        </KitButton>
        <KitButton busy={saving || deleting} onClick={onSave}>
          {saving ? 'Saving…' : 'Save'}
        </KitButton>
      </div>
    </section>
  );
}
