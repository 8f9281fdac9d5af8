import { useState } from 'react';
import { KitField, KitModal, KitTextArea } from '@/ui/kit';
import styles from './MyAttendance.module.css';

export type MarkStatus = 'ON_LEAVE' | 'EXCUSED';

/** Asks for an optional reason; closes itself only once the day is marked. */
export function MarkDayDialog({
  status,
  busy,
  onConfirm,
  onClose,
}: {
  status: MarkStatus;
  busy: boolean;
  onConfirm: (reason: string) => Promise<boolean>;
  onClose: () => void;
}) {
  const [reason, setReason] = useState('');
  return (
    <KitModal
      title={status === 'ON_LEAVE' ? 'Mark as On Leave' : 'Mark as Excused'}
      onClose={onClose}
      onSave={() => {
        void onConfirm(reason).then((done) => {
          if (done) {
            setReason('');
            onClose();
          }
        });
      }}
      saving={busy}
      saveLabel="Confirm"
    >
      <p className={styles.dialogHint}>Provide an optional reason for your records.</p>
      <KitField label="Reason (optional)">
        <KitTextArea rows={3} value={reason} onChange={(e) => setReason(e.target.value)} />
      </KitField>
    </KitModal>
  );
}
