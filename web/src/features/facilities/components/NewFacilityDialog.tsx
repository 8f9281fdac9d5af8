// The list's quick "New Facility" dialog: the facility is written to this computer first and
// queued, online or not; the sync engine sends it.
import { useState } from 'react';
import { KitField, KitInput, KitModal, KitTextArea } from '@/ui/kit';
import { listDialogRecord, localId, type ListDraft } from '../facilityRules';
import styles from './AssetList.module.css';
import { useQueuedCreate } from './useQueuedCreate';

const EMPTY: ListDraft = {
  name: '',
  type: '',
  category: '',
  capacity: '',
  location: '',
  description: '',
  isAvailable: true,
};

export function NewFacilityDialog({
  school,
  onClose,
  onCreated,
  now = () => new Date(),
}: {
  school: string | null;
  onClose: () => void;
  onCreated: () => unknown;
  now?: () => Date;
}) {
  const [draft, setDraft] = useState<ListDraft>(EMPTY);
  const {
    create: write,
    saving,
    failure,
  } = useQueuedCreate('facilities', 'Failed to create facility');
  const set = (patch: Partial<ListDraft>) => setDraft((d) => ({ ...d, ...patch }));

  const create = async () => {
    if (!(await write(listDialogRecord(draft, localId('fac'), school, now())))) return;
    await onCreated();
    onClose();
  };

  return (
    <KitModal
      title="New Facility"
      onClose={onClose}
      onSave={create}
      saving={saving}
      saveLabel="Create Facility"
      savingLabel="Creating…"
      canSave={draft.name.trim() !== ''}
    >
      <div className={styles.form}>
        <KitField label="Facility Name *">
          <KitInput
            placeholder="e.g. Science Lab A"
            value={draft.name}
            onChange={(e) => set({ name: e.target.value })}
          />
        </KitField>
        <KitField label="Type">
          <KitInput
            placeholder="e.g. Laboratory"
            value={draft.type}
            onChange={(e) => set({ type: e.target.value })}
          />
        </KitField>
        <KitField label="Category">
          <KitInput
            placeholder="e.g. STEM"
            value={draft.category}
            onChange={(e) => set({ category: e.target.value })}
          />
        </KitField>
        <KitField label="Capacity">
          <KitInput
            type="number"
            min={0}
            placeholder="e.g. 30"
            value={draft.capacity}
            onChange={(e) => set({ capacity: e.target.value })}
          />
        </KitField>
        <KitField label="Location">
          <KitInput
            placeholder="e.g. Block B, 2nd Floor"
            value={draft.location}
            onChange={(e) => set({ location: e.target.value })}
          />
        </KitField>
        <KitField label="Description">
          <KitTextArea
            rows={3}
            placeholder="Optional description…"
            value={draft.description}
            onChange={(e) => set({ description: e.target.value })}
          />
        </KitField>
        <label className={styles.check}>
          <input
            type="checkbox"
            checked={draft.isAvailable}
            onChange={(e) => set({ isAvailable: e.target.checked })}
          />
          Available for booking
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
