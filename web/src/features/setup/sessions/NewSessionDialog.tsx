import { useState } from 'react';
import { KitInput } from '@/ui/kit/KitControls';
import { KitField } from '@/ui/kit/KitField';
import { KitModal } from '@/ui/kit/KitModal';
import type { StoredRecord } from '@/ui/store/records';
import type { EducationSystem } from '@/config/educationSystems';
import { KitButton } from '@/ui/kit/KitButton';
import { SessionSystemPicker } from './SessionSystemPicker';
import type { NewSessionInput } from './useSessionManager';
import styles from './NewSessionDialog.module.css';

export interface NewSessionDialogProps {
  school: StoredRecord;
  onClose(): void;
  onCreate(input: NewSessionInput): Promise<unknown>;
}

const defaultDescription = (year: number) => `${year}/${year + 1} Academic Session`;

function systemName(school: StoredRecord): string {
  const system = school.educationSystem as { system?: unknown } | null | undefined;
  return typeof system?.system === 'string' && system.system ? system.system : 'Not set';
}

export function NewSessionDialog({ school, onClose, onCreate }: NewSessionDialogProps) {
  const thisYear = new Date().getFullYear();
  const [year, setYear] = useState<string>(String(thisYear));
  const [description, setDescription] = useState(defaultDescription(thisYear));
  const [running, setRunning] = useState(false);
  const [system, setSystem] = useState<EducationSystem | null>(null);
  const [choosing, setChoosing] = useState(false);

  const changeYear = (text: string) => {
    setYear(text);
    const n = Number(text);
    if (Number.isInteger(n)) setDescription(defaultDescription(n));
  };

  const create = async () => {
    const n = Number(year);
    if (!year || !Number.isInteger(n)) return;
    setRunning(true);
    try {
      await onCreate({ year: n, description, system });
    } finally {
      setRunning(false);
    }
  };

  return (
    <KitModal
      title="New Academic Session"
      onClose={onClose}
      onSave={() => void create()}
      saving={running}
      saveLabel={running ? 'Creating…' : 'Create Session'}
      canSave={!running && year !== ''}
    >
      <KitField label="Academic Year (Start Year)">
        <KitInput
          type="number"
          min={2000}
          max={2100}
          value={year}
          onChange={(e) => changeYear(e.target.value)}
        />
      </KitField>
      <KitField label="Description">
        <KitInput value={description} onChange={(e) => setDescription(e.target.value)} />
      </KitField>
      <div className={styles.system}>
        <span className={styles.label}>Education System</span>
        <span className={styles.value}>
          {system ? system.system : `${systemName(school)} (current)`}
          <KitButton kind="ghost" onClick={() => setChoosing(true)}>
            Change
          </KitButton>
        </span>
      </div>
      {system ? (
        <p className={styles.note}>
          This session&apos;s terms will be generated from {system.system} instead — the
          school&apos;s education system will be updated too. Existing classes and subjects are not
          affected.
        </p>
      ) : null}
      {choosing ? (
        <SessionSystemPicker onChoose={setSystem} onClose={() => setChoosing(false)} />
      ) : null}
    </KitModal>
  );
}
