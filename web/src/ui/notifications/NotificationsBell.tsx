// The bell in the top bar: the unread count, and a dropdown with the latest notifications.
import { useEffect, useRef, useState } from 'react';
import { Spinner } from '../channel/Spinner';
import { NotificationItem } from './NotificationItem';
import { useNotifications, type UseNotificationsOptions } from './useNotifications';
import styles from './Notifications.module.css';

export const BELL_PAGE_SIZE = 8;

export function badgeText(count: number): string {
  return count > 99 ? '99+' : String(count);
}

function BellIcon() {
  return (
    <svg className={styles.bellIcon} viewBox="0 0 24 24" aria-hidden focusable="false">
      <path d="M12 3a6 6 0 0 0-6 6v3.6L4.3 15.3A1 1 0 0 0 5.1 17h13.8a1 1 0 0 0 .8-1.7L18 12.6V9a6 6 0 0 0-6-6Zm0 19a3 3 0 0 0 2.8-2H9.2A3 3 0 0 0 12 22Z" />
    </svg>
  );
}

export function NotificationsBell({
  onViewAll,
  options,
}: {
  onViewAll(): void;
  options?: UseNotificationsOptions;
}) {
  const n = useNotifications({ ...options, pageSize: BELL_PAGE_SIZE });
  const [open, setOpen] = useState(false);
  const root = useRef<HTMLDivElement>(null);

  useEffect(() => {
    if (!open) return;
    const onPress = (event: MouseEvent) => {
      if (root.current && !root.current.contains(event.target as Node)) setOpen(false);
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key === 'Escape') setOpen(false);
    };
    document.addEventListener('mousedown', onPress);
    document.addEventListener('keydown', onKey);
    return () => {
      document.removeEventListener('mousedown', onPress);
      document.removeEventListener('keydown', onKey);
    };
  }, [open]);

  const label = n.hasUnread ? `Notifications, ${n.unreadCount} unread` : 'Notifications';

  return (
    <div className={styles.bell} ref={root}>
      <button
        type="button"
        className={styles.bellButton}
        aria-label={label}
        aria-expanded={open}
        onClick={() => setOpen((v) => !v)}
      >
        <BellIcon />
        {n.hasUnread && <span className={styles.badge}>{badgeText(n.unreadCount)}</span>}
      </button>
      {open && (
        <div className={styles.dropdown} role="dialog" aria-label="Notifications">
          <div className={styles.dropdownHead}>
            <span className={styles.dropdownTitle}>Notifications</span>
            {n.hasUnread && (
              <button
                type="button"
                className={styles.linkButton}
                disabled={n.markingAll}
                onClick={() => void n.markAllRead()}
              >
                Mark all read
              </button>
            )}
          </div>
          <div className={styles.dropdownBody}>
            {n.listLoading && n.items.length === 0 ? (
              <div className={styles.centred}>
                <Spinner />
              </div>
            ) : n.items.length === 0 ? (
              <p className={styles.empty}>You&apos;re all caught up.</p>
            ) : (
              <ul className={styles.list}>
                {n.items.slice(0, BELL_PAGE_SIZE).map((item) => (
                  <NotificationItem key={item.id} item={item} markRead={n.markRead} />
                ))}
              </ul>
            )}
          </div>
          <button
            type="button"
            className={styles.footer}
            onClick={() => {
              setOpen(false);
              onViewAll();
            }}
          >
            View all notifications
          </button>
        </div>
      )}
    </div>
  );
}
