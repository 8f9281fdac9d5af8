// The list's quick "New Equipment" dialog: the item is written to this computer first and
// queued, online or not; the sync engine sends it.
import { useState } from 'react';
import { KitField, KitInput, KitModal, KitTextArea } from '@/ui/kit';
import { localId } from '../facilityRules';
import { quantityToSend } from '../equipmentRules';
import type { EquipmentRow } from '../equipment/readEquipmentPage';
import styles from './AssetList.module.css';
import { useQueuedCreate } from './useQueuedCreate';

export function NewEquipmentDialog({
  school,
  onClose,
  onCreated,
  now = () => new Date(),
}: {
  school: string | null;
  onClose: () => void;
  onCreated: (item: EquipmentRow) => unknown;
  now?: () => Date;
}) {
  const [name, setName] = useState('');
  const [type, setType] = useState('');
  const [quantity, setQuantity] = useState('1');
  const [description, setDescription] = useState('');
  const [grouped, setGrouped] = useState(false);
  const {
    create: write,
    saving,
    failure,
  } = useQueuedCreate(
    'equipment',
    'Failed to create equipment',
    '[EquipmentManager] create failed:',
  );

  const create = async () => {
    const at = now().toISOString();
    const item = {
      id: localId('row'),
      school,
      name: name.trim(),
      type: type.trim(),
      description: description.trim(),
      quantity: quantityToSend(quantity, 0),
      isGrouped: grouped ? 1 : 0,
      unitIds: [],
      createdAt: at,
      updatedAt: at,
    };
    if (!(await write(item))) return;
    await onCreated({ ...item, isDirty: 1 });
    onClose();
  };

  return (
    <KitModal
      title="New Equipment"
      onClose={onClose}
      onSave={create}
      saving={saving}
      saveLabel="Create Equipment"
      savingLabel="Creating…"
      canSave={name.trim() !== ''}
    >
      <div className={styles.form}>
        <KitField label="Equipment Name *">
          <KitInput
            placeholder="e.g. Projector"
            value={name}
            onChange={(e) => setName(e.target.value)}
          />
        </KitField>
        <KitField label="Type">
          <KitInput
            placeholder="e.g. Electronics"
            value={type}
            onChange={(e) => setType(e.target.value)}
          />
        </KitField>
        <KitField label="Quantity">
          <KitInput
            type="number"
            min={0}
            value={quantity}
            onChange={(e) => setQuantity(e.target.value)}
          />
        </KitField>
        <KitField label="Description">
          <KitTextArea
            rows={3}
            placeholder="Optional description…"
            value={description}
            onChange={(e) => setDescription(e.target.value)}
          />
        </KitField>
        <label className={styles.check}>
          <input type="checkbox" checked={grouped} onChange={(e) => setGrouped(e.target.checked)} />
          Grouped equipment (has units)
        </label>
        {failure ? (
          <p role="alert" className={styles.alert}>
            {failure}
          </p>
        ) : null}
      </div>
    </KitModal>
  );
}
