// All of the user's notifications, page by page, with an "Unread" view.
import { Spinner } from '../channel/Spinner';
import { KitButton, KitPage, KitTabs } from '../kit';
import { NotificationItem } from './NotificationItem';
import {
  useNotifications,
  type NotificationFilter,
  type UseNotificationsOptions,
} from './useNotifications';
import styles from './Notifications.module.css';

const TABS: ReadonlyArray<readonly [NotificationFilter, string]> = [
  ['all', 'All'],
  ['unread', 'Unread'],
];

export function NotificationsPage({ options }: { options?: UseNotificationsOptions }) {
  const n = useNotifications({ pageSize: 20, ...options });
  const empty = n.items.length === 0;

  let body;
  if (n.listLoading && empty) {
    body = (
      <div className={styles.centred}>
        <Spinner />
        <span>Loading notifications…</span>
      </div>
    );
  } else if (n.loadError && empty) {
    body = (
      <div className={styles.centred}>
        <span>{n.loadError}</span>
        <KitButton kind="ghost" onClick={n.reload}>
          Retry
        </KitButton>
      </div>
    );
  } else if (empty) {
    body = (
      <p className={styles.empty}>
        {n.filter === 'unread' ? 'No unread notifications.' : 'No notifications yet.'}
      </p>
    );
  } else {
    body = (
      <ul className={`${styles.list} ${styles.pageList}`}>
        {n.items.map((item) => (
          <NotificationItem key={item.id} item={item} markRead={n.markRead} />
        ))}
      </ul>
    );
  }

  return (
    <KitPage
      title="Notifications"
      hint={n.hasUnread ? `${n.unreadCount} unread` : undefined}
      actions={
        n.hasUnread ? (
          <KitButton kind="ghost" disabled={n.markingAll} onClick={() => void n.markAllRead()}>
            Mark all read
          </KitButton>
        ) : undefined
      }
    >
      <KitTabs tabs={TABS} value={n.filter} onChange={n.setFilter} />
      {body}
      {n.hasMore && (
        <div className={styles.more}>
          <KitButton kind="ghost" busy={n.listLoading} onClick={n.loadMore} busyLabel="Loading…">
            Load more
          </KitButton>
        </div>
      )}
    </KitPage>
  );
}
