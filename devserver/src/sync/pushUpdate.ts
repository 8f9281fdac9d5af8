import type { StoredRecord } from '../records.js';
import { versionOf } from '../recordWriter.js';
import { movedKeyRefusal } from '../rules/storeWrite.js';
import { conflict, type CheckedChange, type Outcome, type PushContext } from './pushContext.js';
import { writeChecked } from './pushWrite.js';

function sameInstant(a: unknown, b: unknown): boolean {
  if (a === b) return true;
  if (typeof a !== 'string' || typeof b !== 'string') return false;
  const ta = Date.parse(a);
  return !Number.isNaN(ta) && ta === Date.parse(b);
}

/**
 * A pushed update of `live` (null where the record was deleted), as the store's update:
 * refused where the caller may not make it, a conflict where the record changed on the server
 * after the client's copy.
 */
export function updateChange(
  p: PushContext,
  change: CheckedChange,
  live: StoredRecord | null,
): Outcome | Promise<Outcome> {
  const { key, changeId, sent } = change;
  const write = p.write;
  if (!live) return conflict(key, 'DELETED', 'This record was deleted on the server.');
  const refusal = write.recordRefusal?.(p.call(), live.id);
  if (refusal) return conflict(key, 'REJECTED', refusal);
  const prepared = p.stepped('prepare', 'update', live, change.fields);
  if ('refused' in prepared) return conflict(key, 'REJECTED', prepared.refused);
  const fields = prepared.done;
  const notYours =
    p.refusal(live.data) ??
    p.refusal({ ...live.data, ...fields }) ??
    p.ruleRefusal('update', live, fields);
  if (notYours) return conflict(key, 'REJECTED', notYours);
  // A record moved onto a key another record holds would be that key's second record.
  const moved = movedKeyRefusal(p.call(), live, fields);
  if (moved) return conflict(key, 'REJECTED', moved);
  const versionedUpdate = write.versionedUpdate;
  if (versionedUpdate) {
    return p.commitWith(changeId, () => {
      const call = p.call();
      const outcome = versionedUpdate(call, live, fields, sent.baseVersion);
      if ('refused' in outcome) return conflict(key, 'REJECTED', outcome.refused);
      p.wrote(call);
      return { accepted: { syncedId: outcome.saved.id, mapping: null } };
    });
  }
  // A numeric base version decides; without one, the base update time does; with neither,
  // the change is applied (last write wins).
  const stale =
    !write.mergesOffline &&
    (typeof sent.baseVersion === 'number'
      ? sent.baseVersion !== versionOf(live)
      : typeof sent.baseUpdatedAt === 'string' &&
        !sameInstant(sent.baseUpdatedAt, live.data.updatedAt));
  if (stale)
    return conflict(
      key,
      'CONFLICT',
      'The record changed on the server after your copy.',
      live,
      fields,
    );
  return writeChecked(p, { ...change, fields }, live);
}
