// The fee types inside the fees card: shown or hidden, renamed and added on the school's server.
// Every answer is the whole list, which goes into the school record so the amounts above follow.
import { Plus } from 'lucide-react';
import { useState } from 'react';
import { PromptInput } from '@/ui/components/Prompt';
import { KitButton, KitField, KitInput, useNotify } from '@/ui/kit';
import { feeTypesIn, type FeeType } from '@tvh/common/school/feeTypes';
import { useFeeTypeChange } from '@/ui/school/useFeeTypeChange';
import type { StoredRecord } from '@/ui/store/records';
import { ADD_FEE_TYPE } from '@/sync/operations/feeTypeDocuments';
import { RENAME_FEE_TYPE, SET_FEE_TYPE_VISIBILITY } from '../api/feeTypeDocuments';
import { renameTo } from '../feeTypeChanges';
import { SubSection } from './SubSection';
import { SwitchRow } from './SwitchRow';
import styles from './FeeTypesPanel.module.css';

export function FeeTypesPanel({
  school,
  onRenamed,
}: {
  school: StoredRecord;
  onRenamed: (oldName: string, newName: string) => void;
}) {
  const notify = useNotify();
  const { change, busy } = useFeeTypeChange();
  const [renaming, setRenaming] = useState<FeeType | null>(null);
  const [newName, setNewName] = useState('');
  const types = feeTypesIn(school.feeTypes);

  const rename = async (from: FeeType, typed: string) => {
    setRenaming(null);
    const to = renameTo(from.name, typed);
    if (to === null) return;
    const done = await change(
      RENAME_FEE_TYPE,
      { input: { oldName: from.name, newName: to } },
      'Could not rename fee type.',
    );
    if (!done) return;
    onRenamed(from.name, to);
    notify(
      'success',
      `Renamed to "${to}" — existing payments/invoices under the old name were updated too.`,
    );
  };

  const add = async () => {
    const name = newName.trim();
    if (!name) return;
    if (await change(ADD_FEE_TYPE, { input: { name } }, 'Could not add fee type.')) setNewName('');
  };

  return (
    <SubSection title="Fee Types">
      <ul className={styles.list}>
        {types.map((t) => (
          <li key={t.name} className={styles.item}>
            <div className={styles.switch}>
              <SwitchRow
                label={t.name}
                checked={t.isVisible}
                disabled={busy}
                onChange={(isVisible) =>
                  void change(
                    SET_FEE_TYPE_VISIBILITY,
                    { name: t.name, isVisible },
                    'Could not update fee type.',
                  )
                }
              />
            </div>
            <KitButton
              kind="ghost"
              disabled={busy}
              aria-label={`Rename ${t.name}`}
              onClick={() => setRenaming(t)}
            >
              Rename
            </KitButton>
          </li>
        ))}
      </ul>
      <div className={styles.add}>
        <KitField label="Add fee type">
          <KitInput
            value={newName}
            placeholder="e.g. Practical"
            disabled={busy}
            onChange={(e) => setNewName(e.target.value)}
            onKeyDown={(e) => {
              if (e.key === 'Enter') void add();
            }}
          />
        </KitField>
        <KitButton busy={busy} disabled={newName.trim() === ''} onClick={() => void add()}>
          <Plus size={16} aria-hidden="true" /> Add
        </KitButton>
      </div>
      <PromptInput
        header={renaming ? `Rename "${renaming.name}" to:` : ''}
        show={renaming !== null}
        setShow={(show) => {
          if (!show) setRenaming(null);
        }}
        defaultValue={renaming?.name ?? ''}
        onSubmit={(value) => {
          if (renaming) void rename(renaming, value);
        }}
      />
    </SubSection>
  );
}
