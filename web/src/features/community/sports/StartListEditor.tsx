// The start list of an event: each entry's heat and lane as a draft, checked for lanes used twice
// in a heat, saved in one go.
import { KitButton, KitInput, KitSelect, KitTable } from '@/ui/kit';
import { SET_SPORTS_EVENT_LANES } from '../api/sportsDocuments';
import { useSportsMeet } from './SportsMeetProvider';
import { DraftActions, HouseTag } from './sportsPieces';
import {
  laneClashes,
  laneDraftOf,
  laneInputs,
  laneNumber,
  numberLanes,
  spreadAcrossHeats,
  type LaneDraftRow,
  type SportsEvent,
} from './sportsModel';
import { useFollowingDraft } from './useFollowingDraft';
import styles from './sports.module.css';

function HeatCards({ event }: { event: SportsEvent }) {
  const heats = [...event.heats].sort((a, b) => a.order - b.order);
  const groups = [
    ...heats.map((h) => ({
      key: h.id,
      title: h.name,
      entries: event.entries.filter((e) => e.heat?.id === h.id),
    })),
    {
      key: 'none',
      title: heats.length ? 'No heat yet' : 'Start list',
      entries: event.entries.filter((e) => !e.heat || !heats.some((h) => h.id === e.heat!.id)),
    },
  ].filter((g) => g.key !== 'none' || g.entries.length > 0);
  return (
    <div className={styles.grid}>
      {groups.map((g) => (
        <section key={g.key} className={styles.card} aria-label={g.title}>
          <h3 className={styles.cardTitle}>{g.title}</h3>
          <ul style={{ listStyle: 'none', padding: 0, margin: 0 }}>
            {[...g.entries]
              .sort((a, b) => (a.lane ?? 1e9) - (b.lane ?? 1e9))
              .map((e) => (
                <li key={e.id} className={styles.row}>
                  <span>{e.lane ? `Lane ${e.lane}` : '—'}</span>
                  <span>
                    #{e.athlete.bibNumber} {e.athlete.name}
                  </span>
                  <HouseTag house={e.athlete.house} fallback={e.athlete.guestSchool ?? undefined} />
                </li>
              ))}
          </ul>
        </section>
      ))}
    </div>
  );
}

export function StartListEditor({ event }: { event: SportsEvent }) {
  const { access, busy, run } = useSportsMeet();
  const { draft, changed, edit, reset } = useFollowingDraft<LaneDraftRow[]>(laneDraftOf(event));
  const clashes = laneClashes(draft, event.heats);
  const set = (entryId: string, patch: Partial<LaneDraftRow>) =>
    edit(draft.map((r) => (r.entryId === entryId ? { ...r, ...patch } : r)));
  const entryOf = (id: string) => event.entries.find((e) => e.id === id)!;
  const save = async () => {
    const entries = laneInputs(draft, event.heats);
    if (await run(SET_SPORTS_EVENT_LANES, { eventId: event.id, entries }, 'Start list saved.'))
      reset();
  };
  if (event.entries.length === 0)
    return (
      <p className={styles.muted}>
        Nobody is entered in this event. Add entries under Events first.
      </p>
    );
  return (
    <section className={styles.card} aria-label="Start list">
      <h2 className={styles.cardTitle}>Start list</h2>
      {access.canOperate ? (
        <>
          <div className={styles.row}>
            {event.heats.length > 1 ? (
              <KitButton kind="ghost" onClick={() => edit(spreadAcrossHeats(draft, event.heats))}>
                Spread across heats
              </KitButton>
            ) : null}
            <KitButton kind="ghost" onClick={() => edit(numberLanes(draft, event.heats))}>
              Number the lanes
            </KitButton>
          </div>
          <KitTable
            rows={draft}
            rowKey="entryId"
            columns={[
              {
                head: 'Athlete',
                cell: (r) =>
                  `#${entryOf(r.entryId).athlete.bibNumber} ${entryOf(r.entryId).athlete.name}`,
              },
              {
                head: 'Heat',
                cell: (r) => (
                  <KitSelect
                    aria-label={`Heat of ${entryOf(r.entryId).athlete.name}`}
                    placeholder="No heat"
                    options={event.heats.map((h) => [h.id, h.name] as const)}
                    value={r.heatId && event.heats.some((h) => h.id === r.heatId) ? r.heatId : ''}
                    onChange={(e) => set(r.entryId, { heatId: e.target.value || null })}
                  />
                ),
              },
              {
                head: 'Lane',
                cell: (r) => (
                  <span className={styles.row}>
                    <KitInput
                      aria-label={`Lane of ${entryOf(r.entryId).athlete.name}`}
                      className={styles.laneInput}
                      inputMode="numeric"
                      value={r.lane}
                      onChange={(e) => set(r.entryId, { lane: e.target.value.replace(/\D/g, '') })}
                    />
                    {clashes.has(r.entryId) ? (
                      <span className={styles.clash}> lane taken</span>
                    ) : null}
                    {r.lane && laneNumber(r.lane) === null ? (
                      <span className={styles.clash}> 1 to 99</span>
                    ) : null}
                  </span>
                ),
              },
            ]}
          />
          {clashes.size ? (
            <p className={styles.clash}>Two athletes are in the same lane of the same heat.</p>
          ) : null}
          <p className={styles.muted}>
            A lane can be used once in each heat. Leave a lane empty if it isn&apos;t decided.
          </p>
          <DraftActions
            label="Save start list"
            changed={changed}
            disabled={clashes.size > 0 || busy}
            onSave={() => void save()}
            onUndo={reset}
          />
        </>
      ) : null}
      <HeatCards event={event} />
    </section>
  );
}
