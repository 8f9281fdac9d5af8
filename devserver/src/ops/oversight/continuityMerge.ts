import type { RecordData } from '../../records.js';
import type { StoreWrite } from '../../rules/storeWrite.js';
import { serverNow } from '../platform/serverClock.js';
// Two computers' copies are merged exactly as they were sent (rawText).
import { rawText, recordList } from '../platform/input.js';

// What an administrator's computer sends for a continuity incident is its whole copy, made
// perhaps hours ago without a connection while another computer or a staff screen changed the
// same incident. Refusing the stale copy would throw away the notes and ticks written offline,
// so the server joins the two instead.

const STATUS_RANK: Readonly<Record<string, number>> = { ACTIVE: 0, RECOVERING: 1, CLOSED: 2 };
const time = (v: unknown) => {
  const t = Date.parse(rawText(v));
  return Number.isFinite(t) ? t : -Infinity;
};

/** A computer's new incident as the server keeps it. */
export function receivedIncident(incoming: RecordData, nowIso: string): RecordData {
  return {
    ...incoming,
    describedAt: incoming.updatedAt ?? nowIso,
    log: stampReceived(incoming.log, nowIso),
  };
}

/** Log entries as the server keeps them: each stamped with when it reached the server. */
export function stampReceived(log: unknown, nowIso: string): RecordData[] {
  return recordList(log).map((e) => (rawText(e.receivedAt) ? e : { ...e, receivedAt: nowIso }));
}

function joinLog(server: unknown, incoming: unknown, nowIso: string): RecordData[] {
  const kept = recordList(server);
  const known = new Set(kept.map((e) => rawText(e.id)));
  const fresh = recordList(incoming).filter((e) => !known.has(rawText(e.id)));
  return [...kept, ...stampReceived(fresh, nowIso)];
}

function joinChecklist(server: unknown, incoming: unknown): RecordData[] {
  const theirs = new Map(recordList(incoming).map((i) => [rawText(i.key), i]));
  const ours = recordList(server);
  const known = new Set(ours.map((i) => rawText(i.key)));
  const merged = ours.map((item) => {
    const other = theirs.get(rawText(item.key));
    return other && time(other.changedAt) > time(item.changedAt) ? other : item;
  });
  return [...merged, ...recordList(incoming).filter((i) => !known.has(rawText(i.key)))];
}

/** The server's copy joined with a computer's copy of the same incident. */
export function mergeIncident(
  server: RecordData,
  incoming: RecordData,
  nowIso: string,
): RecordData {
  // The computers' clocks, not the server's write time, order two descriptions of the incident.
  const serverDescribed = server.describedAt ?? server.updatedAt;
  const laterIsIncoming = time(incoming.updatedAt) >= time(serverDescribed);
  const described = laterIsIncoming ? incoming : server;
  const serverRank = STATUS_RANK[rawText(server.status)] ?? 0;
  const incomingRank = STATUS_RANK[rawText(incoming.status)] ?? 0;
  const statusFrom = incomingRank > serverRank ? incoming : server;
  const summary =
    rawText(incoming.summary).trim() && laterIsIncoming ? incoming.summary : server.summary;
  return {
    ...server,
    describedAt: laterIsIncoming ? (incoming.updatedAt ?? null) : (serverDescribed ?? null),
    title: described.title ?? server.title,
    kinds:
      Array.isArray(described.kinds) && described.kinds.length ? described.kinds : server.kinds,
    affected: described.affected ?? server.affected,
    status: statusFrom.status ?? server.status,
    recoveringAt: server.recoveringAt ?? incoming.recoveringAt ?? null,
    closedAt: statusFrom.closedAt ?? server.closedAt ?? null,
    closedByName: statusFrom.closedByName ?? server.closedByName ?? null,
    summary: summary ?? incoming.summary ?? null,
    checklist: joinChecklist(server.checklist, incoming.checklist),
    log: joinLog(server.log, incoming.log, nowIso),
  };
}

/**
 * Every pushed write of an incident: a new one is received as sent, a changed one is joined
 * with the stored incident and never refused as stale.
 */
export const continuityStoreWrite: StoreWrite = {
  none: 'An incident written on two computers is merged with the stored one, never refused as stale: a refusal would lose the notes and ticks written offline.',
  mergesOffline: true,
  prepare(call, _action, before, fields) {
    const now = serverNow(call.app).toISOString();
    return before ? mergeIncident(before.data, fields, now) : receivedIncident(fields, now);
  },
};
