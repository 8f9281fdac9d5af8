// Coalescing of one store's queued changes into what goes on the wire in one push.

import { isTempId } from '../../db/queueRules';
import type { QueuedChange } from './types';

export interface QueueMerge {
  /** The change that goes out and keeps the merged payload. */
  changeId: string;
  payload: Record<string, unknown> | null;
  /** Closed as MERGED. */
  others: string[];
}

export interface CoalescedPush {
  toSend: QueuedChange[];
  /** Temporary records created and deleted before ever reaching the server. */
  cancelTempRecords: string[];
  merges: QueueMerge[];
}

function layered(changes: QueuedChange[]): Record<string, unknown> {
  return changes.reduce<Record<string, unknown>>(
    (acc, c) => ({ ...acc, ...(c.payload ?? {}) }),
    {},
  );
}

function groupByRecord(changes: QueuedChange[]): QueuedChange[][] {
  const groups = new Map<string, QueuedChange[]>();
  for (const change of changes) {
    const group = groups.get(change.recordId);
    if (group) group.push(change);
    else groups.set(change.recordId, [change]);
  }
  return [...groups.values()];
}

function mergeAll(group: QueuedChange[], out: CoalescedPush): void {
  const [first, ...rest] = group;
  if (rest.length === 0) {
    out.toSend.push(first);
    return;
  }
  const payload = layered(group);
  out.toSend.push({ ...first, payload });
  out.merges.push({ changeId: first.changeId, payload, others: rest.map((c) => c.changeId) });
}

export function coalesceChanges(changes: QueuedChange[]): CoalescedPush {
  const out: CoalescedPush = { toSend: [], cancelTempRecords: [], merges: [] };
  for (const group of groupByRecord(changes)) {
    const first = group[0];
    const temp = isTempId(first.recordId);
    if (first.sentCount > 0) {
      // It may have reached the server already: resend it exactly, and let later edits wait.
      if (!(temp && first.operation === 'delete')) out.toSend.push(first);
      continue;
    }
    const deletes = group.filter((c) => c.operation === 'delete');
    if (temp) {
      if (deletes.length > 0) out.cancelTempRecords.push(first.recordId);
      else mergeAll(group, out);
      continue;
    }
    if (deletes.length > 0) {
      const last = deletes[deletes.length - 1];
      out.toSend.push(last);
      const others = group.filter((c) => c !== last).map((c) => c.changeId);
      if (others.length > 0) out.merges.push({ changeId: last.changeId, payload: null, others });
      continue;
    }
    mergeAll(group, out);
  }
  return out;
}
