// The fields of an equipment item's details, on the new page and the edit page alike.
import { KitField, KitInput, KitTextArea } from '@/ui/kit';
import type { EquipmentProfile } from '../equipment/equipmentRecord';
import styles from './AssetForm.module.css';

export function EquipmentDetailsFields({
  value,
  onChange,
  nameLabel,
  minQuantity,
}: {
  value: EquipmentProfile;
  onChange: (patch: Partial<EquipmentProfile>) => void;
  nameLabel: string;
  minQuantity: number;
}) {
  return (
    <>
      <div className={styles.grid}>
        <KitField label={nameLabel}>
          <KitInput value={value.name} onChange={(e) => onChange({ name: e.target.value })} />
        </KitField>
        <KitField label="Type">
          <KitInput
            placeholder="e.g. Electronics, Sports"
            value={value.type}
            onChange={(e) => onChange({ type: e.target.value })}
          />
        </KitField>
        <KitField label="Quantity">
          <KitInput
            type="number"
            min={minQuantity}
            value={value.quantity}
            onChange={(e) => onChange({ quantity: e.target.value })}
          />
        </KitField>
      </div>
      <label className={styles.check}>
        <input
          type="checkbox"
          checked={value.isGrouped}
          onChange={(e) => onChange({ isGrouped: e.target.checked })}
        />
        Grouped (managed as a set rather than individually)
      </label>
      <KitField label="Description">
        <KitTextArea
          rows={3}
          value={value.description}
          onChange={(e) => onChange({ description: e.target.value })}
        />
      </KitField>
    </>
  );
}
