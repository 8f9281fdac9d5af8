// Pieces both event pages draw: the filter bar, the legend, audience chips and the dialogs.
import { counted } from '@tvh/common/naming/counted';
import { KitButton, KitInput, KitModal, KitSelect, KitToolbar } from '@/ui/kit';
import { dateText, isRecurring, timeText, audienceOf } from '../model/eventText';
import {
  AUDIENCES,
  EVENT_CATEGORIES,
  EVENT_TYPES,
  importanceTag,
  MAIN_CATEGORIES,
  typeOf,
} from '../model/eventVocabulary';
import { eventColor, isExamEntry, type EventFilter, type SchoolEvent } from '../model/schoolEvent';
import styles from './EventPieces.module.css';
import { EventImage } from './EventImage';

export function EventFilterBar({
  filter,
  onChange,
  count,
}: {
  filter: EventFilter;
  onChange(next: EventFilter): void;
  count?: number;
}) {
  return (
    <KitToolbar>
      <KitInput
        aria-label="Search events"
        placeholder="Search events…"
        value={filter.search}
        onChange={(e) => onChange({ ...filter, search: e.target.value })}
      />
      <KitSelect
        aria-label="Category"
        value={filter.category}
        placeholder="All categories"
        options={EVENT_CATEGORIES.map((c) => [c.value, c.label] as const)}
        onChange={(e) => onChange({ ...filter, category: e.target.value })}
      />
      <KitSelect
        aria-label="Type"
        value={filter.type}
        placeholder="All types"
        options={EVENT_TYPES.map((t) => [t.value, t.label] as const)}
        onChange={(e) => onChange({ ...filter, type: e.target.value })}
      />
      {count !== undefined ? <span className={styles.count}>{counted(count, 'event')}</span> : null}
    </KitToolbar>
  );
}

export function CategoryLegend({ withHoliday = false }: { withHoliday?: boolean }) {
  return (
    <ul className={styles.legend} aria-label="Legend">
      {MAIN_CATEGORIES.filter((c) => c.value !== 'OTHER').map((c) => (
        <li key={c.value}>
          <span className={styles.dot} style={{ background: c.color }} />
          {c.label}
        </li>
      ))}
      {withHoliday ? (
        <li>
          <span className={`${styles.dot} ${styles.holiday}`} />
          Holiday or break
        </li>
      ) : null}
    </ul>
  );
}

export function AudienceChips({ event }: { event: SchoolEvent }) {
  const included = audienceOf(event);
  return (
    <span className={styles.chips}>
      {AUDIENCES.map((a) => (
        <span key={a.value} className={included.includes(a.value) ? styles.chipOn : styles.chip}>
          {a.label}
        </span>
      ))}
    </span>
  );
}

export function TypeMark({ event }: { event: SchoolEvent }) {
  const t = typeOf(event.type);
  return (
    <span className={styles.type}>
      <span aria-hidden="true">{t.mark}</span> {t.label}
    </span>
  );
}

export const EXAM_ENTRY_NOTE = "This is an exam's calendar entry. Delete it from the exam.";

export function EventDetailDialog({
  event,
  termName,
  onEdit,
  onDelete,
  onClose,
}: {
  event: SchoolEvent | null;
  termName(id: string): string;
  onEdit(): void;
  onDelete(): void;
  onClose(): void;
}) {
  if (!event)
    return (
      <KitModal title="Event not found" onClose={onClose}>
        <p>
          This event isn&apos;t on this computer. It may have been deleted, or it hasn&apos;t synced
          here yet.
        </p>
      </KitModal>
    );
  const tag = importanceTag(event.importance);
  const time = timeText(event);
  const term = event.termId ? termName(event.termId) : '';
  return (
    <KitModal
      title={
        <span className={styles.detailTitle}>
          <span className={styles.dot} style={{ background: eventColor(event) }} />
          {event.title}
        </span>
      }
      onClose={onClose}
    >
      <div className={styles.detail}>
        <TypeMark event={event} />
        <EventImage className={styles.image} src={event.image} />
        {event.description ? <p>{event.description}</p> : null}
        <dl className={styles.facts}>
          <dt>Date</dt>
          <dd>{dateText(event)}</dd>
          {time ? (
            <>
              <dt>Time</dt>
              <dd>{time}</dd>
            </>
          ) : null}
          {event.location ? (
            <>
              <dt>Location</dt>
              <dd>{event.location}</dd>
            </>
          ) : null}
          {term ? (
            <>
              <dt>Term</dt>
              <dd>{term}</dd>
            </>
          ) : null}
          {tag ? (
            <>
              <dt>Importance</dt>
              <dd>{tag}</dd>
            </>
          ) : null}
          {isRecurring(event) ? (
            <>
              <dt>Recurring</dt>
              <dd>Yes</dd>
            </>
          ) : null}
        </dl>
        <AudienceChips event={event} />
        <div className={styles.actions}>
          <KitButton kind="ghost" onClick={onEdit}>
            Edit
          </KitButton>
          {isExamEntry(event) ? (
            <p className={styles.note}>{EXAM_ENTRY_NOTE}</p>
          ) : (
            <KitButton kind="danger" onClick={onDelete}>
              Delete
            </KitButton>
          )}
        </div>
      </div>
    </KitModal>
  );
}

export function DeleteEventDialog({
  busy,
  onConfirm,
  onClose,
}: {
  busy: boolean;
  onConfirm(): void;
  onClose(): void;
}) {
  return (
    <KitModal
      title="Delete Event?"
      onClose={onClose}
      onSave={onConfirm}
      saving={busy}
      saveLabel="Delete"
      savingLabel="Deleting…"
    >
      <p>This action cannot be reversed.</p>
    </KitModal>
  );
}
