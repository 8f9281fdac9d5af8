// The school's events and exam papers of the next two weeks, with a banner for the next exam.
// Online only: with no answer from the server the panel shows nothing at all.
import { useQuery } from '@apollo/client';
import { useState } from 'react';
import { UPCOMING_SCHOOL_ITEMS } from '../../sync/operations/scheduleDocuments';
import { useIsOnline } from '../data/onlineFlag';
import { KitBadge } from '../kit/KitBadge';
import { useSchoolId } from '../kit/useSchoolId';
import {
  dateTile,
  examBanner,
  isExam,
  itemBadge,
  itemDetail,
  type UpcomingItem,
} from './upcomingItems';
import styles from './Upcoming.module.css';

const DAYS = 14;
const POLL_MS = 600_000;
const FIRST_SHOWN = 6;

function useAnySchoolId(): string | null {
  const admin = useSchoolId('admin');
  const teacher = useSchoolId('teacher');
  const staff = useSchoolId('non-teaching-staff');
  return admin ?? teacher ?? staff;
}

function ItemRow({ item }: { item: UpcomingItem }) {
  const tile = dateTile(item);
  const badge = itemBadge(item);
  return (
    <li className={`${styles.item} ${isExam(item) ? styles.examItem : ''}`}>
      <span className={styles.tile} aria-hidden="true">
        <span className={styles.tileDay}>{tile.day}</span>
        <span className={styles.tileMonth}>{tile.month}</span>
      </span>
      <span className={styles.itemText}>
        <span className={styles.itemTitle}>{item.title}</span>
        <span className={styles.itemDetail}>{itemDetail(item)}</span>
      </span>
      {badge ? (
        <KitBadge tone={isExam(item) ? 'info' : item.importance === 'CRITICAL' ? 'bad' : 'warn'}>
          {badge}
        </KitBadge>
      ) : null}
    </li>
  );
}

export function Upcoming({ now = () => new Date() }: { now?: () => Date }) {
  const online = useIsOnline();
  const school = useAnySchoolId();
  const [showAll, setShowAll] = useState(false);
  const { data } = useQuery<{ upcomingSchoolItems?: UpcomingItem[] | null }>(
    UPCOMING_SCHOOL_ITEMS,
    {
      variables: school ? { school, days: DAYS } : { days: DAYS },
      skip: !online,
      fetchPolicy: 'cache-and-network',
      pollInterval: online ? POLL_MS : 0,
      errorPolicy: 'ignore',
    },
  );
  const items = data?.upcomingSchoolItems;
  if (!online || !items) return null;
  const banner = examBanner(items, now());
  const shown = showAll ? items : items.slice(0, FIRST_SHOWN);
  return (
    <section className={styles.panel} aria-label="Coming up (next 2 weeks)">
      {banner ? (
        <div className={styles.banner} role="note">
          <p className={styles.bannerHeading}>{banner.heading}</p>
          <p className={styles.bannerExam}>{banner.examName}</p>
          <p className={styles.bannerLine}>{banner.firstPaper}</p>
          <p className={styles.bannerLine}>{banner.papers}</p>
          <span className={styles.bannerLink}>See the timetable ›</span>
        </div>
      ) : null}
      <h2 className={styles.heading}>Coming up (next 2 weeks)</h2>
      {items.length === 0 ? (
        <p className={styles.empty}>Nothing on the school calendar for the next two weeks.</p>
      ) : (
        <ul className={styles.list}>
          {shown.map((item) => (
            <ItemRow key={item.id} item={item} />
          ))}
        </ul>
      )}
      {items.length > FIRST_SHOWN ? (
        <button type="button" className={styles.toggle} onClick={() => setShowAll((v) => !v)}>
          {showAll ? 'Show fewer' : `Show all ${items.length}`}
        </button>
      ) : null}
    </section>
  );
}
