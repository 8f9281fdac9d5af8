// The school's events grouped by month, with the event detail open at /admin/events/<id>.
import { RefreshCw } from 'lucide-react';
import { useMemo, useState } from 'react';
import { useNavigate, useParams } from 'react-router-dom';
import { Spinner } from '../../../ui/components/Spinner';
import { localDayKey } from '../../../ui/dates/utcDays';
import { useOptionalSyncEngine } from '../../../ui/data/engineAccess';
import { useFollowReplacedId } from '../../../ui/data/useFollowReplacedId';
import { KitButton, KitPage } from '../../../ui/kit';
import {
  AudienceChips,
  CategoryLegend,
  DeleteEventDialog,
  EventDetailDialog,
  EventFilterBar,
  TypeMark,
} from '../components/EventPieces';
import { draftOf, EventFormDialog, newEventDraft } from '../components/EventFormDialog';
import { useEvents, type EventDraft } from '../hooks/useEvents';
import { dateText, isRecurring, monthTitle, startMonthKey, timeText } from '../model/eventText';
import {
  eventColor,
  isExamEntry,
  matchesFilter,
  NO_FILTER,
  type SchoolEvent,
} from '../model/schoolEvent';
import styles from './EventsPage.module.css';

const BASE = '/admin/events';

type Form = { event: SchoolEvent | null; initial: EventDraft };

export function EventsPage({ today = () => localDayKey() }: { today?: () => string }) {
  const { id } = useParams();
  const navigate = useNavigate();
  const engine = useOptionalSyncEngine();
  const data = useEvents();
  const [filter, setFilter] = useState(NO_FILTER);
  const [form, setForm] = useState<Form | null>(null);
  const [deleting, setDeleting] = useState<SchoolEvent | null>(null);
  useFollowReplacedId('events', id, (realId) => navigate(`${BASE}/${realId}`, { replace: true }));

  const shown = useMemo(() => {
    const filtered = data.events.filter((e) => matchesFilter(e, filter));
    return [...filtered].sort((a, b) => String(b.startDate).localeCompare(String(a.startDate)));
  }, [data.events, filter]);
  const groups = useMemo(() => {
    const out: { month: string; events: SchoolEvent[] }[] = [];
    for (const e of shown) {
      const month = startMonthKey(e);
      if (out[out.length - 1]?.month !== month) out.push({ month, events: [] });
      out[out.length - 1].events.push(e);
    }
    return out;
  }, [shown]);
  const open = id ? (data.events.find((e) => e.id === id) ?? null) : null;

  async function sync() {
    try {
      await engine?.syncOne('events');
    } catch {
      // The list shows what is here; the next sync tries again.
    }
    await data.reload();
  }

  async function saveForm(draft: EventDraft) {
    if (await data.saveEvent(draft, form?.event ?? null)) setForm(null);
  }

  async function confirmDelete() {
    if (!deleting) return;
    const done = await data.removeEvent(deleting);
    if (done) {
      setDeleting(null);
      if (id === deleting.id) navigate(BASE);
    }
  }

  return (
    <KitPage
      title="Events"
      hint="Manage school events, exams, holidays, and activities"
      actions={
        <>
          <KitButton kind="ghost" aria-label="Sync events" onClick={() => void sync()}>
            <RefreshCw size={16} aria-hidden="true" />
          </KitButton>
          <KitButton onClick={() => setForm({ event: null, initial: newEventDraft(today()) })}>
            + New Event
          </KitButton>
        </>
      }
    >
      <CategoryLegend />
      <EventFilterBar filter={filter} onChange={setFilter} count={shown.length} />
      {data.loading ? (
        <Spinner />
      ) : shown.length === 0 ? (
        <p className={styles.empty}>No events found</p>
      ) : (
        groups.map((g) => (
          <section key={g.month} aria-label={monthTitle(`${g.month}-01`)}>
            <h2 className={styles.month}>{monthTitle(`${g.month}-01`)}</h2>
            <ul className={styles.cards}>
              {g.events.map((e) => (
                <EventCard
                  key={e.id}
                  event={e}
                  onOpen={() => navigate(`${BASE}/${e.id}`)}
                  onEdit={() => setForm({ event: e, initial: draftOf(e) })}
                  onDelete={() => setDeleting(e)}
                />
              ))}
            </ul>
          </section>
        ))
      )}
      {id && !form && !deleting ? (
        <EventDetailDialog
          event={open}
          termName={data.termName}
          onClose={() => navigate(BASE)}
          onEdit={() => open && setForm({ event: open, initial: draftOf(open) })}
          onDelete={() => open && setDeleting(open)}
        />
      ) : null}
      {form ? (
        <EventFormDialog
          event={form.event}
          initial={form.initial}
          saving={data.isSaving}
          onSave={(d) => void saveForm(d)}
          onClose={() => setForm(null)}
        />
      ) : null}
      {deleting ? (
        <DeleteEventDialog
          busy={data.deletingId === deleting.id}
          onConfirm={() => void confirmDelete()}
          onClose={() => setDeleting(null)}
        />
      ) : null}
    </KitPage>
  );
}

function EventCard({
  event,
  onOpen,
  onEdit,
  onDelete,
}: {
  event: SchoolEvent;
  onOpen(): void;
  onEdit(): void;
  onDelete(): void;
}) {
  const time = timeText(event);
  const stop = (run: () => void) => (e: { stopPropagation(): void }) => {
    e.stopPropagation();
    run();
  };
  return (
    <li className={styles.card} style={{ borderLeftColor: eventColor(event) }}>
      <div
        className={styles.cardBody}
        role="button"
        tabIndex={0}
        aria-label={String(event.title ?? '')}
        onClick={onOpen}
        onKeyDown={(e) => {
          if (e.key === 'Enter') onOpen();
        }}
      >
        {event.image ? <img className={styles.image} src={event.image} alt="" /> : null}
        <div className={styles.head}>
          <h3 className={styles.title}>{event.title}</h3>
          <TypeMark event={event} />
          <span className={styles.buttons}>
            <KitButton kind="ghost" onClick={stop(onEdit)}>
              Edit
            </KitButton>
            {isExamEntry(event) ? null : (
              <KitButton kind="danger" onClick={stop(onDelete)}>
                Delete
              </KitButton>
            )}
          </span>
        </div>
        {event.description ? <p className={styles.description}>{event.description}</p> : null}
        <p className={styles.meta}>
          <span>{dateText(event)}</span>
          {time ? <span>{time}</span> : null}
          {event.location ? <span>{`⌖ ${event.location}`}</span> : null}
          {event.importance === 'HIGH' ? (
            <span className={styles.important}>● Important</span>
          ) : null}
          {event.importance === 'CRITICAL' ? (
            <span className={styles.critical}>● Critical</span>
          ) : null}
          {isRecurring(event) ? <span>↻ Recurring</span> : null}
        </p>
        <AudienceChips event={event} />
      </div>
    </li>
  );
}
