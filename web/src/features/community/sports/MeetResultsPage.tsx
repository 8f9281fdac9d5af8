// Entering an event's finishing places and measured values, with the points each would earn.
import { useState } from 'react';
import { KitInput, KitSelect, KitTable } from '@/ui/kit';
import { SAVE_SPORTS_EVENT_RESULTS } from '../api/sportsDocuments';
import { EventPicker } from './EventPicker';
import { useSportsMeet } from './SportsMeetProvider';
import { DraftActions, MeetPage, OperatorsOnly, StatusPill, athleteColumns } from './sportsPieces';
import {
  EVENT_STATUS,
  VALUE_HEADING,
  ordinal,
  placeOptions,
  pointsCell,
  type SportsEvent,
} from './sportsModel';
import { useFollowingDraft } from './useFollowingDraft';
import styles from './sports.module.css';

type ResultDraft = Record<string, { position: string; value: string }>;

function savedResults(event: SportsEvent | undefined): ResultDraft {
  const draft: ResultDraft = {};
  for (const entry of event?.entries ?? []) {
    const r = event!.results.find((x) => x.entryId === entry.id);
    draft[entry.id] = {
      position: r ? String(r.position) : '',
      value: r && r.value !== null ? String(r.value) : '',
    };
  }
  return draft;
}

function ResultsEditor({ event }: { event: SportsEvent }) {
  const { meet, busy, run } = useSportsMeet();
  const { draft, changed, edit, reset } = useFollowingDraft(savedResults(event));
  const table = meet?.pointsTable ?? [];
  const places = placeOptions(event.entries.length);
  const placed = event.entries.filter((e) => draft[e.id]?.position).length;
  const set = (entryId: string, patch: Partial<ResultDraft[string]>) =>
    edit({ ...draft, [entryId]: { ...(draft[entryId] ?? { position: '', value: '' }), ...patch } });

  const save = async () => {
    const results = event.entries
      .filter((e) => draft[e.id]?.position)
      .map((e) => ({
        entryId: e.id,
        position: Number(draft[e.id].position),
        value: draft[e.id].value === '' ? null : Number(draft[e.id].value),
      }));
    if (
      await run(
        SAVE_SPORTS_EVENT_RESULTS,
        { eventId: event.id, results },
        'Results saved. The standings are updated.',
      )
    )
      reset();
  };

  const unitHead = `${VALUE_HEADING[event.resultUnit] ?? 'Value'} (optional)`;
  return (
    <>
      <KitTable
        rows={event.entries}
        empty="Nobody is entered in this event. Add entries under Events first."
        columns={[
          ...athleteColumns((e: SportsEvent['entries'][number]) => e.athlete),
          {
            head: 'Position',
            cell: (e) => (
              <KitSelect
                aria-label={`Position of ${e.athlete.name}`}
                placeholder="No result"
                options={places.map((p) => [String(p), ordinal(p)] as const)}
                value={draft[e.id]?.position ?? ''}
                onChange={(x) =>
                  set(e.id, { position: x.target.value, ...(x.target.value ? {} : { value: '' }) })
                }
              />
            ),
          },
          {
            head: unitHead,
            cell: (e) => (
              <KitInput
                aria-label={`${unitHead} of ${e.athlete.name}`}
                type="number"
                min={0}
                step={0.01}
                disabled={!draft[e.id]?.position}
                value={draft[e.id]?.value ?? ''}
                onChange={(x) => set(e.id, { value: x.target.value })}
              />
            ),
          },
          {
            head: 'Points',
            cell: (e) =>
              draft[e.id]?.position
                ? pointsCell(Number(draft[e.id].position), !!e.athlete.house, table)
                : '',
          },
        ]}
      />
      {event.entries.length ? (
        <p className={styles.muted}>
          {placed} of {event.entries.length} placed.
          {placed === event.entries.length ? ' Saving marks the event completed.' : ''} Give two
          athletes the same position for a tie. Guests score no house points.
        </p>
      ) : null}
      <DraftActions
        label={busy ? 'Saving…' : 'Save results'}
        changed={changed}
        disabled={busy}
        onSave={() => void save()}
        onUndo={reset}
      />
    </>
  );
}

export function MeetResultsPage() {
  const { meet } = useSportsMeet();
  const [eventId, setEventId] = useState('');
  const event = meet?.events.find((e) => e.id === eventId && e.status !== 'CANCELLED');
  return (
    <MeetPage title="Enter results">
      <OperatorsOnly what="enter results">
        {meet && meet.events.length === 0 ? (
          <p className={styles.muted}>This meet has no events yet. Add them under Events.</p>
        ) : (
          <>
            <div className={styles.row}>
              <EventPicker
                events={meet?.events ?? []}
                value={eventId}
                onChange={setEventId}
                caption={(e) => `${e.resultCount}/${e.entryCount}`}
              />
              {event ? <StatusPill status={event.status} labels={EVENT_STATUS} /> : null}
            </div>
            {event ? (
              <ResultsEditor key={event.id} event={event} />
            ) : (
              <p className={styles.muted}>Choose an event to enter or correct its results.</p>
            )}
          </>
        )}
      </OperatorsOnly>
    </MeetPage>
  );
}
