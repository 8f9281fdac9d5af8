// The school's events grouped by month, with the event detail open at /admin/events/<id>.
import { MapPin, RefreshCw } from 'lucide-react';
import { useMemo, useState } from 'react';
import { useNavigate, useParams } from 'react-router-dom';
import { Spinner } from '@/ui/components/Spinner';
import { localDayKey } from '@tvh/common/dates/utcDays';
import { useOptionalSyncEngine } from '@/ui/data/engineAccess';
import { useFollowReplacedId } from '@/ui/data/useFollowReplacedId';
import { KitButton, KitPage } from '@/ui/kit';
import { AudienceChips, CategoryLegend, EventFilterBar, TypeMark } from '../components/EventPieces';
import { useEventDialogs } from '../components/useEventDialogs';
import { useEvents } from '../hooks/useEvents';
import { dateText, isRecurring, monthTitle, startMonthKey, timeText } from '../model/eventText';
import {
  eventColor,
  isExamEntry,
  matchesFilter,
  NO_FILTER,
  type SchoolEvent,
} from '../model/schoolEvent';
import layout from '../components/communityLayout.module.css';
import styles from './EventsPage.module.css';
import { EventImage } from '../components/EventImage';

const BASE = '/admin/events';

export function EventsPage({ today = () => localDayKey() }: { today?: () => string }) {
  const { id } = useParams();
  const navigate = useNavigate();
  const engine = useOptionalSyncEngine();
  const data = useEvents();
  const [filter, setFilter] = useState(NO_FILTER);
  const dialogs = useEventDialogs(data, {
    openId: id ?? null,
    onCloseDetail: () => navigate(BASE),
    onDeleted: (gone) => {
      if (id === gone.id) navigate(BASE);
    },
  });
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

  async function sync() {
    try {
      await engine?.syncOne('events');
    } catch {
      // The list shows what is here; the next sync tries again.
    }
    await data.reload();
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
          <KitButton onClick={() => dialogs.create(today())}>+ New Event</KitButton>
        </>
      }
    >
      <CategoryLegend />
      <EventFilterBar filter={filter} onChange={setFilter} count={shown.length} />
      {data.loading ? (
        <Spinner />
      ) : shown.length === 0 ? (
        <p className={layout.empty}>No events found</p>
      ) : (
        groups.map((g) => (
          <section key={g.month} aria-label={monthTitle(`${g.month}-01`)}>
            <h2 className={styles.month}>{monthTitle(`${g.month}-01`)}</h2>
            <ul className={layout.cards}>
              {g.events.map((e) => (
                <EventCard
                  key={e.id}
                  event={e}
                  onOpen={() => navigate(`${BASE}/${e.id}`)}
                  onEdit={() => dialogs.edit(e)}
                  onDelete={() => dialogs.remove(e)}
                />
              ))}
            </ul>
          </section>
        ))
      )}
      {dialogs.dialogs}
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
        <EventImage className={styles.image} src={event.image} />
        <div className={styles.head}>
          <h3 className={layout.title}>{event.title}</h3>
          <TypeMark event={event} />
          <span className={layout.rowActions}>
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
        {event.description ? <p className={layout.softText}>{event.description}</p> : null}
        <p className={layout.meta}>
          <span>{dateText(event)}</span>
          {time ? <span>{time}</span> : null}
          {event.location ? (
            <span>
              <MapPin size={12} aria-hidden="true" /> {event.location}
            </span>
          ) : null}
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
