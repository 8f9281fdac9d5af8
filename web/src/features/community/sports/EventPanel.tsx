// One event opened from the list: who is entered, entering another athlete, and its actions.
import { useState } from 'react';
import { KitButton, KitSelect, KitTable } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { ADD_SPORTS_ENTRY, DELETE_SPORTS_EVENT, REMOVE_SPORTS_ENTRY } from '../api/sportsDocuments';
import { useSportsMeet } from './SportsMeetProvider';
import { athleteColumns, confirmRemoval } from './sportsPieces';
import {
  EVENT_KIND,
  eligibleAthletes,
  eventLabel,
  houseOrGuest,
  labelOf,
  type SportsEvent,
} from './sportsModel';
import styles from './sports.module.css';

export function EventPanel({
  event,
  onEdit,
  onClose,
}: {
  event: SportsEvent;
  onEdit: () => void;
  onClose: () => void;
}) {
  const { meet, access, busy, run } = useSportsMeet();
  const [athleteId, setAthleteId] = useState('');
  if (!meet) return null;
  const offered = eligibleAthletes(event, meet.athletes);
  const remove = async () => {
    const sure = await confirmRemoval(
      'Delete this event?',
      'Its entries and results are removed too, and the house standings are worked out again without it.',
    );
    if (sure && (await run(DELETE_SPORTS_EVENT, { id: event.id }, 'Event deleted.'))) onClose();
  };
  const enter = async () => {
    if (athleteId && (await run(ADD_SPORTS_ENTRY, { eventId: event.id, athleteId })))
      setAthleteId('');
  };
  return (
    <section className={styles.card} aria-label={eventLabel(event)}>
      <div className={styles.row}>
        <h2 className={styles.cardTitle}>{eventLabel(event)}</h2>
        <span className={styles.muted}>
          {labelOf(EVENT_KIND, event.category)} · up to {event.maxParticipantsPerHouse} per house
          {event.scheduledTime ? ` · ${formatDate(event.scheduledTime, true)}` : ''}
        </span>
      </div>
      <div className={styles.row}>
        {access.canOperate ? (
          <KitButton kind="ghost" onClick={onEdit}>
            Edit
          </KitButton>
        ) : null}
        {access.canSetup ? (
          <KitButton kind="danger" busy={busy} onClick={() => void remove()}>
            Delete
          </KitButton>
        ) : null}
        <KitButton kind="ghost" onClick={onClose}>
          Close
        </KitButton>
      </div>
      {access.canOperate ? (
        meet.athletes.length === 0 ? (
          <p className={styles.muted}>
            No athletes in this meet yet. Add them under Athletes first.
          </p>
        ) : (
          <div className={styles.row}>
            <KitSelect
              aria-label="Enter an athlete"
              placeholder="Choose…"
              options={offered.map(
                (a) => [a.id, `#${a.bibNumber} ${a.name} (${houseOrGuest(a)})`] as const,
              )}
              value={athleteId}
              onChange={(e) => setAthleteId(e.target.value)}
            />
            <KitButton busy={busy} disabled={!athleteId} onClick={() => void enter()}>
              Enter
            </KitButton>
          </div>
        )
      ) : null}
      <KitTable
        rows={event.entries}
        empty="Nobody is entered in this event yet."
        columns={[
          ...athleteColumns((e: SportsEvent['entries'][number]) => e.athlete),
          { head: 'Heat', cell: (e) => e.heat?.name ?? '—' },
          { head: 'Lane', cell: (e) => e.lane ?? '—' },
          ...(access.canOperate
            ? [
                {
                  head: '',
                  cell: (e: SportsEvent['entries'][number]) => (
                    <KitButton
                      kind="ghost"
                      busy={busy}
                      title={
                        event.results.some((r) => r.entryId === e.id)
                          ? 'This also removes their result'
                          : undefined
                      }
                      onClick={() =>
                        void run(REMOVE_SPORTS_ENTRY, { id: e.id }, `${e.athlete.name} taken out.`)
                      }
                    >
                      Remove
                    </KitButton>
                  ),
                },
              ]
            : []),
        ]}
      />
      <p className={styles.muted}>Set heats and lanes for this event under Heats &amp; lanes.</p>
    </section>
  );
}
