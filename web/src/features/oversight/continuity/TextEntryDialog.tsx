// A dialog of one text field: the item note, the added item and the closing summary.
import { useState, type ReactNode } from 'react';
import { KitField, KitInput, KitModal, KitTextArea } from '@/ui/kit';

export interface TextEntryDialogProps {
  title: string;
  saveLabel?: string;
  label: string;
  hint?: string;
  intro?: ReactNode;
  initial?: string;
  maxLength: number;
  /** More than one line: a text area of this many rows. */
  rows?: number;
  /** A blank text may be saved (it clears what was there). */
  allowBlank?: boolean;
  /** Saves the trimmed text; a true answer closes the dialog. */
  onSave: (text: string) => Promise<unknown>;
  onClose: () => void;
}

export function TextEntryDialog({
  title,
  saveLabel = 'Save',
  label,
  hint,
  intro,
  initial = '',
  maxLength,
  rows,
  allowBlank = false,
  onSave,
  onClose,
}: TextEntryDialogProps) {
  const [value, setValue] = useState(initial);
  const [saving, setSaving] = useState(false);
  const submit = async () => {
    setSaving(true);
    const done = await onSave(value.trim());
    setSaving(false);
    if (done) onClose();
  };
  return (
    <KitModal
      title={title}
      saveLabel={saveLabel}
      canSave={allowBlank || value.trim() !== ''}
      saving={saving}
      onSave={submit}
      onClose={onClose}
    >
      {intro}
      <KitField label={label} hint={hint}>
        {rows ? (
          <KitTextArea
            value={value}
            rows={rows}
            maxLength={maxLength}
            onChange={(e) => setValue(e.target.value)}
          />
        ) : (
          <KitInput
            value={value}
            maxLength={maxLength}
            onChange={(e) => setValue(e.target.value)}
          />
        )}
      </KitField>
    </KitModal>
  );
}
