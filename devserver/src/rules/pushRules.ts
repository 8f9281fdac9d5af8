// Every store a client may push, with the write rule its push shares with its operations, or
// the reason it needs none beyond ownership and class scope (which every push checks).
//
// The tables are kept by area; a store pushed by either role appears once, keyed by its
// storage name. A store missing here fails the registry's test, so a new pushable store
// cannot arrive without its rule.

import type { PushRuleTable, WriteRule } from './writeRule.js';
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

/** The write rule a push of the store must pass, or null where it needs none. */
export function pushRuleOf(storage: string): WriteRule | null {
  const entry = PUSH_RULES[storage];
  return typeof entry === 'function' ? entry : null;
}
