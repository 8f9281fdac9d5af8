// Heats of an event and its start list.
import { useState } from 'react';
import { KitButton, KitInput, KitSelect, KitTable } from '@/ui/kit';
import { CREATE_SPORTS_HEAT, DELETE_SPORTS_HEAT, UPDATE_SPORTS_HEAT } from '../api/sportsDocuments';
import { EventPicker } from './EventPicker';
import { StartListEditor } from './StartListEditor';
import { useSportsMeet } from './SportsMeetProvider';
import { MeetPage, OperatorsOnly, StatusPill, confirmRemoval } from './sportsPieces';
import { HEAT_STATUS, type SportsEvent, type SportsHeat } from './sportsModel';
import styles from './sports.module.css';

function Heats({ event }: { event: SportsEvent }) {
  const { access, busy, run } = useSportsMeet();
  const [name, setName] = useState('');
  const next = `Heat ${event.heats.length + 1}`;
  const heats = [...event.heats].sort((a, b) => a.order - b.order);
  const add = async (heatName: string) => {
    if (
      await run(
        CREATE_SPORTS_HEAT,
        { eventId: event.id, input: { name: heatName } },
        `${heatName} added.`,
      )
    )
      setName('');
  };
  const remove = async (h: SportsHeat) => {
    const sure = await confirmRemoval(
      'Remove this heat?',
      `Athletes in ${h.name} stay entered in the event, but lose their heat and lane.`,
      'Remove',
    );
    if (sure) await run(DELETE_SPORTS_HEAT, { id: h.id }, `${h.name} removed.`);
  };
  const count = (h: SportsHeat) => event.entries.filter((e) => e.heat?.id === h.id).length;
  return (
    <section className={styles.card} aria-label="Heats">
      <h2 className={styles.cardTitle}>Heats</h2>
      <KitTable
        rows={heats}
        empty="No heats. Everyone entered runs together. Add heats when there are more athletes than lanes."
        columns={[
          { head: 'Heat', cell: (h) => h.name },
          { head: 'Athletes', cell: count },
          {
            head: 'Status',
            cell: (h) =>
              access.canOperate ? (
                <KitSelect
                  aria-label={`Status of ${h.name}`}
                  options={HEAT_STATUS}
                  value={h.status}
                  disabled={busy}
                  onChange={(e) =>
                    void run(UPDATE_SPORTS_HEAT, { id: h.id, input: { status: e.target.value } })
                  }
                />
              ) : (
                <StatusPill status={h.status} labels={HEAT_STATUS} />
              ),
          },
          ...(access.canOperate
            ? [
                {
                  head: '',
                  cell: (h: SportsHeat) => (
                    <KitButton kind="ghost" busy={busy} onClick={() => void remove(h)}>
                      Remove
                    </KitButton>
                  ),
                },
              ]
            : []),
        ]}
      />
      {access.canOperate ? (
        <div className={styles.row}>
          <KitInput
            aria-label="New heat"
            maxLength={60}
            placeholder={next}
            value={name}
            onChange={(e) => setName(e.target.value)}
          />
          <KitButton busy={busy} onClick={() => void add(name.trim() || next)}>
            Add heat
          </KitButton>
          {heats.some((h) => h.name.toLowerCase() === 'final') ? null : (
            <KitButton kind="ghost" busy={busy} onClick={() => void add('Final')}>
              Add a Final
            </KitButton>
          )}
        </div>
      ) : null}
    </section>
  );
}

export function MeetHeatsPage() {
  const { meet } = useSportsMeet();
  const [eventId, setEventId] = useState('');
  const event = meet?.events.find((e) => e.id === eventId && e.status !== 'CANCELLED');
  return (
    <MeetPage title="Heats and lanes">
      <OperatorsOnly what="set heats and lanes">{null}</OperatorsOnly>
      {meet && meet.events.length === 0 ? (
        <p className={styles.muted}>This meet has no events yet. Add them under Events.</p>
      ) : (
        <>
          <EventPicker
            events={meet?.events ?? []}
            value={eventId}
            onChange={setEventId}
            caption={(e) =>
              `${e.entryCount} entered${e.heats.length ? `, ${e.heats.length} heats` : ''}`
            }
          />
          {event ? (
            <>
              <Heats event={event} />
              <StartListEditor key={event.id} event={event} />
            </>
          ) : (
            <p className={styles.muted}>
              Choose an event to set up its heats and give athletes their lanes.
            </p>
          )}
        </>
      )}
    </MeetPage>
  );
}
