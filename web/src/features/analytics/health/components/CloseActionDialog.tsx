// Marks an action done or drops it, with the note the next report prints beside the number.
import { useState } from 'react';
import { CLOSE_HEALTH_REPORT_ACTION } from '../../api/healthReportDocuments';
import { useToastedMutation } from '@/ui/data/useServerMutation';
import { KitField, KitModal, KitTextArea } from '@/ui/kit';
import type { HealthReportAction } from '../healthReportTypes';

export type Closing = 'DONE' | 'DROPPED';

export function CloseActionDialog({
  action,
  status,
  onClose,
  onSaved,
}: {
  action: HealthReportAction;
  status: Closing;
  onClose: () => void;
  onSaved: () => void;
}) {
  const send = useToastedMutation();
  const [text, setText] = useState('');
  const [saving, setSaving] = useState(false);
  const done = status === 'DONE';
  const canSave = done || text.trim() !== '';

  const save = async () => {
    setSaving(true);
    const answer = await send(
      CLOSE_HEALTH_REPORT_ACTION,
      { id: action.id, status, outcome: text.trim() },
      done ? 'Marked done' : 'Action dropped',
    );
    setSaving(false);
    if (answer) onSaved();
  };

  return (
    <KitModal
      title={done ? 'Mark as done' : 'Drop this action'}
      onClose={onClose}
      onSave={() => void save()}
      saving={saving}
      canSave={canSave}
      saveLabel={done ? 'Mark done' : 'Drop it'}
      saveTitle={canSave ? undefined : 'Say why it is being dropped'}
    >
      <KitField
        label={done ? 'What was done' : 'Why it is being dropped'}
        hint="Next month's report prints this beside the number."
      >
        <KitTextArea value={text} onChange={(e) => setText(e.target.value)} maxLength={2000} />
      </KitField>
    </KitModal>
  );
}
