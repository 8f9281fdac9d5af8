import type { RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import type { RecordData, StoredRecord } from '../../records.js';
import {
  asStoreWrite,
  createChecked,
  removeChecked,
  updateChecked,
  WriteCall,
  type StoreWrite,
} from '../../rules/storeWrite.js';
import type { WriteRule } from '../../rules/writeRule.js';
import { ownRecord, removed } from './schoolRecords.js';

// An operation's write of one record through its store's write (the rule alone, or the whole
// store write), sending the notice of every store the write touched.

type Write = WriteRule | StoreWrite;

export function createRecord(
  ctx: RequestCtx,
  claims: TokenClaims,
  store: string,
  write: Write,
  fields: RecordData,
): StoredRecord {
  const call = new WriteCall(ctx.app, claims, store);
  const saved = createChecked(call, asStoreWrite(write), fields);
  call.notify();
  return saved;
}

export function updateRecord(
  ctx: RequestCtx,
  claims: TokenClaims,
  write: Write,
  record: StoredRecord,
  fields: RecordData,
): StoredRecord {
  const call = new WriteCall(ctx.app, claims, record.store);
  const saved = updateChecked(call, asStoreWrite(write), record, fields);
  call.notify();
  return saved;
}

/** The delete of a record of the caller's school (`what` names it if missing), answered. */
export function deleteRecord(
  ctx: RequestCtx,
  claims: TokenClaims,
  store: string,
  write: Write,
  id: unknown,
  what: string,
) {
  const record = ownRecord(ctx, claims.school, store, id, what);
  const call = new WriteCall(ctx.app, claims, store);
  removeChecked(call, asStoreWrite(write), record);
  call.notify();
  return removed(record.id, `${what} deleted`);
}
