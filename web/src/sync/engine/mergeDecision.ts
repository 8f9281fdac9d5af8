// Whether a pulled server copy replaces the local record.

import type { SyncRecord } from './types';

export type MergeStrategy = 'VERSION_AWARE' | 'LAST_WRITE_WINS';

const VERSION_AWARE_STORES = new Set(['scheme_of_work_weeks', 'continuity_incidents']);

export function mergeStrategyOf(store: string): MergeStrategy {
  return VERSION_AWARE_STORES.has(store) ? 'VERSION_AWARE' : 'LAST_WRITE_WINS';
}

function versionOf(record: Record<string, unknown>): number {
  const v = Number(record.version ?? 0);
  return Number.isFinite(v) ? v : 0;
}

/** A local record with changes not yet on the server. */
export function isDirty(record: Record<string, unknown>): boolean {
  return record.isDirty === true || record.isDirty === 1 || record.is_dirty === 1;
}

function timeOf(value: unknown): number {
  const t = typeof value === 'number' ? value : Date.parse(String(value ?? ''));
  return Number.isFinite(t) ? t : 0;
}

/** True when the server copy should replace the local record. */
export function takeServerCopy(
  strategy: MergeStrategy,
  local: SyncRecord | undefined,
  server: Record<string, unknown>,
): boolean {
  if (!local) return true;
  const dirty = isDirty(local);
  if (strategy === 'VERSION_AWARE' && dirty) return false;
  const lv = versionOf(local);
  const sv = versionOf(server);
  if (lv !== sv) return sv > lv;
  if (!dirty) return true;
  return timeOf(server.updatedAt) > timeOf(local.updatedAt);
}
