import type { RecordData, StoredRecord } from '../records.js';
import { storageName } from '../storageName.js';
import { versionOf } from '../recordWriter.js';
import { requiredFieldRefusal } from '../rules/storeKeys.js';
import { commitUpdate, keyHolder } from '../rules/storeWrite.js';
import { withOwner } from './ownership.js';
import { twinReasonOf } from './periodKeys.js';
import { conflict, type CheckedChange, type Outcome, type PushContext } from './pushContext.js';
import { writeChecked } from './pushWrite.js';

/**
 * A pushed create, as the store's create: refused where the store makes none from a push or
 * the caller may not make it; a record of a key another record holds is that record's update.
 */
export function createChange(p: PushContext, change: CheckedChange): Outcome | Promise<Outcome> {
  const { key } = change;
  const write = p.write;
  if (write.noPushedCreate) return conflict(key, 'REJECTED', write.noPushedCreate);
  const refusal = write.recordRefusal?.(p.call(), null);
  if (refusal) return conflict(key, 'REJECTED', refusal);
  let fields = change.fields;
  if (p.claims.role !== 'admin') fields = withOwner(storageName(p.store), fields, p.claims.sub);
  const prepared = p.stepped('prepare', 'create', null, fields);
  if ('refused' in prepared) return conflict(key, 'REJECTED', prepared.refused);
  fields = prepared.done;
  const notYours = p.refusal(fields) ?? p.ruleRefusal('create', null, fields);
  if (notYours) return conflict(key, 'REJECTED', notYours);
  // A record kept once under its key (a student's report of a period, a day's attendance, a
  // grade's cell) made on two computers: the server's stands until the client, shown both,
  // keeps its own by resending against the server's version.
  const twin = keyHolder(p.call(), null, fields);
  if (twin) return twinChange(p, change, twin, fields);
  return writeChecked(p, { ...change, fields }, null);
}

/** A create of a key `twin` holds, made against the twin's version: the twin's update. */
function twinChange(
  p: PushContext,
  change: CheckedChange,
  twin: StoredRecord,
  fields: RecordData,
): Outcome {
  const { key, changeId, newTempId } = change;
  const storage = storageName(p.store);
  const twinRefusal = p.refusal(twin.data) ?? p.ruleRefusal('update', twin, fields);
  if (twinRefusal) return conflict(key, 'REJECTED', twinRefusal);
  if (change.sent.baseVersion !== versionOf(twin))
    return conflict(key, 'CONFLICT', twinReasonOf(storage), twin, fields);
  const settled = p.stepped('settle', 'update', twin, fields);
  if ('refused' in settled) return conflict(key, 'REJECTED', settled.refused);
  const incomplete = requiredFieldRefusal(storage, 'update', twin.data, settled.done);
  if (incomplete) return conflict(key, 'REJECTED', incomplete.message);
  return p.commitWith(changeId, () => {
    const call = p.call();
    commitUpdate(call, p.write, twin, settled.done);
    p.wrote(call);
    if (newTempId) p.remember(newTempId, twin.id);
    const mapping = newTempId ? { tempId: newTempId, realId: twin.id } : null;
    return { accepted: { syncedId: twin.id, mapping } };
  });
}
