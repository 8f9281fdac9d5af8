import { useState } from 'react';
import { KitField, KitInput, KitModal } from '@/ui/kit';
import { titleCase } from '@tvh/common/naming/textCase';
import type { QuestionSet } from '@tvh/common/questionSets/questionSetTypes';
import styles from './QuestionSetLists.module.css';

/** The reason for disapproving one set, or the same reason for every selected set. */
export function DisapproveForm({
  sets,
  busy,
  onCancel,
  onConfirm,
}: {
  sets: readonly QuestionSet[];
  busy: boolean;
  onCancel: () => void;
  onConfirm: (reason: string) => void;
}) {
  const [reason, setReason] = useState('');
  const many = sets.length > 1;
  const one = sets[0];
  return (
    <KitModal
      title={many ? `Disapprove ${sets.length} Questions` : 'Disapprove Question'}
      onClose={onCancel}
      onSave={() => {
        onConfirm(reason);
        setReason('');
      }}
      saveLabel={many ? `Disapprove ${sets.length}` : 'Disapprove'}
      canSave={reason.trim() !== '' && !busy}
      saving={busy}
    >
      <p className={styles.hint}>
        {many
          ? `This reason will be applied to all ${sets.length} selected questions.`
          : [titleCase(one?.subject?.name ?? null, true), titleCase(one?.paper ?? null)]
              .filter(Boolean)
              .join(' · ')}
      </p>
      <KitField label="Enter a reason">
        <KitInput value={reason} autoFocus onChange={(e) => setReason(e.target.value)} />
      </KitField>
    </KitModal>
  );
}
