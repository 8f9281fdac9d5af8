// "Lesson Notes": the teacher's notes for a class, subject and term, written by week or for the
// whole term, offline or online, with the administrator's flags and the notes' files.
import { Flag, Upload } from 'lucide-react';
import { useCallback, useState } from 'react';
import { KitBadge, KitButton, KitField, KitPage, KitSelect, useOpeningSelect } from '@/ui/kit';
import { LessonPicker, type LessonChoice } from '../components/LessonPicker';
import { NoteEditor, type NoteEditorSave } from '../components/NoteEditor';
import { NoteUploadDialog } from '../components/NoteUploadDialog';
import { useTeacherLessonNotes } from '../hooks/useTeacherLessonNotes';
import type { TermOption } from '../hooks/useTeacherTeachingOptions';
import { schemeBoxOf } from '../notes/noteImport';
import {
  fileKindLabel,
  flagBanner,
  newNoteChoices,
  noteSnippet,
  weekLabel,
  WHOLE_TERM,
  type LessonNote,
} from '../notes/noteModel';
import styles from '../components/LessonNotes.module.css';

/** The chosen term with its place in the session, which picks the part of a several-term file. */
function uploadTerm(terms: TermOption[], id: string) {
  const i = terms.findIndex((t) => t.id === id);
  const t = terms[i];
  return { id, name: t?.name ?? '', order: i + 1, start: t?.start ?? null, end: t?.end ?? null };
}

interface Editing {
  noteId: string | null;
  weekNumber: number | null;
}

export function TeacherLessonNotes() {
  const n = useTeacherLessonNotes();
  const [editing, setEditing] = useState<Editing | null>(null);
  const [uploading, setUploading] = useState(false);
  const { loadNotes } = n;
  const choose = useCallback(
    (choice: LessonChoice | null) => {
      setEditing(null);
      if (choice) loadNotes(choice);
    },
    [loadNotes],
  );
  const newNote = useOpeningSelect((v) =>
    setEditing({ noteId: null, weekNumber: v === WHOLE_TERM ? null : Number(v) }),
  );
  const chosen = n.choice;
  const banner = flagBanner(n.notes);
  const open = (note: LessonNote) => setEditing({ noteId: note.id, weekNumber: note.weekNumber });
  const editedNote = editing?.noteId
    ? (n.notes.find((x) => x.id === editing.noteId) ?? null)
    : null;

  const save = async (form: NoteEditorSave) => {
    if (!editing) return;
    const week = editing.weekNumber;
    const ok = await n.saveNote(editedNote, { weekNumber: week, content: form.content });
    // A refused save keeps the editor open with what was written.
    if (!ok) return;
    setEditing(null);
    if (week !== null && n.classGrade !== null && (form.topic.trim() || form.objective.trim()))
      await n.fillScheme(
        [n.classGrade],
        [{ weekNumber: week, topic: form.topic, objective: form.objective }],
      );
  };

  return (
    <KitPage title="Lesson Notes">
      <div className={styles.panel}>
        <LessonPicker options={n} onChoose={choose} />
      </div>
      {chosen ? (
        <>
          {banner ? (
            <div className={styles.flagBanner}>
              <strong>
                <Flag size={16} aria-hidden="true" /> {banner.title}
              </strong>
              {banner.lines.map((line) => (
                <button
                  key={line.note.id}
                  type="button"
                  className={styles.flagLine}
                  onClick={() => open(line.note)}
                >
                  <b>{line.label}</b> {line.comment}
                </button>
              ))}
            </div>
          ) : null}
          <div className={styles.toolbar}>
            <KitField label="New note" hint="Arrow keys choose, Enter opens">
              <KitSelect
                {...newNote}
                placeholder="+ Write a note for…"
                options={newNoteChoices(n.notes).map((c) => [c.value, c.label] as const)}
              />
            </KitField>
            <KitButton
              kind="ghost"
              disabled={!n.isOnline}
              title={n.isOnline ? undefined : 'Uploading a file needs a connection'}
              onClick={() => setUploading(true)}
            >
              <Upload size={16} aria-hidden="true" /> Upload PDF or Word file
            </KitButton>
          </div>
          {uploading ? (
            <NoteUploadDialog
              subject={chosen.subject}
              section={chosen.classSection}
              sections={n.sectionsOf(chosen.subject)}
              term={uploadTerm(n.terms, chosen.term)}
              schemeFill={n.schemeFill}
              importNotes={n.importNotes}
              fillScheme={n.fillScheme}
              onClose={() => setUploading(false)}
            />
          ) : null}
          {editing ? (
            <NoteEditor
              key={`${editing.noteId ?? 'new'}-${editing.weekNumber ?? 'term'}`}
              note={editedNote}
              weekNumber={editing.weekNumber}
              schemeBox={n.isOnline ? schemeBoxOf(n.schemeFill, editing.weekNumber) : null}
              saving={n.saving}
              deleting={n.deleting}
              resolving={n.resolvingFlag}
              onSave={(form) => void save(form)}
              onDelete={async () => {
                if (editedNote && (await n.deleteNote(editedNote))) setEditing(null);
              }}
              onResolve={(flagId) => {
                if (editedNote) void n.resolveFlag(editedNote, flagId);
              }}
              onClose={() => setEditing(null)}
            />
          ) : null}
          {n.notesLoading ? (
            <p className={styles.muted}>Loading notes…</p>
          ) : n.notes.length === 0 ? (
            <p className={styles.empty}>
              No lesson notes yet for this class, subject and term. Write one for a week or for the
              whole term, or upload your notes as a PDF or Word file.
            </p>
          ) : (
            <ul className={styles.cards}>
              {n.notes.map((note) => (
                <li key={note.id}>
                  <button type="button" className={styles.card} onClick={() => open(note)}>
                    <span className={styles.cardHead}>
                      <strong>{weekLabel(note.weekNumber)}</strong>
                      {note.attachment ? (
                        <KitBadge tone="info">{`${fileKindLabel(note.attachment.kind)} file`}</KitBadge>
                      ) : null}
                      {note.hasOpenFlag ? <KitBadge tone="warn">Flagged</KitBadge> : null}
                    </span>
                    <span className={styles.snippet}>{noteSnippet(note)}</span>
                  </button>
                </li>
              ))}
            </ul>
          )}
        </>
      ) : null}
    </KitPage>
  );
}
