// The administrator's home: a welcome, the panels of other parts, and rows of tiles.
import { useQuery } from '@apollo/client';
import type { ReactNode } from 'react';
import { GET_SOCIAL_POST_FEED } from '../../sync/operations/socialDocuments';
import { useSchoolId } from '../../ui/kit';
import { HOME_PANELS } from './homePanels';
import { feedTile, HOME_SECTIONS, type HomeTile } from './homeTiles';
import { Tile } from './Tile';
import styles from './AdminHome.module.css';

function TileRow({
  heading,
  hint,
  children,
}: {
  heading: string;
  hint?: string;
  children: ReactNode;
}) {
  return (
    <section className={styles.section} aria-label={heading}>
      <h2 className={styles.heading}>{heading}</h2>
      {hint ? <p className={styles.hint}>{hint}</p> : null}
      {children}
    </section>
  );
}

function Tiles({ tiles }: { tiles: readonly HomeTile[] }) {
  return (
    <div className={styles.row}>
      {tiles.map((t) => (
        <Tile key={`${t.title}:${t.path}`} tile={t} />
      ))}
    </div>
  );
}

function SocialSection() {
  const school = useSchoolId('admin');
  // Nothing is asked before the school is known: the feed is the school's.
  const { data, loading } = useQuery(GET_SOCIAL_POST_FEED, {
    variables: { school: school ?? '', tab: 'FOR_YOU', page: 1, limit: 5 },
    skip: !school,
  });
  const tiles = (data?.socialPostFeed.items ?? [])
    .map(feedTile)
    .filter((t): t is HomeTile => t !== null);
  let body;
  if (loading) body = <p className={styles.hint}>Loading...</p>;
  else if (tiles.length === 0) body = <p className={styles.hint}>Nothing new right now.</p>;
  else body = <Tiles tiles={tiles} />;
  return <TileRow heading="What's Happening in TVH Social">{body}</TileRow>;
}

export function AdminHome() {
  return (
    <div className={styles.home}>
      <h1 className={styles.welcome}>Welcome to Tarvenhall</h1>
      {HOME_PANELS.map((Panel, i) => (
        <Panel key={i} />
      ))}
      {HOME_SECTIONS.map((s) => (
        <TileRow key={s.heading} heading={s.heading} hint={s.hint}>
          <Tiles tiles={s.tiles} />
        </TileRow>
      ))}
      <SocialSection />
    </div>
  );
}
