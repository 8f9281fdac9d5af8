// Why each store's last run failed, kept beside its last success, until a run of the store
// succeeds: the status and the Sync Centre say which stores did not sync and why, also after
// the page that saw the failure is gone.

/** `_meta` key prefix; the rest of the key is the store name, the value the reason. */
export const STORE_FAILURE_PREFIX = 'syncFailure_';

export interface StoreFailure {
  store: string;
  reason: string;
  /** When the store last synced here (null: never), so the user knows since when it has not. */
  lastSuccess?: string | null;
}

/** The failures read under the prefix, in store order of the given list (others dropped). */
export function storeFailuresOf(
  read: Record<string, string | null>,
  stores: readonly string[],
  successes: Record<string, string | null> = {},
): StoreFailure[] {
  return stores.flatMap((store) => {
    const reason = read[store];
    return typeof reason === 'string' && reason !== ''
      ? [{ store, reason, lastSuccess: successes[store] ?? null }]
      : [];
  });
}
