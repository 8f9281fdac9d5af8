import { useState, type ReactNode } from 'react';
import { KitButton } from '../../../ui/kit/KitButton';
import { FormActions } from './FormGrid';
import { SettingsCard } from './SettingsCard';

/**
 * A section shown read-only until "Edit"; in edit mode the card action saves, and a row of
 * " Save" and "Cancel" sits under the form ("Cancel" only leaves edit mode).
 */
export function EditableSection({
  section,
  title,
  hint,
  view,
  edit,
  onSave,
}: {
  section: string;
  title: string;
  hint?: ReactNode;
  view: ReactNode;
  edit: ReactNode;
  /** Resolves true when the section was saved, which ends edit mode. */
  onSave: () => Promise<boolean>;
}) {
  const [editing, setEditing] = useState(false);
  const [busy, setBusy] = useState(false);
  const save = async () => {
    setBusy(true);
    try {
      if (await onSave()) setEditing(false);
    } finally {
      setBusy(false);
    }
  };
  return (
    <SettingsCard
      section={section}
      title={title}
      hint={hint}
      action={
        editing
          ? { label: 'Save', onClick: save, disabled: busy }
          : { label: 'Edit', onClick: () => setEditing(true) }
      }
    >
      {editing ? (
        <>
          {edit}
          <FormActions>
            <KitButton kind="ghost" onClick={() => setEditing(false)}>
              Cancel
            </KitButton>
            <KitButton onClick={save} disabled={busy}>
              <span aria-hidden="true">✓</span> Save
            </KitButton>
          </FormActions>
        </>
      ) : (
        view
      )}
    </SettingsCard>
  );
}
