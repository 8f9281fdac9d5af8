// The administrator's note to the author of content sent back for changes.
import { useState } from 'react';
import { KitField, KitModal, KitTextArea } from '@/ui/kit';

export function SendBackDialog({
  title,
  saving,
  onSend,
  onClose,
}: {
  title: string;
  saving: boolean;
  onSend: (note: string) => void;
  onClose: () => void;
}) {
  const [note, setNote] = useState('');
  return (
    <KitModal
      title={`Send back “${title}”`}
      onClose={onClose}
      onSave={() => onSend(note.trim())}
      saving={saving}
      saveLabel="Send back"
      savingLabel="Sending…"
      canSave={note.trim() !== ''}
    >
      <KitField label="Tell the author what to change">
        <KitTextArea
          rows={4}
          value={note}
          placeholder="e.g. Add a picture and check the spelling in paragraph 2"
          onChange={(e) => setNote(e.target.value)}
        />
      </KitField>
    </KitModal>
  );
}
