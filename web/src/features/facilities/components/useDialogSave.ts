// A dialog's draft and its save: the dialog closes once the save is done and stays open, with
// what was typed, when the server refuses it.
import { useState } from 'react';

export function useDialogSave<D>(
  start: D,
  onSave: (draft: D) => Promise<boolean>,
  onClose: () => void,
) {
  const [draft, setDraft] = useState(start);
  const [saving, setSaving] = useState(false);
  const save = async () => {
    setSaving(true);
    const done = await onSave(draft);
    setSaving(false);
    if (done) onClose();
  };
  const set = (patch: Partial<D>) => setDraft((d) => ({ ...d, ...patch }));
  return { draft, set, saving, save };
}
