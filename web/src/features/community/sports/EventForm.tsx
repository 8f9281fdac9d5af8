// The form of a new or edited event.
import { useState, type FormEvent } from 'react';
import { KitButton, KitField, KitInput, KitSelect, KitTextArea } from '@/ui/kit';
import { toDateTimeLocal } from '@tvh/common/dates/formatDate';
import { CREATE_SPORTS_EVENT, UPDATE_SPORTS_EVENT } from '../api/sportsDocuments';
import { useSportsMeet } from './SportsMeetProvider';
import {
  EVENT_GENDER,
  EVENT_KIND,
  EVENT_STATUS,
  RESULT_UNIT,
  type SportsEvent,
} from './sportsModel';
import styles from './sports.module.css';

export function EventForm({ event, onDone }: { event: SportsEvent | null; onDone: () => void }) {
  const { meetId, busy, run } = useSportsMeet();
  const [f, setF] = useState({
    name: event?.name ?? '',
    category: event?.category ?? 'TRACK',
    gender: event?.gender ?? 'MALE',
    division: event?.division ?? '',
    resultUnit: event?.resultUnit ?? 'TIME',
    perHouse: String(event?.maxParticipantsPerHouse ?? 3),
    time: event?.scheduledTime ? toDateTimeLocal(event.scheduledTime) : '',
    status: event?.status ?? 'UPCOMING',
    description: event?.description ?? '',
  });
  const set = (patch: Partial<typeof f>) => setF({ ...f, ...patch });
  const submit = async (e?: FormEvent) => {
    e?.preventDefault();
    if (!f.name.trim()) return;
    const input = {
      name: f.name.trim(),
      category: f.category,
      gender: f.gender,
      division: f.division.trim(),
      resultUnit: f.resultUnit,
      status: f.status,
      scheduledTime: f.time ? new Date(f.time).toISOString() : null,
      maxParticipantsPerHouse: Number(f.perHouse) || 3,
      description: f.description,
    };
    const done = event
      ? await run(UPDATE_SPORTS_EVENT, { id: event.id, input }, 'Event saved.')
      : await run(CREATE_SPORTS_EVENT, { meetId, input }, 'Event added.');
    if (done) onDone();
  };
  return (
    <form
      className={styles.card}
      onSubmit={(e) => void submit(e)}
      aria-label={event ? 'Edit event' : 'New event'}
    >
      <h2 className={styles.cardTitle}>{event ? 'Edit event' : 'New event'}</h2>
      <div className={styles.form}>
        <KitField label="Name">
          <KitInput
            required
            maxLength={120}
            placeholder="100m Sprint"
            value={f.name}
            onChange={(e) => set({ name: e.target.value })}
          />
        </KitField>
        <KitField label="Kind">
          <KitSelect
            options={EVENT_KIND}
            value={f.category}
            onChange={(e) => set({ category: e.target.value })}
          />
        </KitField>
        <KitField label="For">
          <KitSelect
            options={EVENT_GENDER}
            value={f.gender}
            onChange={(e) => set({ gender: e.target.value })}
          />
        </KitField>
        <KitField label="Division (optional)">
          <KitInput
            maxLength={60}
            placeholder="Junior, Senior, Under 13…"
            value={f.division}
            onChange={(e) => set({ division: e.target.value })}
          />
        </KitField>
        <KitField label="Measured in">
          <KitSelect
            options={RESULT_UNIT}
            value={f.resultUnit}
            onChange={(e) => set({ resultUnit: e.target.value })}
          />
        </KitField>
        <KitField label="Athletes per house">
          <KitInput
            type="number"
            min={1}
            max={50}
            value={f.perHouse}
            onChange={(e) => set({ perHouse: e.target.value })}
          />
        </KitField>
        <KitField label="Time (optional)">
          <KitInput
            type="datetime-local"
            value={f.time}
            onChange={(e) => set({ time: e.target.value })}
          />
        </KitField>
        {event ? (
          <KitField label="Status">
            <KitSelect
              options={EVENT_STATUS}
              value={f.status}
              onChange={(e) => set({ status: e.target.value })}
            />
          </KitField>
        ) : null}
      </div>
      <KitField label="Notes (optional)">
        <KitTextArea
          maxLength={1000}
          value={f.description}
          onChange={(e) => set({ description: e.target.value })}
        />
      </KitField>
      <div className={styles.row}>
        <KitButton onClick={() => void submit()} busy={busy} busyLabel="Saving…">
          {event ? 'Save event' : 'Add event'}
        </KitButton>
        <KitButton kind="ghost" onClick={onDone}>
          Cancel
        </KitButton>
      </div>
    </form>
  );
}
