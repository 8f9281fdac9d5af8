// The meet at a glance: status, figures and the house standings; the administrator publishes
// it and keeps its details here.
import { KitButton, KitTable } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { RenderHTML } from '@/ui/richtext/RenderHTML';
import { PUBLISH_SPORTS_MEET } from '../api/sportsDocuments';
import { MeetDetailsEditor } from './MeetDetailsEditor';
import { useSportsMeet } from './SportsMeetProvider';
import { HouseTag, MeetPage, StatusPill } from './sportsPieces';
import { MEDAL_EMOJI, MEET_STATUS, leadingHouse, type SportsStanding } from './sportsModel';
import styles from './sports.module.css';

export function StandingsTable({
  rows,
  medals = true,
}: {
  rows: SportsStanding[];
  medals?: boolean;
}) {
  const columns = [
    { head: '#', cell: (r: SportsStanding) => r.rank, width: 40 },
    { head: 'House', cell: (r: SportsStanding) => <HouseTag house={r.house} /> },
    { head: 'Points', cell: (r: SportsStanding) => r.totalPoints },
    ...(medals
      ? (['gold', 'silver', 'bronze'] as const).map((m, i) => ({
          head: MEDAL_EMOJI[i],
          cell: (r: SportsStanding) => r[m],
        }))
      : []),
  ];
  return (
    <KitTable
      columns={columns}
      rows={rows}
      rowKey={(r) => r.house.id}
      empty="No houses in this meet yet."
    />
  );
}

export function MeetOverviewPage() {
  const { meet, access, busy, run } = useSportsMeet();
  const leader = meet ? leadingHouse(meet.standings) : null;
  const publish = () =>
    meet &&
    void run(
      PUBLISH_SPORTS_MEET,
      { id: meet.id, published: !meet.isPublished },
      meet.isPublished
        ? 'Unpublished. Only staff can see the meet now.'
        : 'Published. The meet is now in the Explore feed.',
    );
  return (
    <MeetPage
      title="Overview"
      actions={
        access.canSetup && meet ? (
          <KitButton kind="ghost" busy={busy} onClick={publish}>
            {meet.isPublished ? 'Unpublish' : 'Publish'}
          </KitButton>
        ) : null
      }
    >
      {meet ? (
        <>
          <div className={styles.row}>
            <StatusPill status={meet.status} labels={MEET_STATUS} />
            <span>{meet.isPublished ? 'Published' : 'Draft: only staff can see it'}</span>
            {meet.isPublic ? <span>Public</span> : null}
            <span className={styles.muted}>
              {formatDate(meet.startDate)}
              {meet.venue ? ` · ${meet.venue}` : ''}
            </span>
          </div>
          <div className={styles.figures}>
            {[
              ['Events', meet.eventCount],
              ['Completed', meet.completedEventCount],
              ['Athletes', meet.athletes.length],
              ['Leading house', leader ? leader.house.name : '—'],
            ].map(([label, value]) => (
              <div key={label} className={styles.figure}>
                <div className={styles.muted}>{label}</div>
                <div className={styles.figureValue}>{value}</div>
              </div>
            ))}
          </div>
          {meet.houses.length === 0 ? (
            <p className={styles.muted}>
              This meet has no houses yet. Open Houses to choose who is taking part.
            </p>
          ) : null}
          <section className={styles.card}>
            <h2 className={styles.cardTitle}>House standings</h2>
            <StandingsTable rows={meet.standings} />
          </section>
          {access.canSetup ? (
            <MeetDetailsEditor />
          ) : meet.programme ? (
            <section className={styles.card}>
              <h2 className={styles.cardTitle}>Programme</h2>
              <RenderHTML text={meet.programme} />
            </section>
          ) : null}
        </>
      ) : null}
    </MeetPage>
  );
}
