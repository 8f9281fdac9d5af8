// The item's details on its edit page, shown as facts and edited in place.
import type { EquipmentProfile } from '../equipment/equipmentRecord';
import { EditableSection } from './EditableSection';
import { EquipmentDetailsFields } from './EquipmentDetailsFields';
import styles from './AssetForm.module.css';

export function EquipmentProfilePanel({
  profile,
  onSave,
}: {
  profile: EquipmentProfile;
  onSave: (profile: EquipmentProfile) => Promise<boolean>;
}) {
  return (
    <EditableSection
      title="Details"
      value={profile}
      onSave={onSave}
      form={(edit, change) => (
        <EquipmentDetailsFields
          value={edit}
          onChange={(patch) => change((p) => ({ ...p, ...patch }))}
          nameLabel="Name"
          minQuantity={0}
        />
      )}
    >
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
    </EditableSection>
  );
}
