// A badge of the school's own: what earns it, how much, its icon, and the award it may give.
import { useState } from 'react';
import { KitField, KitInput, KitModal, KitSelect } from '@/ui/kit';
import { useDialogSave } from './useDialogSave';
import styles from './engagement.module.css';

export interface SchoolBadge {
  id: string;
  title: string;
  description?: string | null;
  icon?: string | null;
  metric: string;
  target: number;
  award?: string | null;
}

export interface BadgeChoices {
  metrics: readonly { key: string; label: string }[];
  icons: readonly string[];
  awards: readonly { id: string; title: string }[];
}

export function BadgeForm({
  badge,
  choices,
  onSave,
  onClose,
}: {
  badge: SchoolBadge | null;
  choices: BadgeChoices;
  onSave: (input: Record<string, unknown>) => Promise<boolean>;
  onClose: () => void;
}) {
  const [title, setTitle] = useState(badge?.title ?? '');
  const [description, setDescription] = useState(badge?.description ?? '');
  const [metric, setMetric] = useState(badge?.metric ?? 'books');
  const [target, setTarget] = useState(String(badge?.target ?? 10));
  const [award, setAward] = useState(badge?.award ?? '');
  const [icon, setIcon] = useState(badge?.icon ?? 'star-circle');
  const dialog = useDialogSave(onSave, onClose);

  const save = () =>
    dialog.save({
      title,
      description,
      icon,
      metric,
      target: Number(target),
      award: award || null,
    });

  return (
    <KitModal
      title={badge ? 'Edit badge' : 'New badge'}
      onClose={onClose}
      onSave={() => void save()}
      saving={dialog.saving}
      saveLabel="Save badge"
    >
      <div className={styles.form}>
        <KitField label="Name">
          <KitInput
            value={title}
            maxLength={40}
            placeholder="Reading Champion"
            onChange={(e) => setTitle(e.target.value)}
          />
        </KitField>
        <KitField label="Description (optional)">
          <KitInput
            value={description}
            maxLength={120}
            onChange={(e) => setDescription(e.target.value)}
          />
        </KitField>
        <div className={styles.pair}>
          <KitField label="Earned for">
            <KitSelect
              value={metric}
              options={choices.metrics.map((m) => [m.key, m.label] as const)}
              onChange={(e) => setMetric(e.target.value)}
            />
          </KitField>
          <KitField label="Target">
            <KitInput
              type="number"
              min={1}
              max={10000}
              value={target}
              onChange={(e) => setTarget(e.target.value)}
            />
          </KitField>
        </div>
        <KitField label="Gives this award (optional)">
          <KitSelect
            value={award}
            placeholder="No award"
            options={choices.awards.map((a) => [a.id, a.title] as const)}
            onChange={(e) => setAward(e.target.value)}
          />
        </KitField>
        <KitField label="Icon">
          <KitSelect
            value={icon}
            options={choices.icons.map((name) => [name, name] as const)}
            onChange={(e) => setIcon(e.target.value)}
          />
        </KitField>
      </div>
    </KitModal>
  );
}
