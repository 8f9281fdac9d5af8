// Above every administrator page: after a quarter of an hour without a connection, the offer to
// start a "No internet" incident. It lives in the administrator's layout, so moving between
// pages keeps its timer; only a return of the connection starts it again.
import { WifiOff } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import { useLocation, useNavigate } from 'react-router-dom';
import { CONTINUITY_KIND_LABELS } from '@tvh/common/config/continuity';
import { browserTimers, type Timers } from '@/sync/timers';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { KitButton } from '@/ui/kit';
import styles from './ContinuityOfflineBanner.module.css';
import { STORE } from './useContinuity';

export const NO_INTERNET_PROMPT_MS = 900_000;

export function ContinuityOfflineBanner({
  timers = browserTimers,
  now = Date.now,
}: {
  timers?: Timers;
  now?: () => number;
}) {
  const online = useIsOnline();
  const { pathname } = useLocation();
  const navigate = useNavigate();
  const lostAt = useRef<number | null>(null);
  const [due, setDue] = useState(false);
  const [dismissed, setDismissed] = useState(false);

  useEffect(() => {
    if (online) {
      lostAt.current = null;
      setDue(false);
      setDismissed(false);
      return;
    }
    lostAt.current ??= now();
    const wait = Math.max(0, NO_INTERNET_PROMPT_MS - (now() - lostAt.current));
    const handle = timers.setTimeout(() => setDue(true), wait);
    return () => timers.clearTimeout(handle);
  }, [online, timers, now]);

  const watching = due && !dismissed;
  const active = useLoadFromDB({
    store: STORE,
    filters: { status: 'ACTIVE' },
    pageSize: 1,
    enabled: watching,
  });
  const { reload } = active;
  // An incident started on the continuity page must hide the offer on the next page.
  useEffect(() => {
    if (watching) void reload();
  }, [watching, pathname, reload]);

  if (!watching || pathname.startsWith('/admin/continuity')) return null;
  if (!active.firstReadDone || active.items.length > 0) return null;
  return (
    <div className={styles.banner} role="status">
      <WifiOff size={20} aria-hidden className={styles.icon} />
      <div className={styles.text}>
        <strong>No internet for 15 minutes or more.</strong>
        <span>{`TVH keeps working on this computer. Start a "${CONTINUITY_KIND_LABELS.INTERNET}" incident to follow its checklist and keep a record?`}</span>
      </div>
      <div className={styles.buttons}>
        <KitButton onClick={() => navigate('/admin/continuity?start=INTERNET')}>
          Start an incident
        </KitButton>
        <KitButton kind="ghost" onClick={() => setDismissed(true)}>
          Not now
        </KitButton>
      </div>
    </div>
  );
}
