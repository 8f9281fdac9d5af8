import { useState, type ReactNode } from 'react';
import { KitButton } from '@/ui/kit/KitButton';
import { FormActions } from './FormGrid';
import { SettingsCard } from './SettingsCard';

/**
 * A section shown read-only until "Edit"; in edit mode the card action saves, and a row of
 * " Save" and "Cancel" sits under the form ("Cancel" leaves edit mode, after `onCancel`).
 */
export function EditableSection({
  section,
  title,
  hint,
  view,
  edit,
  onSave,
  onCancel,
  editLabel = 'Edit',
  saveLabel = 'Save',
}: {
  section: string;
  title: string;
  hint?: ReactNode;
  /** The read-only view; given a function, it may open edit mode itself. */
  view: ReactNode | ((startEditing: () => void) => ReactNode);
  edit: ReactNode;
  /** Resolves true when the section was saved, which ends edit mode. */
  onSave: () => Promise<boolean>;
  onCancel?: () => void;
  editLabel?: string;
  saveLabel?: string;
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
  const startEditing = () => setEditing(true);
  return (
    <SettingsCard
      section={section}
      title={title}
      hint={hint}
      action={
        editing
          ? { label: 'Save', onClick: save, disabled: busy }
          : { label: editLabel, onClick: startEditing }
      }
    >
      {editing ? (
        <>
          {edit}
          <FormActions>
            <KitButton
              kind="ghost"
              onClick={() => {
                onCancel?.();
                setEditing(false);
              }}
            >
              Cancel
            </KitButton>
            <KitButton onClick={save} busy={busy}>
              <span aria-hidden="true">✓</span> {saveLabel}
            </KitButton>
          </FormActions>
        </>
      ) : typeof view === 'function' ? (
        view(startEditing)
      ) : (
        view
      )}
    </SettingsCard>
  );
}
