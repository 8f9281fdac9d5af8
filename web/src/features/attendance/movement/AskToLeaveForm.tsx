// Asking the admin before leaving the school.
import { useApolloClient } from '@apollo/client';
import { useState } from 'react';
import { REQUEST_MOVEMENT_PERMISSION } from '../api/oversightDocuments';
import { KitButton, KitField, KitInput, KitTextArea, useNotify } from '@/ui/kit';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { serverErrorText } from '@/ui/data/serverErrorText';
import styles from '../oversight/Oversight.module.css';

export const BACK_BEFORE_LEAVING = "The time you'll be back must be after the time you leave.";

const iso = (local: string) => new Date(local).toISOString();

export function AskToLeaveForm({ onSent, onCancel }: { onSent: () => void; onCancel: () => void }) {
  const client = useApolloClient();
  const notify = useNotify();
  const [leaveAt, setLeaveAt] = useState('');
  const [returnBy, setReturnBy] = useState('');
  const [reason, setReason] = useState('');
  const [sending, setSending] = useState(false);
  const backTooEarly = !!returnBy && !!leaveAt && new Date(returnBy) <= new Date(leaveAt);

  const send = async () => {
    setSending(true);
    try {
      await mutateOrThrow(client, REQUEST_MOVEMENT_PERMISSION, {
        input: {
          leaveAt: iso(leaveAt),
          returnBy: returnBy ? iso(returnBy) : null,
          reason: reason.trim(),
        },
      });
      notify('success', "Request sent. You'll be notified when the admin answers.");
      onSent();
    } catch (err) {
      notify('error', serverErrorText(err, "Couldn't send the request."));
    } finally {
      setSending(false);
    }
  };

  return (
    <div className={styles.form} role="group" aria-label="Ask to leave the school">
      <span className={styles.cardHead}>Ask to leave the school</span>
      <p className={styles.note}>
        The admin approves or declines it. An exit your phone records in this time is linked to it.
      </p>
      <div className={styles.controls}>
        <KitField label="Leaving at">
          <KitInput
            type="datetime-local"
            required
            value={leaveAt}
            onChange={(e) => setLeaveAt(e.target.value)}
          />
        </KitField>
        <KitField label="Back by (optional)">
          <KitInput
            type="datetime-local"
            value={returnBy}
            onChange={(e) => setReturnBy(e.target.value)}
          />
        </KitField>
      </div>
      {backTooEarly ? (
        <p className={styles.error} role="alert">
          {BACK_BEFORE_LEAVING}
        </p>
      ) : null}
      <KitField label="Reason">
        <KitTextArea
          rows={3}
          maxLength={1000}
          required
          placeholder="e.g. Hospital appointment"
          value={reason}
          onChange={(e) => setReason(e.target.value)}
        />
      </KitField>
      <div className={styles.actions}>
        <KitButton kind="ghost" onClick={onCancel}>
          Cancel
        </KitButton>
        <KitButton
          busy={sending}
          disabled={!leaveAt || !reason.trim() || backTooEarly}
          onClick={() => void send()}
          busyLabel="Sending…"
        >
          Send request
        </KitButton>
      </div>
    </div>
  );
}
