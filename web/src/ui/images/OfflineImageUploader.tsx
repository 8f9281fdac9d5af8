import { useEffect } from 'react';
import type { RoleKey } from '@tvh/common/config/roles';
import { DB } from '../../db';
import { useOptionalSyncEngine } from '../../sync/SyncEngineProvider';
import { offlineImages } from './offlineImageStore';
import { pushedStoresOf, uploadOfflineImages } from './offlineImageUpload';

/**
 * Inside a role area: whenever the engine is online and the database unlocked (coming back
 * online, and after every sync pass), moves pictures kept offline to the server.
 */
export function OfflineImageUploader({ role }: { role: RoleKey }) {
  const engine = useOptionalSyncEngine();
  useEffect(() => {
    if (!engine) return;
    let running = false;
    let live = true;
    const run = () => {
      if (!live || running || !engine.isOnline() || engine.isLocked()) return;
      running = true;
      uploadOfflineImages({ images: offlineImages, db: DB, stores: pushedStoresOf(role) })
        .catch((err) => console.error('[offlineImages] upload pass failed:', err))
        .finally(() => {
          running = false;
        });
    };
    engine.on('online', run);
    engine.on('syncComplete', run);
    run();
    return () => {
      live = false;
      engine.off('online', run);
      engine.off('syncComplete', run);
    };
  }, [engine, role]);
  return null;
}
