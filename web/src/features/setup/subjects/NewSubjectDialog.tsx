import { useState } from 'react';
import { KitInput, KitSelect } from '@/ui/kit/KitControls';
import { KitField } from '@/ui/kit/KitField';
import { KitModal } from '@/ui/kit/KitModal';
import { SUBJECT_CATEGORIES, SUBJECT_TYPES } from './subjectModel';

export interface NewSubject {
  name: string;
  category: string;
  type: string;
}

export function NewSubjectDialog({
  onClose,
  onCreate,
}: {
  onClose(): void;
  onCreate(subject: NewSubject): Promise<unknown>;
}) {
  const [name, setName] = useState('');
  const [category, setCategory] = useState<string>('ALL');
  const [type, setType] = useState<string>('GENERAL');
  const [running, setRunning] = useState(false);

  const create = async () => {
    if (!name.trim()) return;
    setRunning(true);
    try {
      await onCreate({ name, category, type });
    } finally {
      setRunning(false);
    }
  };

  return (
    <KitModal
      title="New subject"
      onClose={onClose}
      onSave={() => void create()}
      saving={running}
      saveLabel={running ? 'Creating…' : 'Create subject'}
      canSave={!running && name.trim() !== ''}
    >
      <KitField label="Subject name *">
        <KitInput
          value={name}
          placeholder="e.g. Mathematics"
          onChange={(e) => setName(e.target.value)}
          autoFocus
        />
      </KitField>
      <KitField label="Category">
        <KitSelect
          value={category}
          onChange={(e) => setCategory(e.target.value)}
          options={SUBJECT_CATEGORIES}
        />
      </KitField>
      <KitField label="Type">
        <KitSelect value={type} onChange={(e) => setType(e.target.value)} options={SUBJECT_TYPES} />
      </KitField>
    </KitModal>
  );
}
