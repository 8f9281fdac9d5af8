// Records just saved on the server by a screen: a pulled copy that is not newer does not
// overwrite them for a few seconds, while the pull may still carry the older version.

import { realClock, type Clock } from './types';

const GUARD_MS = 8_000;

export class RecentLocalWrites {
  private readonly entries = new Map<string, { at: number; updatedAt: number }>();

  constructor(private readonly clock: Clock = realClock) {}

  record(store: string, id: string, updatedAt?: string | number | null): void {
    if (!store || !id) return;
    const now = this.clock.now();
    const t = updatedAt == null ? now : new Date(updatedAt).getTime();
    this.entries.set(`${store}:${id}`, { at: now, updatedAt: Number.isFinite(t) ? t : now });
  }

  isRecent(store: string, id: string, serverUpdatedAt?: string | number | null): boolean {
    const key = `${store}:${id}`;
    const entry = this.entries.get(key);
    if (!entry) return false;
    if (this.clock.now() - entry.at > GUARD_MS) {
      this.entries.delete(key);
      return false;
    }
    const server = serverUpdatedAt == null ? NaN : new Date(serverUpdatedAt).getTime();
    return !(Number.isFinite(server) && server > entry.updatedAt);
  }
}

/** The guard shared by every engine of the page. */
export const recentLocalWrites = new RecentLocalWrites();
