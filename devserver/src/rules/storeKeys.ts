// The server keeps only what every computer's local tables can store: a record without a field
// its local table requires, or a second holder of a key its local table keeps once, would fail
// every pull of the store on every computer that pulls it. The keys are the shared table's
// (common/src/stores/storeKeys.ts), which a test holds against the local schema.
//
// A key is checked by the write-rule layer that both a store's operations and the sync push
// pass, and the keys and the required fields by the record writer for a person's every other
// write (a computer checks the required fields of a record before it keeps or sends it).

import {
  fieldInWords,
  keyTakenMessage,
  requiredFieldNames,
  STORE_KEYS,
  uniqueKeyValues,
  keyFieldValue,
  setsNull,
  type UniqueKey,
} from '@tvh/common/stores/storeKeys';
import type { RecordData, Records } from '../records.js';
import { hasPeriodKey, periodKeyOf } from '../sync/periodKeys.js';
import { refuseInput, type Refusal, type WriteAction } from './writeRule.js';

/** The index entry of a unique key (see records.ts `KeptRefs`). */
const refKeyOf = (key: UniqueKey): string => `unique:${key.fields.join('+')}`;

/** The record's unique keys as the reference index keeps them, so a check reads one entry. */
export function uniqueKeyRefsOf(store: string, data: RecordData): [string, string][] {
  return uniqueKeyValues(store, data).map(({ key, value }) => [refKeyOf(key), value]);
}

/** Whether the change sets a field that one of the names reads (`wardId` is read from `ward`). */
function touches(change: RecordData, names: readonly string[]): boolean {
  return names.some((name) => {
    const head = name.split('.')[0];
    return head in change || (head.endsWith('Id') && head.slice(0, -2) in change);
  });
}

/** Why a computer's table could not hold the record without a field this write leaves out. */
export function requiredFieldRefusal(
  storage: string,
  action: 'create' | 'update',
  before: RecordData | null,
  change: RecordData,
): Refusal | null {
  const after = { ...(before ?? {}), ...change };
  const keys = STORE_KEYS[storage];
  const missing = (keys?.required ?? [])
    .map(requiredFieldNames)
    // An update answers for the fields it sets: a record kept before this check stays editable.
    .filter((names) => action === 'create' || touches(change, names))
    .filter((names) => names.every((name) => keyFieldValue(after, name) === null))
    // A field with a default may be left out, never emptied in so many words.
    .concat(
      (keys?.nonNull ?? []).map(requiredFieldNames).filter((names) => setsNull(change, names)),
    )
    .map((names) => fieldInWords(names[0]));
  if (missing.length === 0) return null;
  const last = missing.pop()!;
  const list = missing.length ? `${missing.join(', ')} and ${last}` : last;
  return refuseInput(`The record needs its ${list}.`);
}

/** Why a computer's table could not hold the record beside another holder of its key. */
export function uniqueKeyRefusal(
  records: Records,
  school: string,
  storage: string,
  action: WriteAction,
  before: { id: string; data: RecordData } | null,
  change: RecordData | null,
): Refusal | null {
  if (action === 'delete' || !change || !STORE_KEYS[storage]) return null;
  const id = before?.id ?? null;
  const after = { ...(before?.data ?? {}), ...change };
  // A store kept once per period makes a second record of its period the first's next version;
  // a record whose period cannot be read (it names its student as `studentId`) answers to the
  // store's keys like any other, or it would be a second holder no computer's table can take.
  if (hasPeriodKey(storage) && periodKeyOf(storage, after) !== null) return null;
  for (const { key, value } of uniqueKeyValues(storage, after)) {
    if (action === 'update' && !touches(change, key.fields)) continue;
    const holders = records.list(storage, {
      school,
      matching: { key: refKeyOf(key), values: [value] },
    });
    if (holders.some((r) => r.id !== id)) return refuseInput(keyTakenMessage(key, after));
  }
  return null;
}

/** Why the school's computers could not store the record this write leaves, or null. */
export function storeKeyRefusal(
  records: Records,
  school: string,
  storage: string,
  action: 'create' | 'update',
  before: { id: string; data: RecordData } | null,
  change: RecordData,
): Refusal | null {
  return (
    requiredFieldRefusal(storage, action, before?.data ?? null, change) ??
    uniqueKeyRefusal(records, school, storage, action, before, change)
  );
}
