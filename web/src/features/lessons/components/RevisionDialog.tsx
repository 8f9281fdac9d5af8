// "Request Revision": which week goes back to the teachers, and what needs to change.
import { useState } from 'react';
import { KitField, KitInput, KitModal, KitTextArea } from '@/ui/kit';
import styles from './Scheme.module.css';

export function RevisionDialog({
  week,
  totalWeeks,
  sending,
  onSend,
  onClose,
}: {
  week: number;
  totalWeeks: number;
  sending: boolean;
  onSend: (week: number, comment: string) => void;
  onClose: () => void;
}) {
  const [n, setN] = useState(String(week));
  const [comment, setComment] = useState('');
  const number = Number(n);
  const ready = comment.trim() !== '' && Number.isInteger(number) && number >= 1;
  return (
    <KitModal
      title="Request Revision"
      onClose={onClose}
      onSave={() => onSend(number, comment)}
      saving={sending}
      saveLabel="Send Request"
      savingLabel="Sending…"
      canSave={ready}
    >
      <div className={styles.rows}>
        <p className={styles.muted}>
          The flagged week will be re-opened for editing. Co-authors will need to address your note
          and re-sign-off before the scheme comes back for approval.
        </p>
        <KitField label="Week">
          <KitInput
            type="number"
            min={1}
            max={totalWeeks || undefined}
            value={n}
            onChange={(e) => setN(e.target.value)}
          />
        </KitField>
        <KitField label="Comment">
          <KitTextArea
            value={comment}
            placeholder="What needs to change in this week?"
            onChange={(e) => setComment(e.target.value)}
          />
        </KitField>
      </div>
    </KitModal>
  );
}
