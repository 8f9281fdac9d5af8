// Brings the page's stores in step with the server, in the order given.
import { RefreshCw } from 'lucide-react';
import { useState } from 'react';
import { useSyncEngine } from '@/ui/data/engineAccess';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { KitButton } from '@/ui/kit';

export function SyncButton({
  stores,
  logAs,
  onDone,
}: {
  stores: readonly string[];
  logAs: string;
  onDone: () => unknown;
}) {
  const engine = useSyncEngine();
  const online = useIsOnline();
  const [running, setRunning] = useState(false);
  const sync = async () => {
    setRunning(true);
    try {
      for (const store of stores) await engine.syncOne(store);
      await onDone();
    } catch (err) {
      console.error(`[${logAs}] sync failed:`, err);
    } finally {
      setRunning(false);
    }
  };
  return (
    <KitButton kind="ghost" busy={running} disabled={!online} onClick={() => void sync()}>
      <RefreshCw size={14} aria-hidden="true" /> {online ? 'Sync now' : 'Offline'}
    </KitButton>
  );
}
