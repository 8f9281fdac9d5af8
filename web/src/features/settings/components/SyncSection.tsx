import { useState, type ReactNode } from 'react';
import { DB } from '@/db';
import { useOptionalSyncEngine } from '@/sync/SyncEngineProvider';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { KitBadge } from '@/ui/kit/KitBadge';
import { KitButton } from '@/ui/kit/KitButton';
import { useNotify } from '@/ui/kit/useNotify';
import { storeDisplayName } from '@/sync/storeLabels';
import { runManualSync, syncOutcome } from '../manualSync';
import { SettingsCard } from './SettingsCard';
import styles from './SyncSection.module.css';

interface StoreLine {
  store: string;
  ok: boolean;
}

/** Connection state, manual sync and the purge; `children` are a page's own extras. */
export function SyncSection({ children }: { children?: ReactNode }) {
  const engine = useOptionalSyncEngine();
  const online = useIsOnline();
  const notify = useNotify();
  const [running, setRunning] = useState(false);
  const [lines, setLines] = useState<StoreLine[]>([]);

  const syncNow = async () => {
    if (!online) return notify('error', 'You are offline');
    setLines([]);
    setRunning(true);
    try {
      if (!engine) return notify('error', 'Sync failed');
      const result = await runManualSync(engine);
      setLines([
        ...result.succeeded.map((store) => ({ store, ok: true })),
        ...result.failed.map((store) => ({ store, ok: false })),
      ]);
      const outcome = syncOutcome(result);
      notify(outcome.kind, outcome.text);
    } catch (err) {
      notify('error', (err instanceof Error && err.message) || 'Sync failed');
    } finally {
      setRunning(false);
    }
  };

  const purge = async () => {
    try {
      const { purged } = await DB.purgeSyncLog();
      notify('success', `Cleared ${purged} synced log entries`);
    } catch {
      notify('error', 'Failed to purge sync log');
    }
  };

  return (
    <SettingsCard section="sync" title="Sync & Data">
      <div className={styles.state}>
        <KitBadge tone={online ? 'ok' : 'warn'}>{online ? 'Connected' : 'Offline'}</KitBadge>
        <span className={styles.stateText}>
          {online
            ? 'Data will sync automatically in the background'
            : 'Changes are saved locally and will sync when you reconnect'}
        </span>
      </div>
      <div className={styles.actions}>
        <KitButton
          onClick={() => void syncNow()}
          busy={running}
          disabled={!online}
          busyLabel="Syncing…"
        >
          Sync now
        </KitButton>
        <KitButton kind="ghost" onClick={() => void purge()}>
          Purge sync log
        </KitButton>
      </div>
      {lines.length > 0 ? (
        <div className={styles.result}>
          <h3 className={styles.subTitle}>Last sync result</h3>
          <ul className={styles.lines}>
            {lines.map((l) => (
              <li key={l.store} className={styles.line}>
                <span>{storeDisplayName(l.store)}</span>
                <KitBadge tone={l.ok ? 'ok' : 'bad'}>{l.ok ? 'OK' : 'Failed'}</KitBadge>
              </li>
            ))}
          </ul>
        </div>
      ) : null}
      {children}
    </SettingsCard>
  );
}
