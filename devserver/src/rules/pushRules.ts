// Every store a client may push, with its store write: where the store's writes are decided,
// called alike by its operations, the sync push, imports and the scheduler.
//
// Each entry is exported by the domain module that owns the store (devserver/src/ops/<area>):
// the write rule alone where storing the fields is the whole write, a `StoreWrite` (see
// storeWrite.ts) where the write also checks keys or references, takes dependants on delete or
// makes follow-on writes, or `{ none }` with the reason a store needs no rule beyond ownership
// and class scope (which every push checks).
//
// The tables are kept by area; a store pushed by either role appears once, keyed by its
// storage name. A store missing here fails the registry's test, so a new pushable store
// cannot arrive without its write.

import type { PushRuleTable, StoreWrite } from './storeWrite.js';
import { CAMPUS_RULES } from './tables/campus.js';
import { PEOPLE_RULES } from './tables/people.js';
import { REPORT_RULES } from './tables/reports.js';
import { TEACHING_RULES } from './tables/teaching.js';

export const PUSH_RULES: PushRuleTable = {
  ...TEACHING_RULES,
  ...REPORT_RULES,
  ...PEOPLE_RULES,
  ...CAMPUS_RULES,
};

/** The store's write, or null for a store no client pushes. */
export function storeWriteOf(storage: string): StoreWrite | null {
  const entry = PUSH_RULES[storage];
  if (!entry) return null;
  return typeof entry === 'function' ? { rule: entry } : entry;
}
