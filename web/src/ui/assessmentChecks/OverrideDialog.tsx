import { useState } from 'react';
import { KitField, KitModal, KitTextArea } from '../kit';
import {
  OVERRIDE_REASON_MAX,
  usableReason,
  type OverrideRequest,
} from '@tvh/common/assessmentChecks/overrideRequest';
import styles from './assessmentChecks.module.css';

/** "Problems to check first": the findings, and the reason that lets the change go ahead. */
export function OverrideDialog({
  request,
  batchSize,
  onAnswer,
}: {
  request: OverrideRequest;
  batchSize: number;
  onAnswer: (reason: string | null) => void;
}) {
  // Mounted afresh for every question, so the box always starts empty.
  const [typed, setTyped] = useState('');
  const reason = usableReason(typed);
  return (
    <KitModal
      title="Problems to check first"
      onClose={() => onAnswer(null)}
      onSave={() => reason && onAnswer(reason)}
      saveLabel="Go ahead with this reason"
      canSave={reason !== null}
    >
      {batchSize > 1 ? (
        <p className={styles.note}>
          Some of the {batchSize} items have problems. The first is shown below. The reason you give
          is used for each of them, and kept in the Ledger with each one. Cancel to skip the items
          with problems.
        </p>
      ) : null}
      {request.message ? <p className={styles.note}>{request.message}</p> : null}
      <ul className={styles.blockingList}>
        {request.findings.map((finding, i) => (
          <li key={i} className={styles.blocking}>
            {finding}
          </li>
        ))}
      </ul>
      <p className={styles.note}>
        These would mark students wrongly. Fix them first, or say why you are going ahead. The
        reason is kept in the Ledger with the change.
      </p>
      <KitField label="Reason">
        <KitTextArea
          value={typed}
          maxLength={OVERRIDE_REASON_MAX}
          placeholder="e.g. The key was corrected on the printed paper"
          onChange={(e) => setTyped(e.target.value)}
          autoFocus
        />
      </KitField>
    </KitModal>
  );
}
