// The editor of one lesson note: the administrator's open flag, the attached file, what the
// scheme of work still needs for the week, the content with dictation, and its buttons.
import { useState } from 'react';
import { KitButton, KitField, KitInput, KitTextArea } from '@/ui/kit';
import { RichTextEditor } from '@/ui/richtext';
import { firstOpenFlag, weekLabel, withTranscript, type LessonNote } from '../notes/noteModel';
import { OBJECTIVE_PROMPT, type SchemeBox } from '../notes/noteImport';
import { DictateButton } from './DictateButton';
import { NoteFileControls } from './NoteFileControls';
import styles from './LessonNotes.module.css';

export interface NoteEditorSave {
  content: string;
  topic: string;
  objective: string;
}

export function NoteEditor({
  note,
  weekNumber,
  schemeBox,
  saving,
  deleting,
  resolving,
  onSave,
  onDelete,
  onResolve,
  onClose,
}: {
  note: LessonNote | null;
  weekNumber: number | null;
  schemeBox: SchemeBox;
  saving: boolean;
  deleting: boolean;
  resolving: boolean;
  onSave: (form: NoteEditorSave) => void;
  onDelete: () => void;
  onResolve: (flagId: string) => void;
  onClose: () => void;
}) {
  const [content, setContent] = useState(note?.content ?? '');
  const [topic, setTopic] = useState('');
  const [objective, setObjective] = useState('');
  const flag = note ? firstOpenFlag(note) : null;
  const title = `${weekLabel(weekNumber)} — Lesson Note`;

  return (
    <section className={styles.editor} aria-label={title}>
      <h2 className={styles.editorTitle}>{title}</h2>
      {flag ? (
        <div className={styles.flagBox}>
          <strong>Admin flagged this note</strong>
          <p>{flag.comment}</p>
          <KitButton kind="ghost" disabled={resolving} onClick={() => onResolve(flag.id)}>
            {resolving ? 'Marking…' : 'Mark as Addressed'}
          </KitButton>
        </div>
      ) : null}
      {note?.attachment ? <NoteFileControls noteId={note.id} attachment={note.attachment} /> : null}
      {schemeBox?.kind === 'fill' ? (
        <div className={styles.schemeBox}>
          <strong>Scheme of work for this week</strong>
          <p className={styles.muted}>{schemeBox.text}</p>
          {schemeBox.needsTopic ? (
            <KitField label="Topic">
              <KitInput
                value={topic}
                maxLength={200}
                placeholder="Topic, e.g. Fractions"
                onChange={(e) => setTopic(e.target.value)}
              />
            </KitField>
          ) : null}
          {schemeBox.needsObjective ? (
            <KitField label={OBJECTIVE_PROMPT}>
              <KitTextArea
                value={objective}
                maxLength={1000}
                placeholder="e.g. add fractions with different denominators"
                onChange={(e) => setObjective(e.target.value)}
              />
            </KitField>
          ) : null}
        </div>
      ) : schemeBox ? (
        <p className={styles.muted}>{schemeBox.text}</p>
      ) : null}
      <div className={styles.contentHead}>
        <span className={styles.label}>Content</span>
        <DictateButton onTranscript={(said) => setContent((c) => withTranscript(c, said))} />
      </div>
      <RichTextEditor
        state={content}
        onChange={setContent}
        placeholder={
          weekNumber === null
            ? 'Your lesson notes for the whole term'
            : "How will you actually deliver this week's lesson to your section?"
        }
      />
      <div className={styles.buttons}>
        {note ? (
          <KitButton kind="danger" busy={deleting || saving} onClick={onDelete}>
            Delete
          </KitButton>
        ) : null}
        <KitButton kind="ghost" disabled={saving} onClick={onClose}>
          Cancel
        </KitButton>
        <KitButton
          busy={saving || deleting}
          onClick={() =>
            onSave({
              content,
              topic: schemeBox?.kind === 'fill' && schemeBox.needsTopic ? topic : '',
              objective: schemeBox?.kind === 'fill' && schemeBox.needsObjective ? objective : '',
            })
          }
        >
          {saving ? 'Saving…' : 'Save'}
        </KitButton>
      </div>
    </section>
  );
}
