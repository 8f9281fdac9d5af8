// Keeps a teacher's share of the school complete: when the teacher's classes or subjects
// change, or a day has passed since the last full download, the scoped stores lose their
// cursors and, online, are pulled again in order.
import { useEffect } from 'react';
import { DB } from '../../db';
import { TEACHER_SCOPED_STORES } from '@tvh/common/stores/teacherScope';
import type { SyncEngine } from '../../sync/engine/syncEngine';
import { useOptionalSyncEngine } from '../../sync/SyncEngineProvider';
import { teacherScopeKey } from './teacherScopeKey';

export const SCOPE_KEY_META = 'teacherScopeKey';
export const SCOPE_PULLED_AT_META = 'teacherScopeFullPullAt';
export const FULL_PULL_EVERY_MS = 86_400_000;

export interface ScopeRefreshDeps {
  db: Pick<typeof DB, 'getMeta' | 'setMeta' | 'resetSyncCursors'>;
  now(): number;
}

type Engine = Pick<SyncEngine, 'isOnline' | 'storeNames' | 'syncOne'>;

/**
 * One refresh for a key. `current` says whether this run still counts (the key has not changed
 * again and the layout is still mounted); a run that no longer counts stops before any write.
 */
export async function refreshTeacherScope(
  key: string,
  engine: Engine,
  current: () => boolean,
  deps: ScopeRefreshDeps = { db: DB, now: () => Date.now() },
): Promise<void> {
  try {
    const [storedKey, pulledAt] = await Promise.all([
      deps.db.getMeta(SCOPE_KEY_META),
      deps.db.getMeta(SCOPE_PULLED_AT_META),
    ]);
    if (!current()) return;
    const changed = storedKey !== null && storedKey !== key;
    const pulledTime = pulledAt ? Date.parse(pulledAt) : NaN;
    const stale = Number.isNaN(pulledTime) || deps.now() - pulledTime > FULL_PULL_EVERY_MS;
    await deps.db.setMeta(SCOPE_KEY_META, key);
    if (!changed && !stale) return;
    await deps.db.resetSyncCursors(TEACHER_SCOPED_STORES);
    await deps.db.setMeta(SCOPE_PULLED_AT_META, new Date(deps.now()).toISOString());
    if (!engine.isOnline()) return;
    for (const store of TEACHER_SCOPED_STORES) {
      if (!current()) return;
      if (!engine.storeNames.includes(store)) continue;
      await engine.syncOne(store).catch(() => false);
    }
  } catch (error) {
    console.warn(
      '[useTeacherScopeRefresh]',
      error instanceof Error ? error.message : String(error),
    );
  }
}

export function useTeacherScopeRefresh(teacher: Record<string, unknown> | null) {
  const engine = useOptionalSyncEngine();
  const key = teacher ? teacherScopeKey(teacher) : null;
  useEffect(() => {
    if (!engine || key === null) return;
    let live = true;
    void refreshTeacherScope(key, engine, () => live);
    return () => {
      live = false;
    };
  }, [key, engine]);
}
