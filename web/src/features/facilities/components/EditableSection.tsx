// A titled panel of an edit page that shows its values and, after "Edit", a form for them with
// Save and Cancel; the form starts from the values shown each time it opens.
import { useState, type ReactNode } from 'react';
import { KitButton } from '@/ui/kit';
import { AssetSection } from './AssetSection';
import { SaveButtons, useEditing } from './InlineEditor';

export function EditableSection<D>({
  title,
  value,
  onSave,
  form,
  children,
}: {
  title: string;
  value: D;
  onSave: (draft: D) => Promise<boolean>;
  form: (draft: D, change: (next: (draft: D) => D) => void) => ReactNode;
  children: ReactNode;
}) {
  const editing = useEditing();
  const [edit, setEdit] = useState(value);
  return (
    <AssetSection
      title={title}
      actions={
        editing.open ? null : (
          <KitButton
            kind="ghost"
            onClick={() => {
              setEdit(value);
              editing.setOpen(true);
            }}
          >
            Edit
          </KitButton>
        )
      }
    >
      {editing.open ? (
        <>
          {form(edit, setEdit)}
          <SaveButtons
            saving={editing.saving}
            onSave={() => void editing.run(() => onSave(edit))}
            onCancel={() => editing.setOpen(false)}
          />
        </>
      ) : (
        children
      )}
    </AssetSection>
  );
}
