// The school's observation rubric: its name, its levels (lowest first) and what an observer
// looks for. Leads only; observations already written keep the rubric they were written with.
import { Plus, Trash2 } from 'lucide-react';
import { useEffect, useState } from 'react';
import {
  OBSERVATION_RUBRIC,
  RESET_OBSERVATION_RUBRIC,
  SAVE_OBSERVATION_RUBRIC,
} from '../api/teachingQualityDocuments';
import { confirmAction, KitButton, KitField, KitInput } from '@/ui/kit';
import { useServerAnswer } from '../hooks/useServerAnswer';
import { useToastedMutation } from '@/ui/data/useServerMutation';
import type { ObservationRubric } from '../quality/trackerModel';
import styles from './TeachingQuality.module.css';

interface Item {
  key?: string;
  label: string;
  description: string;
}

export function ObservationRubricEditor() {
  const send = useToastedMutation();
  const rubric = useServerAnswer<ObservationRubric>(OBSERVATION_RUBRIC, {});
  const [name, setName] = useState('');
  const [levels, setLevels] = useState<string[]>([]);
  const [items, setItems] = useState<Item[]>([]);
  const [saving, setSaving] = useState(false);
  useEffect(() => {
    if (!rubric.data) return;
    setName(rubric.data.name);
    setLevels(rubric.data.levels);
    setItems(rubric.data.criteria);
  }, [rubric.data]);

  if (rubric.error)
    return (
      <p className={styles.alert} role="alert">
        {rubric.error}
      </p>
    );
  if (!rubric.data) return <p className={styles.muted}>Loading…</p>;

  const save = async () => {
    setSaving(true);
    const done = await send(
      SAVE_OBSERVATION_RUBRIC,
      {
        input: {
          name,
          levels,
          criteria: items.map((i) => ({
            ...(i.key ? { key: i.key } : {}),
            label: i.label,
            description: i.description,
          })),
        },
      },
      'Rubric saved',
    );
    setSaving(false);
    if (done) await rubric.reload();
  };
  const reset = async () => {
    const sure = await confirmAction("Go back to TVH's own rubric? Your changes will be removed.", {
      confirmLabel: 'Reset',
    });
    if (!sure) return;
    const done = await send(RESET_OBSERVATION_RUBRIC, {}, 'Rubric reset');
    if (done) await rubric.reload();
  };
  const setItem = (index: number, patch: Partial<Item>) =>
    setItems((list) => list.map((i, n) => (n === index ? { ...i, ...patch } : i)));

  return (
    <div className={styles.stack}>
      <p className={styles.muted}>
        What an observer looks for in a lesson. Word each item as something that can be seen in the
        room. Observations already written keep the rubric they were written with.
        {rubric.data.custom ? '' : " This is TVH's own rubric; saving makes it your school's."}
      </p>
      <KitField label="Name">
        <KitInput value={name} onChange={(e) => setName(e.target.value)} />
      </KitField>
      <h3 className={styles.subhead}>Levels, lowest first</h3>
      <p className={styles.muted}>
        The first level should mean &quot;not seen in this lesson&quot;, not a low mark.
      </p>
      {levels.map((level, n) => (
        <div key={n} className={styles.markRow}>
          <KitField label={`Level ${n + 1}`}>
            <KitInput
              value={level}
              onChange={(e) => setLevels(levels.map((l, i) => (i === n ? e.target.value : l)))}
            />
          </KitField>
          <KitButton kind="ghost" onClick={() => setLevels(levels.filter((_, i) => i !== n))}>
            <Trash2 size={16} aria-hidden /> Remove
          </KitButton>
        </div>
      ))}
      <div className={styles.actions}>
        <KitButton kind="ghost" onClick={() => setLevels([...levels, ''])}>
          <Plus size={16} aria-hidden /> Add a level
        </KitButton>
      </div>
      <h3 className={styles.subhead}>What to look for</h3>
      {items.map((item, n) => (
        <div key={item.key ?? `new-${n}`} className={styles.week}>
          <div className={styles.markRow}>
            <KitField label={`Item ${n + 1}`}>
              <KitInput
                value={item.label}
                placeholder="Students took part"
                onChange={(e) => setItem(n, { label: e.target.value })}
              />
            </KitField>
            <KitButton kind="ghost" onClick={() => setItems(items.filter((_, i) => i !== n))}>
              <Trash2 size={16} aria-hidden /> Remove
            </KitButton>
          </div>
          <KitField label="Description">
            <KitInput
              value={item.description}
              placeholder="What it looks like in the room"
              onChange={(e) => setItem(n, { description: e.target.value })}
            />
          </KitField>
        </div>
      ))}
      <div className={styles.actions}>
        <KitButton
          kind="ghost"
          onClick={() => setItems([...items, { label: '', description: '' }])}
        >
          <Plus size={16} aria-hidden /> Add an item
        </KitButton>
      </div>
      <div className={styles.actions}>
        <KitButton busy={saving} onClick={() => void save()} busyLabel="Saving…">
          Save rubric
        </KitButton>
        {rubric.data.custom ? (
          <KitButton kind="ghost" onClick={() => void reset()}>
            Reset to TVH&apos;s rubric
          </KitButton>
        ) : null}
      </div>
    </div>
  );
}
