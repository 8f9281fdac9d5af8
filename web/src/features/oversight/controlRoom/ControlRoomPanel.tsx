// The Control Room on the administrator's home: the day's figures, read while online.
import { useApolloClient } from '@apollo/client';
import { useCallback } from 'react';
import { useNavigate } from 'react-router-dom';
import { OPS_ROOM_STATS } from '../api/controlRoomDocuments';
import { browserTimers, type Timers } from '@/sync/timers';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { queryOrThrow } from '@/ui/data/serverCall';
import { KitButton } from '@/ui/kit';
import { usePolledRead } from '@/ui/oversight';
import { ControlRoomTiles, LiveLine } from './ControlRoomTiles';
import { ROOM_LOADING, ROOM_OFFLINE, ROOM_POLL_MS, ROOM_SWITCHED_OFF } from './roomTypes';
import styles from './ControlRoom.module.css';

/** Reads the room now and then every minute while online; offline it asks nothing. */
function useRoomStats(online: boolean, timers: Timers) {
  const client = useApolloClient();
  const read = useCallback(
    () => queryOrThrow(client, OPS_ROOM_STATS).then((res) => res.opsRoomStats),
    [client],
  );
  const { data: stats, error } = usePolledRead(read, { online, timers, intervalMs: ROOM_POLL_MS });
  return { stats, error };
}

export function ControlRoomPanel({ timers = browserTimers }: { timers?: Timers }) {
  const online = useIsOnline();
  const navigate = useNavigate();
  const { stats, error } = useRoomStats(online, timers);
  let body;
  if (!online) body = <p className={styles.muted}>{ROOM_OFFLINE}</p>;
  else if (!stats && error) body = <p className={styles.error}>{error}</p>;
  else if (!stats) body = <p className={styles.muted}>{ROOM_LOADING}</p>;
  else if (!stats.enabled) body = <p className={styles.muted}>{ROOM_SWITCHED_OFF}</p>;
  else
    body = (
      <>
        <ControlRoomTiles summary={stats.summary} />
        <LiveLine live={stats.live} isSchoolDay={stats.isSchoolDay} dayNote={stats.dayNote} />
      </>
    );
  const open = stats?.enabled ? stats.summary.open : 0;
  return (
    <section className={styles.panel} aria-label="Control Room">
      <header className={styles.head}>
        <div>
          <h2 className={styles.title}>Control Room</h2>
          <p className={styles.hint}>What needs your attention today.</p>
        </div>
        <KitButton kind="ghost" onClick={() => navigate('/admin/control-room')}>
          {open > 0 ? `See all ${open} open` : 'Open Control Room'}
        </KitButton>
      </header>
      {body}
    </section>
  );
}
