// How long a broken live subscription waits before it is asked for again: doubling from a second,
// never more than half a minute, so a server away for a while is not called in a tight loop.
export const LIVE_RETRY_MAX_MS = 30_000;

export function liveRetryPause(breaksInARow: number): number {
  return Math.min(LIVE_RETRY_MAX_MS, 1_000 * 2 ** breaksInARow);
}
