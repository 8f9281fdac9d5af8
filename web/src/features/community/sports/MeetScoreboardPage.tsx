// The standings, the medal table and every event's results, as they come in.
import { useState } from 'react';
import { KitTable, KitTabs } from '@/ui/kit';
import { StandingsTable } from './MeetOverviewPage';
import { ResultLine } from './ResultLine';
import { useSportsMeet } from './SportsMeetProvider';
import { HouseTag, MeetPage, StatusPill } from './sportsPieces';
import { EVENT_STATUS, MEDAL_EMOJI, eventLabel, medalTable, type SportsEvent } from './sportsModel';
import styles from './sports.module.css';

function EventCard({ event }: { event: SportsEvent }) {
  return (
    <section className={styles.card} aria-label={eventLabel(event)}>
      <div className={styles.row}>
        <h3 className={styles.cardTitle}>{eventLabel(event)}</h3>
        <StatusPill status={event.status} labels={EVENT_STATUS} />
      </div>
      {event.results.length ? (
        <ul className={styles.resultList}>
          {event.results.map((r) => (
            <ResultLine key={r.id} result={r} unit={event.resultUnit} />
          ))}
        </ul>
      ) : (
        <p className={styles.muted}>
          {event.entryCount} entered{event.division ? ` · ${event.division}` : ''}
        </p>
      )}
    </section>
  );
}

export function MeetScoreboardPage() {
  const { meet } = useSportsMeet();
  const [tab, setTab] = useState<'results' | 'upcoming'>('results');
  const done = meet?.events.filter((e) => e.results.length > 0) ?? [];
  const upcoming = meet?.events.filter((e) => e.status === 'UPCOMING') ?? [];
  const shown = tab === 'results' ? done : upcoming;
  return (
    <MeetPage title="Scoreboard">
      {meet ? (
        <>
          <div className={styles.boards}>
            <section className={styles.card}>
              <h2 className={styles.cardTitle}>House standings</h2>
              <StandingsTable rows={meet.standings} medals={false} />
            </section>
            <section className={styles.card}>
              <h2 className={styles.cardTitle}>Medal table</h2>
              <KitTable
                rows={medalTable(meet.standings)}
                rowKey={(r) => r.house.id}
                empty="No houses in this meet yet."
                columns={[
                  { head: 'House', cell: (r) => <HouseTag house={r.house} /> },
                  { head: MEDAL_EMOJI[0], cell: (r) => r.gold },
                  { head: MEDAL_EMOJI[1], cell: (r) => r.silver },
                  { head: MEDAL_EMOJI[2], cell: (r) => r.bronze },
                  { head: 'Total', cell: (r) => r.total },
                ]}
              />
            </section>
          </div>
          <KitTabs
            tabs={[
              ['results', `Results (${done.length})`],
              ['upcoming', `Still to come (${upcoming.length})`],
            ]}
            value={tab}
            onChange={setTab}
          />
          {shown.length === 0 ? (
            <p className={styles.muted}>
              {tab === 'results' ? 'No results have been entered yet.' : 'Nothing left to run.'}
            </p>
          ) : (
            <div className={styles.eventCards}>
              {shown.map((e) => (
                <EventCard key={e.id} event={e} />
              ))}
            </div>
          )}
        </>
      ) : null}
    </MeetPage>
  );
}
