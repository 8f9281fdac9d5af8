// The event form ("New Event" / "Edit Event"), shared by the list and the calendar.
import { useState } from 'react';
import { KitField, KitInput, KitModal, KitSelect, KitTextArea } from '@/ui/kit';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { Upload } from '@/ui/images/Upload';
import { SessionTermPicker, useSessions } from '@/ui/sessions';
import { toDateOnly, clockHHMM } from '@tvh/common/dates/utcDays';
import type { EventDraft } from '../hooks/useEvents';
import {
  AUDIENCES,
  categoryOf,
  EVENT_TYPES,
  IMPORTANCE_LEVELS,
  MAIN_CATEGORIES,
} from '../model/eventVocabulary';
import type { SchoolEvent } from '../model/schoolEvent';
import styles from './EventFormDialog.module.css';

export function newEventDraft(day: string): EventDraft {
  return {
    title: '',
    description: '',
    category: 'ACADEMIC',
    type: 'OTHER',
    startDate: day,
    endDate: day,
    startTime: '',
    endTime: '',
    importance: 'NORMAL',
    location: '',
    color: '#3b82f6',
    image: '',
    isRecurring: false,
    audience: AUDIENCES.map((a) => a.value),
    termId: '',
  };
}

export function draftOf(event: SchoolEvent): EventDraft {
  const start = toDateOnly(event.startDate);
  return {
    title: String(event.title ?? ''),
    description: String(event.description ?? ''),
    category: String(event.category ?? 'ACADEMIC'),
    type: String(event.type ?? 'OTHER'),
    startDate: start,
    endDate: toDateOnly(event.endDate) || start,
    startTime: clockHHMM(event.startTime),
    endTime: clockHHMM(event.endTime),
    importance: String(event.importance || 'NORMAL'),
    location: String(event.location ?? ''),
    color: String(event.color || categoryOf(event.category)?.color || '#3b82f6'),
    image: String(event.image ?? ''),
    isRecurring: event.isRecurring === true || event.isRecurring === 1,
    audience: Array.isArray(event.audience) ? event.audience : AUDIENCES.map((a) => a.value),
    termId: String(event.termId ?? ''),
  };
}

export function EventFormDialog({
  event,
  initial,
  saving,
  onSave,
  onClose,
}: {
  event: SchoolEvent | null;
  initial: EventDraft;
  saving: boolean;
  onSave(draft: EventDraft): void;
  onClose(): void;
}) {
  const [draft, setDraft] = useState<EventDraft>(initial);
  const sessions = useSessions();
  const online = useIsOnline();
  const [sessionId, setSessionId] = useState(
    () => sessions.sessionOfTerm(initial.termId)?.id ?? sessions.currentSessionId,
  );
  const set = (patch: Partial<EventDraft>) => setDraft((d) => ({ ...d, ...patch }));
  const categories = MAIN_CATEGORIES.some((c) => c.value === draft.category)
    ? MAIN_CATEGORIES
    : [
        ...MAIN_CATEGORIES,
        categoryOf(draft.category) ?? { value: draft.category, label: draft.category },
      ];
  const toggleAudience = (value: string) =>
    set({
      audience: draft.audience.includes(value)
        ? draft.audience.filter((a) => a !== value)
        : [...draft.audience, value],
    });

  return (
    <KitModal
      title={event ? 'Edit Event' : 'New Event'}
      onClose={onClose}
      onSave={() => onSave(draft)}
      saving={saving}
      saveLabel={event ? 'Save Changes' : 'Create Event'}
    >
      <div className={styles.form}>
        <KitField label="Title *">
          <KitInput
            placeholder="Event title"
            value={draft.title}
            onChange={(e) => set({ title: e.target.value })}
          />
        </KitField>
        <KitField label="Description">
          <KitTextArea
            placeholder="What is this event about?"
            value={draft.description}
            onChange={(e) => set({ description: e.target.value })}
          />
        </KitField>
        <div className={styles.pair}>
          <KitField label="Category *">
            <KitSelect
              value={draft.category}
              options={categories.map((c) => [c.value, c.label] as const)}
              onChange={(e) => set({ category: e.target.value })}
            />
          </KitField>
          <KitField label="Type *">
            <KitSelect
              value={draft.type}
              options={EVENT_TYPES.map((t) => [t.value, t.label] as const)}
              onChange={(e) => set({ type: e.target.value })}
            />
          </KitField>
        </div>
        <div className={styles.pair}>
          <KitField label="Start Date *">
            <KitInput
              type="date"
              value={draft.startDate}
              onChange={(e) => {
                const startDate = e.target.value;
                set({
                  startDate,
                  ...(!draft.endDate || draft.endDate < startDate ? { endDate: startDate } : {}),
                });
              }}
            />
          </KitField>
          <KitField label="End Date *">
            <KitInput
              type="date"
              min={draft.startDate}
              value={draft.endDate}
              onChange={(e) => set({ endDate: e.target.value })}
            />
          </KitField>
        </div>
        <div className={styles.pair}>
          <KitField label="Start Time">
            <KitInput
              type="time"
              value={draft.startTime}
              onChange={(e) => set({ startTime: e.target.value })}
            />
          </KitField>
          <KitField label="End Time">
            <KitInput
              type="time"
              value={draft.endTime}
              onChange={(e) => set({ endTime: e.target.value })}
            />
          </KitField>
        </div>
        <div className={styles.pair}>
          <KitField label="Importance">
            <KitSelect
              value={draft.importance}
              options={IMPORTANCE_LEVELS.map((i) => [i.value, i.label] as const)}
              onChange={(e) => set({ importance: e.target.value })}
            />
          </KitField>
          <KitField label="Location">
            <KitInput
              placeholder="Room, building, or online"
              value={draft.location}
              onChange={(e) => set({ location: e.target.value })}
            />
          </KitField>
        </div>
        <KitField label="Color">
          <span className={styles.color}>
            <input
              type="color"
              aria-label="Color"
              value={draft.color}
              onChange={(e) => set({ color: e.target.value })}
            />
            <code>{draft.color}</code>
          </span>
        </KitField>
        <Upload
          id="event-image"
          heading="Image (optional, needs a connection to upload)"
          image={draft.image || null}
          folder="events"
          allowUrl
          isOnline={online}
          // An event's picture is a banner of any shape, so it is taken as chosen.
          enableCrop={false}
          addHandler={(image) => set({ image })}
          cancelHandler={() => set({ image: '' })}
        />
        {sessions.sessions.length ? (
          <div className={styles.pair}>
            <SessionTermPicker
              data={sessions}
              sessionId={sessionId}
              termId={draft.termId}
              onChange={(choice) => {
                setSessionId(choice.sessionId);
                set({ termId: choice.termId });
              }}
              wrap={(label, control) => (
                <KitField key={label} label={label === 'Term' ? 'Term (optional)' : label}>
                  {control}
                </KitField>
              )}
            />
          </div>
        ) : null}
        <label className={styles.switch}>
          <input
            type="checkbox"
            role="switch"
            checked={draft.isRecurring}
            onChange={(e) => set({ isRecurring: e.target.checked })}
          />
          Recurring event
        </label>
        <fieldset className={styles.audience}>
          <legend>Audience</legend>
          {AUDIENCES.map((a) => (
            <button
              key={a.value}
              type="button"
              aria-pressed={draft.audience.includes(a.value)}
              className={draft.audience.includes(a.value) ? styles.on : styles.off}
              onClick={() => toggleAudience(a.value)}
            >
              {a.label}
            </button>
          ))}
        </fieldset>
      </div>
    </KitModal>
  );
}
