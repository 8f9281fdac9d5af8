// A note's attached file: open it, and keep a copy on this computer to open it offline.
import { FileText } from 'lucide-react';
import { KitBadge, KitButton } from '@/ui/kit';
import { useLessonNoteFile } from '../hooks/useLessonNoteFile';
import { fileKindLabel, type NoteAttachment } from '../notes/noteModel';
import styles from './LessonNotes.module.css';

export function NoteFileControls({
  noteId,
  attachment,
  openLabel,
}: {
  noteId: string;
  attachment: NoteAttachment;
  /** The open button's text; by default "Open file" beside the kind and the file's name. */
  openLabel?: string;
}) {
  const file = useLessonNoteFile(noteId, attachment);
  return (
    <div className={styles.fileBox}>
      <div className={styles.fileRow}>
        {openLabel ? null : (
          <>
            <KitBadge tone="info">{fileKindLabel(attachment.kind)}</KitBadge>
            <span className={styles.fileName}>
              <FileText size={16} aria-hidden="true" /> {attachment.fileName ?? 'Uploaded file'}
            </span>
          </>
        )}
        <KitButton kind="ghost" busy={file.busy !== null} onClick={() => void file.open()}>
          {file.busy === 'open' ? 'Opening…' : (openLabel ?? 'Open file')}
        </KitButton>
        <label className={styles.check}>
          <input
            type="checkbox"
            checked={file.hasCopy}
            disabled={file.busy !== null}
            onChange={(e) => void file.setKeep(e.target.checked)}
          />
          {file.busy === 'keep' ? 'Saving…' : 'Keep a copy on this computer'}
        </label>
      </div>
      {file.error ? <p className={styles.error}>{file.error}</p> : null}
    </div>
  );
}
