// A form dialog's save: busy while the server answers, closed only when the save went through
// (a refusal keeps the form open with what was entered).
import { useState } from 'react';

export function useDialogSave(
  onSave: (input: Record<string, unknown>) => Promise<boolean>,
  onClose: () => void,
) {
  const [saving, setSaving] = useState(false);
  const save = async (input: Record<string, unknown>) => {
    setSaving(true);
    const saved = await onSave(input);
    setSaving(false);
    if (saved) onClose();
  };
  return { saving, save };
}
