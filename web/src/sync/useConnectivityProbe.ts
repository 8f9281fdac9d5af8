import { useEffect, useState } from 'react';
import { ConnectivityMonitor, PROBE_INTERVAL_MS, type ConnectivityOptions } from './connectivity';
import { buildServerSettings } from './serverSettings';

/**
 * The application's online flag, null while the first probe round runs. Every user holds its own monitor, so a screen that mounts
 * later still probes at once instead of waiting for someone else's schedule.
 */
export function useConnectivityProbe(
  intervalMs: number = PROBE_INTERVAL_MS,
  options?: Partial<ConnectivityOptions>,
): boolean | null {
  const [monitor] = useState(
    () =>
      new ConnectivityMonitor({
        probeUrls: buildServerSettings().probeUrls,
        ...options,
        intervalMs,
      }),
  );
  const [online, setOnline] = useState(monitor.online);
  useEffect(() => {
    const unsubscribe = monitor.subscribe(setOnline);
    monitor.start();
    setOnline(monitor.online);
    return () => {
      unsubscribe();
      monitor.stop();
    };
  }, [monitor]);
  return online;
}
