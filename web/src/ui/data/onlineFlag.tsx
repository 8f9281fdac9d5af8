// The online flag as the data hooks read it. A screen (or a test) may hand the flag down with
// `OnlineFlagProvider`; without one, each user runs its own connectivity probe, as every other
// reader of the flag does.
import { createContext, useContext, useEffect, useState, type ReactNode } from 'react';
import { ConnectivityMonitor } from '../../sync/connectivity';
import { buildServerSettings } from '../../sync/serverSettings';

const OnlineFlagContext = createContext<boolean | null>(null);

export function OnlineFlagProvider({ online, children }: { online: boolean; children: ReactNode }) {
  return <OnlineFlagContext.Provider value={online}>{children}</OnlineFlagContext.Provider>;
}

/**
 * Runs a probe of its own only while no flag is handed down. It starts from what the running
 * monitors (the sync engine's) already know; with none decided the computer is not called offline
 * until the probe has answered: the browser's own flag is often wrong at start.
 */
function useOwnProbe(enabled: boolean): boolean {
  const [online, setOnline] = useState(() =>
    enabled ? (ConnectivityMonitor.known(buildServerSettings().probeUrls) ?? true) : true,
  );
  useEffect(() => {
    if (!enabled) return;
    const monitor = new ConnectivityMonitor({ probeUrls: buildServerSettings().probeUrls });
    const unsubscribe = monitor.subscribe(setOnline);
    monitor.start();
    setOnline(monitor.online ?? true);
    return () => {
      unsubscribe();
      monitor.stop();
    };
  }, [enabled]);
  return online;
}

export function useIsOnline(): boolean {
  const given = useContext(OnlineFlagContext);
  const probed = useOwnProbe(given === null);
  return given ?? probed;
}
