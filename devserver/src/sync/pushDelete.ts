import type { StoredRecord } from '../records.js';
import { commitRemove } from '../rules/storeWrite.js';
import { conflict, type Outcome, type PushContext } from './pushContext.js';

/**
 * A pushed delete of `live` (null where the record is missing or already deleted), as the
 * store's delete: refused where the caller may not remove it, else the record with what
 * depends on it.
 */
export function deleteChange(
  p: PushContext,
  key: string,
  changeId: string,
  id: string | null,
  live: StoredRecord | null,
): Outcome {
  const write = p.write;
  const refusal = live
    ? (write.recordRefusal?.(p.call(), live.id) ??
      p.refusal(live.data) ??
      p.ruleRefusal('delete', live, null))
    : null;
  if (refusal) return conflict(key, 'REJECTED', refusal);
  // Deleting what is missing or already deleted leaves the same end state: accepted.
  const accepted = { syncedId: live?.id ?? id, mapping: null };
  p.commit(changeId, accepted, () => {
    if (!live) return;
    const call = p.call();
    commitRemove(call, write, live);
    p.wrote(call);
  });
  return { accepted };
}
