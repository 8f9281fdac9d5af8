import type { Client } from './harness.js';

/** The server's clock at a moment ("2026-03-04T12:30:00Z"). */
export const clockAt = (client: Client, at: string) =>
  client.control('POST', '/clock', { dateSkewMs: Date.parse(at) - Date.now() });

/** The school's time zone, as its settings name it. */
export const schoolZone = (client: Client, schoolId: string, timezone: string) =>
  client.control('POST', '/edit', { store: 'schools', id: schoolId, set: { timezone } });
