// The laboratory screen's dialogs: an equipment item, and a unit of one.
import { KitField, KitInput, KitModal, KitTextArea } from '@/ui/kit';
import styles from '../components/AssetForm.module.css';
import { DraftInput, DraftSelect } from '../components/DraftFields';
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
          <DraftInput label="Name" field="name" draft={draft} set={set} />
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
  const bound = { draft, set };
  return (
    <KitModal
      title={unit ? 'Edit unit' : `Add a unit of ${itemName}`}
      onClose={onClose}
      onSave={() => void save()}
      saving={saving}
      canSave={draft.label.trim() !== ''}
    >
      <div className={styles.grid}>
        <DraftInput label="Label" field="label" {...bound} />
        <DraftInput label="Serial number" field="serialNumber" {...bound} />
        <DraftInput label="Where it is kept" field="location" {...bound} />
        <DraftSelect label="Status" field="status" options={UNIT_STATUSES} {...bound} />
        <DraftSelect label="Condition" field="condition" options={UNIT_CONDITIONS} {...bound} />
      </div>
    </KitModal>
  );
}
