// The school's events and exam papers of the next two weeks, with a banner for the next exam.
// Online only: with no answer from the server the panel shows nothing at all.
import { useQuery } from '@apollo/client';
import { useState } from 'react';
import { UPCOMING_SCHOOL_ITEMS } from '../../sync/operations/scheduleDocuments';
import { useIsOnline } from '../data/onlineFlag';
import { TimetableDialog } from '../exams/TimetableDialog';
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

function ItemRow({ item, onOpen }: { item: UpcomingItem; onOpen?: () => void }) {
  const tile = dateTile(item);
  const badge = itemBadge(item);
  const body = (
    <>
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
    </>
  );
  return (
    <li className={`${styles.item} ${isExam(item) ? styles.examItem : ''}`}>
      {onOpen ? (
        <button type="button" className={styles.itemButton} onClick={onOpen}>
          {body}
        </button>
      ) : (
        body
      )}
    </li>
  );
}

export function Upcoming({ now = () => new Date() }: { now?: () => Date }) {
  const online = useIsOnline();
  const school = useAnySchoolId();
  const [showAll, setShowAll] = useState(false);
  const [timetable, setTimetable] = useState<{ examId: string; title: string } | null>(null);
  const { data } = useQuery(UPCOMING_SCHOOL_ITEMS, {
    variables: school ? { school, days: DAYS } : { days: DAYS },
    skip: !online,
    fetchPolicy: 'cache-and-network',
    pollInterval: online ? POLL_MS : 0,
    errorPolicy: 'ignore',
  });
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
          <button
            type="button"
            className={styles.bannerLink}
            onClick={() => {
              const first = items.find(isExam);
              if (first?.examId)
                setTimetable({ examId: first.examId, title: banner.examName || 'Exam timetable' });
            }}
          >
            See the timetable ›
          </button>
        </div>
      ) : null}
      <h2 className={styles.heading}>Coming up (next 2 weeks)</h2>
      {items.length === 0 ? (
        <p className={styles.empty}>Nothing on the school calendar for the next two weeks.</p>
      ) : (
        <ul className={styles.list}>
          {shown.map((item) => (
            <ItemRow
              key={item.id}
              item={item}
              onOpen={
                isExam(item) && item.examId
                  ? () =>
                      setTimetable({
                        examId: item.examId as string,
                        title: item.examName || item.title || 'Exam timetable',
                      })
                  : undefined
              }
            />
          ))}
        </ul>
      )}
      {items.length > FIRST_SHOWN ? (
        <button type="button" className={styles.toggle} onClick={() => setShowAll((v) => !v)}>
          {showAll ? 'Show fewer' : `Show all ${items.length}`}
        </button>
      ) : null}
      {timetable ? (
        <TimetableDialog
          examId={timetable.examId}
          title={timetable.title}
          onClose={() => setTimetable(null)}
        />
      ) : null}
    </section>
  );
}
