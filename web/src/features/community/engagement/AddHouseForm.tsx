// Adds a house to the school's list: the name is what students' House field must say.
import { useState } from 'react';
import { CREATE_SCHOOL_HOUSE } from '../api/engagementDocuments';
import { useToastedMutation } from '@/ui/data/useServerMutation';
import { KitButton, KitField, KitInput, KitRow } from '@/ui/kit';
import styles from './engagement.module.css';

const START_COLOUR = '#4ac098';

export function AddHouseForm({
  schoolId,
  onAdded,
}: {
  schoolId: string | null;
  onAdded: () => void;
}) {
  const send = useToastedMutation();
  const [name, setName] = useState('');
  const [color, setColor] = useState(START_COLOUR);
  const [motto, setMotto] = useState('');
  const [adding, setAdding] = useState(false);

  const add = async () => {
    // The button waits for the school; the server would only refuse a house for none.
    if (!schoolId) return;
    setAdding(true);
    const done = await send(
      CREATE_SCHOOL_HOUSE,
      { schoolId, input: { name, color, motto } },
      `Added ${name}.`,
    );
    setAdding(false);
    if (!done) return;
    setName('');
    setColor(START_COLOUR);
    setMotto('');
    onAdded();
  };

  return (
    <section aria-label="Add a house">
      <h2 className={styles.heading}>Add a house</h2>
      <KitRow>
        <KitField label="Name">
          <KitInput
            value={name}
            maxLength={40}
            placeholder="Red"
            onChange={(e) => setName(e.target.value)}
          />
        </KitField>
        <KitField label="Colour">
          <KitInput type="color" value={color} onChange={(e) => setColor(e.target.value)} />
        </KitField>
        <KitField label="Motto (optional)">
          <KitInput value={motto} maxLength={120} onChange={(e) => setMotto(e.target.value)} />
        </KitField>
      </KitRow>
      <div className={styles.actions}>
        <KitButton disabled={adding || !name.trim() || !schoolId} onClick={() => void add()}>
          {adding ? 'Adding…' : 'Add house'}
        </KitButton>
      </div>
      <p className={styles.muted}>
        Names must match what&apos;s typed in students&apos; House field (capitals don&apos;t
        matter).
      </p>
    </section>
  );
}
