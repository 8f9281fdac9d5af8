// The banner above a role area's screen when the connection is missing where the screen needs
// it, or when the screen's own request did not reach the server.
import { useEffect, useRef, useState } from 'react';
import { useLocation, useMatches } from 'react-router-dom';
import { useRequestTrackers } from '../../sync/requestTrackers';
import { useIsOnline } from '../data/onlineFlag';
import { StatusIcon } from './statusIcons';
import styles from './SyncStatus.module.css';

export const NEEDS_CONNECTION_TEXT =
  "You're offline. This screen needs a connection to load and save. Everything else you save is kept on this computer and sent when you reconnect.";
export const OFFLINE_PART_FAILED_TEXT =
  "You're offline. Part of this screen needs a connection and couldn't load. What's saved on this computer is still shown.";
export const ONLINE_PART_FAILED_TEXT =
  "Part of this screen couldn't reach the server. Check the connection, then try again.";

function useFailedRoute(): [string | null, () => void] {
  const trackers = useRequestTrackers();
  const tracker = trackers?.failedRequests ?? null;
  const [route, setRoute] = useState<string | null>(() => tracker?.route ?? null);
  useEffect(() => {
    if (!tracker) return;
    setRoute(tracker.route);
    return tracker.subscribe(setRoute);
  }, [tracker]);
  return [route, () => tracker?.clear()];
}

export function ConnectionNotice({ onRetry }: { onRetry?: () => void }) {
  const online = useIsOnline();
  const { pathname } = useLocation();
  const matches = useMatches();
  const [failedRoute, clearFailed] = useFailedRoute();
  const lastPath = useRef(pathname);

  useEffect(() => {
    if (lastPath.current === pathname) return;
    lastPath.current = pathname;
    if (failedRoute !== null && failedRoute !== pathname) clearFailed();
  });

  const needsConnection = matches.some(
    (m) => (m.handle as { needsConnection?: boolean } | undefined)?.needsConnection === true,
  );
  const failedHere = failedRoute === pathname;
  let message: string | null = null;
  if (!online && needsConnection) message = NEEDS_CONNECTION_TEXT;
  else if (!online && failedHere) message = OFFLINE_PART_FAILED_TEXT;
  else if (online && failedHere) message = ONLINE_PART_FAILED_TEXT;
  if (!message) return null;

  return (
    <div className={styles.banner} role="status">
      <StatusIcon icon="cloud-off" className={styles.icon} />
      <span className={styles.bannerText}>{message}</span>
      {online ? (
        <button
          type="button"
          className={styles.retry}
          onClick={() => {
            clearFailed();
            onRetry?.();
          }}
        >
          Try again
        </button>
      ) : null}
    </div>
  );
}
