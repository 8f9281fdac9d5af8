// The sync status at the top of every role area; a click opens the area's Sync Centre.
import { useLocation, useNavigate } from 'react-router-dom';
import { StatusIcon } from './statusIcons';
import { pillView } from './syncStatusTexts';
import { useSyncStatus, type SyncStatus } from './useSyncStatus';
import styles from './SyncStatus.module.css';

/** The area's Sync Centre: the sync page under the first segment of the path. */
export function syncRouteOf(pathname: string): string {
  const area = pathname.split('/').filter(Boolean)[0] ?? '';
  return `/${area}/sync`;
}

export function SyncStatusPillView({ status, now }: { status: SyncStatus; now: number }) {
  const navigate = useNavigate();
  const { pathname } = useLocation();
  const view = pillView(status.state, status, now);
  return (
    <button
      type="button"
      className={`${styles.pill} ${styles[view.tone]}`}
      title={view.detail ?? view.text}
      aria-label={`${view.text}. Open the Sync Centre.`}
      data-tone={view.tone}
      onClick={() => navigate(syncRouteOf(pathname))}
    >
      <StatusIcon
        icon={view.icon}
        className={status.syncing ? `${styles.icon} ${styles.spin}` : styles.icon}
      />
      <span>{view.text}</span>
    </button>
  );
}

export function SyncStatusPill() {
  return <SyncStatusPillView status={useSyncStatus()} now={Date.now()} />;
}
