// One notification in the bell or on the page: its kind as a stripe, the title, its age, the
// message and, while unread, a dot.
import type { KeyboardEvent } from 'react';
import { useLocation, useNavigate } from 'react-router-dom';
import { useRequestTrackers } from '../../sync/requestTrackers';
import { notificationAge } from './notificationAge';
import type { NotificationRecord } from './notificationRecord';
import { notificationRoute } from './notificationRoutes';
import styles from './Notifications.module.css';

const STRIPES: Record<string, string> = {
  INFO: styles.info,
  REMINDER: styles.reminder,
  ALERT: styles.alert,
};

export function NotificationItem({
  item,
  markRead,
  now = Date.now(),
}: {
  item: NotificationRecord;
  markRead(id: string): unknown;
  now?: number;
}) {
  const navigate = useNavigate();
  const { pathname } = useLocation();
  const offset = useRequestTrackers()?.serverClock?.skewMs ?? 0;

  const open = () => {
    if (!item.isRead) void markRead(item.id);
    const to = notificationRoute(item.entity, pathname);
    if (to) navigate(to);
  };
  const onKey = (event: KeyboardEvent) => {
    if (event.key === 'Enter' || event.key === ' ') {
      event.preventDefault();
      open();
    }
  };

  return (
    <li
      className={`${styles.item} ${STRIPES[item.type ?? ''] ?? styles.info} ${item.isRead ? '' : styles.unread}`}
      role="button"
      tabIndex={0}
      onClick={open}
      onKeyDown={onKey}
    >
      <div className={styles.itemHead}>
        <span className={styles.itemTitle}>{item.title}</span>
        <span className={styles.age}>{notificationAge(item.createdAt, now, offset)}</span>
        {!item.isRead && <span className={styles.dot} aria-label="Unread" role="img" />}
      </div>
      {item.message ? <p className={styles.message}>{item.message}</p> : null}
    </li>
  );
}
