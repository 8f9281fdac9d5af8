// The laboratory screen's dialogs: an equipment item, and a unit of one.
import { KitField, KitInput, KitModal, KitSelect, KitTextArea } from '../../../ui/kit';
import styles from '../components/AssetForm.module.css';
import { useDialogSave } from '../components/useDialogSave';
import { UNIT_CONDITIONS, UNIT_STATUSES } from '../equipmentRules';
import {
  labItemDraft,
  labUnitDraft,
  type LabItem,
  type LabItemDraft,
  type LabUnit,
  type LabUnitDraft,
} from './laboratoryRules';

export function LabItemDialog({
  item,
  onSave,
  onClose,
}: {
  item: LabItem | null;
  onSave: (draft: LabItemDraft) => Promise<boolean>;
  onClose: () => void;
}) {
  const { draft, set, saving, save } = useDialogSave(labItemDraft(item), onSave, onClose);
  return (
    <KitModal
      title={item ? 'Edit equipment' : 'Add equipment'}
      onClose={onClose}
      onSave={() => void save()}
      saving={saving}
      canSave={draft.name.trim() !== ''}
    >
      <div className={styles.stack}>
        <div className={styles.grid}>
          <KitField label="Name">
            <KitInput value={draft.name} onChange={(e) => set({ name: e.target.value })} />
          </KitField>
          <KitField label="How many">
            <KitInput
              type="number"
              min={1}
              value={draft.quantity}
              onChange={(e) => set({ quantity: e.target.value })}
            />
          </KitField>
        </div>
        <KitField label="Description">
          <KitTextArea
            rows={3}
            value={draft.description}
            onChange={(e) => set({ description: e.target.value })}
          />
        </KitField>
      </div>
    </KitModal>
  );
}

export function LabUnitDialog({
  itemName,
  unit,
  onSave,
  onClose,
}: {
  itemName: string;
  unit: LabUnit | null;
  onSave: (draft: LabUnitDraft) => Promise<boolean>;
  onClose: () => void;
}) {
  const { draft, set, saving, save } = useDialogSave(labUnitDraft(unit), onSave, onClose);
  return (
    <KitModal
      title={unit ? 'Edit unit' : `Add a unit of ${itemName}`}
      onClose={onClose}
      onSave={() => void save()}
      saving={saving}
      canSave={draft.label.trim() !== ''}
    >
      <div className={styles.grid}>
        <KitField label="Label">
          <KitInput value={draft.label} onChange={(e) => set({ label: e.target.value })} />
        </KitField>
        <KitField label="Serial number">
          <KitInput
            value={draft.serialNumber}
            onChange={(e) => set({ serialNumber: e.target.value })}
          />
        </KitField>
        <KitField label="Where it is kept">
          <KitInput value={draft.location} onChange={(e) => set({ location: e.target.value })} />
        </KitField>
        <KitField label="Status">
          <KitSelect
            options={UNIT_STATUSES}
            value={draft.status}
            onChange={(e) => set({ status: e.target.value })}
          />
        </KitField>
        <KitField label="Condition">
          <KitSelect
            options={UNIT_CONDITIONS}
            value={draft.condition}
            onChange={(e) => set({ condition: e.target.value })}
          />
        </KitField>
      </div>
    </KitModal>
  );
}
