import { useApolloClient } from '@apollo/client';
import { useState } from 'react';
import { SUBMIT_STAFF_DUTY_REPORT } from '../api/staffDutyDocuments';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { failureText } from '@/ui/failureText';
import { KitButton, KitField, KitTextArea, useNotify } from '@/ui/kit';
import { DialogFrame } from '@/ui/dialog/DialogFrame';
import type { StaffDuty } from './dutyTypes';
import styles from './Duties.module.css';

/** The staff member ends a duty as done or missed; a refusal keeps the dialog open. */
export function DutyReportDialog({
  duty,
  onClose,
  onSent,
}: {
  duty: StaffDuty;
  onClose: () => void;
  onSent: () => void;
}) {
  const client = useApolloClient();
  const notify = useNotify();
  const [note, setNote] = useState('');
  const [sending, setSending] = useState(false);
  const send = async (status: 'COMPLETED' | 'MISSED') => {
    setSending(true);
    try {
      await mutateOrThrow(client, SUBMIT_STAFF_DUTY_REPORT, {
        input: { id: duty.id, report: note, status },
      });
      setNote('');
      onSent();
      onClose();
    } catch (err) {
      notify('error', failureText(err, "Couldn't save."));
    } finally {
      setSending(false);
    }
  };
  return (
    <DialogFrame
      label="Report duty"
      title={duty.title ?? 'Duty'}
      onClose={onClose}
      keepOpen={sending}
      footer={
        <div className={styles.rowActions}>
          <KitButton busy={sending} onClick={() => void send('COMPLETED')}>
            Mark Complete
          </KitButton>
          <KitButton kind="danger" busy={sending} onClick={() => void send('MISSED')}>
            Mark Missed
          </KitButton>
          <KitButton kind="ghost" disabled={sending} onClick={onClose}>
            Cancel
          </KitButton>
        </div>
      }
    >
      <div className={styles.form}>
        {duty.description ? <p>{duty.description}</p> : null}
        {duty.location ? <p className={styles.sub}>{duty.location}</p> : null}
        <KitField label="Notes on how this duty went (optional)">
          <KitTextArea rows={3} value={note} onChange={(e) => setNote(e.target.value)} />
        </KitField>
      </div>
    </DialogFrame>
  );
}
