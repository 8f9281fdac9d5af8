// The flag and send-back dialogs: a reason for the teacher about one note.
import { useState } from 'react';
import { KitField, KitModal, KitTextArea } from '@/ui/kit';
import styles from './LessonNotes.module.css';

export interface ReasonDialogTexts {
  verb: string;
  help: string;
  question: string;
  placeholder: string;
  button: string;
  busyButton: string;
}

export const FLAG_TEXTS: ReasonDialogTexts = {
  verb: 'Flag',
  help: "The teacher will get a notification with your comment. They can edit the note and either of you can clear the flag once it's been addressed.",
  question: "What's off about this note?",
  placeholder: 'Describe the issue…',
  button: 'Flag Note',
  busyButton: 'Flagging…',
};

export const SEND_BACK_TEXTS: ReasonDialogTexts = {
  verb: 'Send back',
  help: "The teacher is told your reason. Students won't see the note until the teacher changes it and you approve it.",
  question: 'What should the teacher change?',
  placeholder: 'Describe the issue…',
  button: 'Send back',
  busyButton: 'Sending…',
};

export function NoteReasonDialog({
  texts,
  subjectLine,
  busy,
  onSend,
  onClose,
}: {
  texts: ReasonDialogTexts;
  /** "<class> <section> ·<Whole term or Week n>" */
  subjectLine: string;
  busy: boolean;
  onSend: (reason: string) => void;
  onClose: () => void;
}) {
  const [reason, setReason] = useState('');
  return (
    <KitModal
      title={`${texts.verb} ${subjectLine}`}
      onClose={onClose}
      onSave={() => onSend(reason.trim())}
      saving={busy}
      saveLabel={texts.button}
      savingLabel={texts.busyButton}
      canSave={!!reason.trim()}
    >
      <p className={styles.muted}>{texts.help}</p>
      <KitField label={texts.question}>
        <KitTextArea
          value={reason}
          rows={4}
          placeholder={texts.placeholder}
          onChange={(e) => setReason(e.target.value)}
        />
      </KitField>
    </KitModal>
  );
}
