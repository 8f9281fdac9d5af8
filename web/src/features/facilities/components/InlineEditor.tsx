// An editor opened by a button on an asset page: its Save and Cancel buttons, and its open and
// saving state, closed again once its save has succeeded.
import { useState } from 'react';
import { KitButton } from '@/ui/kit';
import styles from './AssetForm.module.css';

export function SaveButtons({
  saving,
  onSave,
  onCancel,
  saveText = 'Save',
  disabled = false,
}: {
  saving: boolean;
  onSave: () => void;
  onCancel: () => void;
  saveText?: string;
  disabled?: boolean;
}) {
  return (
    <div className={styles.actions}>
      <KitButton kind="ghost" onClick={onCancel}>
        Cancel
      </KitButton>
      <KitButton onClick={onSave} busy={saving} disabled={disabled} busyLabel="Saving…">
        {saveText}
      </KitButton>
    </div>
  );
}

export function useEditing() {
  const [open, setOpen] = useState(false);
  const [saving, setSaving] = useState(false);
  const run = async (work: () => Promise<boolean>) => {
    setSaving(true);
    const done = await work();
    setSaving(false);
    if (done) setOpen(false);
    return done;
  };
  return { open, setOpen, saving, run };
}
