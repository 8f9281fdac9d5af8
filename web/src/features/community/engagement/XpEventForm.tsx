// The double-XP event form: how much extra, when, and for which activities. What is entered
// goes to the server as it is; the server refuses an event longer than 31 days.
import { useState } from 'react';
import { KitField, KitInput, KitModal, KitSelect } from '@/ui/kit';
import { ACTIVITIES, newXpEvent } from './engagementRules';
import { Ticks } from './Ticks';
import { useDialogSave } from './useDialogSave';
import styles from './engagement.module.css';

export interface XpEvent {
  id: string;
  title: string;
  multiplier: number;
  actions?: string[] | null;
  startDay: string;
  endDay: string;
}

const MULTIPLIERS = [
  ['1.5', '1.5× points'],
  ['2', 'Double points (2×)'],
  ['3', 'Triple points (3×)'],
] as const;

const ACTIVITY_CHOICES = Object.entries(ACTIVITIES).map(([id, [, label]]) => ({ id, label }));

export function XpEventForm({
  event,
  now,
  onSave,
  onClose,
}: {
  event: XpEvent | null;
  now: number;
  onSave: (input: Record<string, unknown>) => Promise<boolean>;
  onClose: () => void;
}) {
  const [draft, setDraft] = useState(() =>
    event
      ? {
          title: event.title,
          multiplier: event.multiplier,
          actions: [...(event.actions ?? [])],
          startDay: event.startDay,
          endDay: event.endDay,
        }
      : newXpEvent(now),
  );
  const dialog = useDialogSave(onSave, onClose);
  const set = (part: Partial<typeof draft>) => setDraft((d) => ({ ...d, ...part }));
  const save = () => dialog.save({ ...draft });

  return (
    <KitModal
      title={event ? 'Edit event' : 'New event'}
      onClose={onClose}
      onSave={() => void save()}
      saving={dialog.saving}
      saveLabel="Save event"
    >
      <div className={styles.form}>
        <KitField label="Name">
          <KitInput
            value={draft.title}
            maxLength={60}
            placeholder="Book Week"
            onChange={(e) => set({ title: e.target.value })}
          />
        </KitField>
        <KitField label="Points multiplier">
          <KitSelect
            value={String(draft.multiplier)}
            options={MULTIPLIERS}
            onChange={(e) => set({ multiplier: Number(e.target.value) })}
          />
        </KitField>
        <div className={styles.pair}>
          <KitField label="Starts">
            <KitInput
              type="date"
              value={draft.startDay}
              onChange={(e) => set({ startDay: e.target.value })}
            />
          </KitField>
          <KitField label="Ends (up to 31 days)">
            <KitInput
              type="date"
              value={draft.endDay}
              onChange={(e) => set({ endDay: e.target.value })}
            />
          </KitField>
        </div>
        <Ticks
          legend="Activities boosted — leave all unticked to boost every learning activity"
          choices={ACTIVITY_CHOICES}
          picked={draft.actions}
          onChange={(actions) => set({ actions })}
        />
        <p className={styles.muted}>
          Attendance and bonuses are never multiplied, and a student&apos;s streak bonus and the
          event together never go above 3×.
        </p>
      </div>
    </KitModal>
  );
}
