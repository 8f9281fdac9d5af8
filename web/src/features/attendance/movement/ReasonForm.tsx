// A movement's reason, optionally sent to the admin for approval.
import { useApolloClient } from '@apollo/client';
import { useState } from 'react';
import { SET_MOVEMENT_REASON } from '../api/oversightDocuments';
import { KitButton, KitField, KitTextArea, useNotify } from '@/ui/kit';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { serverErrorText } from '@/ui/data/serverErrorText';
import styles from '../oversight/Oversight.module.css';
import type { MovementEntry } from './movementTypes';

export function ReasonForm({
  entry,
  onSaved,
  onCancel,
}: {
  entry: MovementEntry;
  onSaved: () => void;
  onCancel: () => void;
}) {
  const client = useApolloClient();
  const notify = useNotify();
  const [reason, setReason] = useState(entry.excuseReason ?? '');
  const [ask, setAsk] = useState(false);
  const [saving, setSaving] = useState(false);
  const linked = entry.approvalRequest?.status;
  const pending = linked === 'PENDING';
  const asking = ask && !pending && linked !== 'APPROVED';

  const save = async () => {
    setSaving(true);
    try {
      await mutateOrThrow(client, SET_MOVEMENT_REASON, {
        logId: entry.id,
        reason: reason.trim(),
        requestApproval: asking,
      });
      notify(
        'success',
        asking ? 'Reason saved and sent to the admin for approval.' : 'Reason saved.',
      );
      onSaved();
    } catch (err) {
      notify('error', serverErrorText(err, "Couldn't save the reason."));
    } finally {
      setSaving(false);
    }
  };

  let approval;
  if (pending)
    approval = (
      <p className={styles.note}>Your approval request is waiting. Saving updates its reason.</p>
    );
  else if (linked === 'APPROVED')
    approval = <p className={styles.note}>This movement is already approved.</p>;
  else
    approval = (
      <label className={styles.check}>
        <input type="checkbox" checked={ask} onChange={(e) => setAsk(e.target.checked)} />
        Ask the admin to approve it
      </label>
    );

  return (
    <div className={styles.form}>
      <KitField label="Reason">
        <KitTextArea
          rows={3}
          maxLength={1000}
          required
          placeholder="e.g. Went to the bank for the school, back by 12:30"
          value={reason}
          onChange={(e) => setReason(e.target.value)}
        />
      </KitField>
      {approval}
      <div className={styles.actions}>
        <KitButton kind="ghost" onClick={onCancel}>
          Cancel
        </KitButton>
        <KitButton
          busy={saving}
          disabled={!reason.trim()}
          onClick={() => void save()}
          busyLabel="Saving…"
        >
          {asking ? 'Save and ask' : 'Save'}
        </KitButton>
      </div>
    </div>
  );
}
