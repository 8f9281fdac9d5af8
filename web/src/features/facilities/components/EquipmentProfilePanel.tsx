// The item's details on its edit page, shown as facts and edited in place.
import { useState } from 'react';
import { KitButton } from '../../../ui/kit';
import type { EquipmentProfile } from '../equipment/equipmentRecord';
import { AssetSection } from './AssetSection';
import { EquipmentDetailsFields } from './EquipmentDetailsFields';
import { SaveButtons, useEditing } from './InlineEditor';
import styles from './AssetForm.module.css';

export function EquipmentProfilePanel({
  profile,
  onSave,
}: {
  profile: EquipmentProfile;
  onSave: (profile: EquipmentProfile) => Promise<boolean>;
}) {
  const editing = useEditing();
  const [edit, setEdit] = useState(profile);
  return (
    <AssetSection
      title="Details"
      actions={
        editing.open ? null : (
          <KitButton
            kind="ghost"
            onClick={() => {
              setEdit(profile);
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
          <EquipmentDetailsFields
            value={edit}
            onChange={(patch) => setEdit((p) => ({ ...p, ...patch }))}
            nameLabel="Name"
            minQuantity={0}
          />
          <SaveButtons
            saving={editing.saving}
            onSave={() => void editing.run(() => onSave(edit))}
            onCancel={() => editing.setOpen(false)}
          />
        </>
      ) : (
        <dl className={styles.facts}>
          <dt>Name</dt>
          <dd>{profile.name}</dd>
          <dt>Type</dt>
          <dd>{profile.type || 'Not set'}</dd>
          <dt>Quantity</dt>
          <dd>{profile.quantity || 'Not set'}</dd>
          <dt>Grouped</dt>
          <dd>{profile.isGrouped ? 'Yes' : 'No'}</dd>
          <dt>Description</dt>
          <dd>{profile.description || 'Not set'}</dd>
        </dl>
      )}
    </AssetSection>
  );
}
