// The update prompt: the host's updater is asked for a new release when the page starts and
// every six hours; the user may take it now, later, or restart once it is installed.
import { useCallback, useEffect, useRef, useState } from 'react';
import { invoke, isInHost } from '../../platform/host';
import { browserTimers, type Timers } from '../../sync/timers';
import { KitButton } from '../../ui/kit';
import styles from './UpdateNotification.module.css';

export const UPDATE_CHECK_INTERVAL_MS = 21_600_000;

type Phase = 'idle' | 'available' | 'downloading' | 'ready';

interface FoundUpdate {
  version: string;
  body?: string | null;
}

interface DownloadEvent {
  event: 'Started' | 'Progress' | 'Finished';
  data?: { contentLength?: number | null; chunkLength?: number };
}

export interface UpdateNotificationProps {
  timers?: Timers;
  inHost?: () => boolean;
}

function UpdateIcon() {
  return (
    <svg className={styles.icon} viewBox="0 0 24 24" aria-hidden focusable="false">
      <path d="M12 2a10 10 0 1 0 0 20 10 10 0 0 0 0-20Zm1 5v6.6l2.3-2.3 1.4 1.4L12 17.4l-4.7-4.7 1.4-1.4 2.3 2.3V7h2Z" />
    </svg>
  );
}

export function UpdateNotification({
  timers = browserTimers,
  inHost = isInHost,
}: UpdateNotificationProps) {
  const [phase, setPhase] = useState<Phase>('idle');
  const [update, setUpdate] = useState<FoundUpdate | null>(null);
  const [progress, setProgress] = useState(0);
  // Forgotten on reload, so a dismissed version is offered again after a restart.
  const announced = useRef<string | null>(null);

  useEffect(() => {
    if (!inHost()) return;
    let timer: unknown = null;
    let live = true;
    const check = async () => {
      try {
        const found = await invoke<FoundUpdate | null>('plugin:updater|check');
        if (!live || !found?.version || found.version === announced.current) return;
        announced.current = found.version;
        setUpdate(found);
        setPhase('available');
      } catch (error) {
        console.error('Update check failed:', error);
      }
    };
    const schedule = () => {
      timer = timers.setTimeout(() => {
        void check();
        schedule();
      }, UPDATE_CHECK_INTERVAL_MS);
    };
    void check();
    schedule();
    return () => {
      live = false;
      timers.clearTimeout(timer);
    };
  }, [timers, inHost]);

  const install = useCallback(async () => {
    setPhase('downloading');
    setProgress(0);
    let total = 0;
    let downloaded = 0;
    try {
      await invoke<unknown, DownloadEvent>(
        'plugin:updater|download_and_install',
        {},
        {
          onEvent: ({ event, data }) => {
            if (event === 'Started') {
              total = data?.contentLength ?? 0;
            } else if (event === 'Progress') {
              downloaded += data?.chunkLength ?? 0;
              if (total > 0) setProgress(Math.min(100, Math.round((downloaded / total) * 100)));
            } else if (event === 'Finished') {
              setProgress(100);
            }
          },
        },
      );
      setPhase('ready');
    } catch (error) {
      console.error('Update download/install failed:', error);
      setProgress(0);
      setPhase('available');
    }
  }, []);

  const restart = useCallback(() => {
    invoke('plugin:process|restart').catch((error) => console.error('Restart failed:', error));
  }, []);

  if (phase === 'idle' || !update) return null;

  return (
    <aside className={styles.box} aria-label="Application update">
      <div className={styles.head}>
        <UpdateIcon />
        <strong className={styles.title}>
          {phase === 'ready' ? 'Update ready' : `Update v${update.version} available`}
        </strong>
        {phase === 'available' && (
          <button
            type="button"
            className={styles.close}
            aria-label="Dismiss"
            onClick={() => setPhase('idle')}
          >
            ×
          </button>
        )}
      </div>
      {phase === 'available' && (
        <>
          {update.body ? <p className={styles.notes}>{update.body}</p> : null}
          <div className={styles.actions}>
            <KitButton kind="ghost" onClick={() => setPhase('idle')}>
              Later
            </KitButton>
            <KitButton onClick={() => void install()}>Update Now</KitButton>
          </div>
        </>
      )}
      {phase === 'downloading' && (
        <div className={styles.progressRow}>
          <progress
            className={styles.bar}
            max={100}
            value={progress}
            aria-label="Download progress"
          />
          <span className={styles.percent}>{progress}%</span>
        </div>
      )}
      {phase === 'ready' && (
        <div className={styles.actions}>
          <KitButton onClick={restart}>Restart Now</KitButton>
        </div>
      )}
    </aside>
  );
}
