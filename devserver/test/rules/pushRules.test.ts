import { describe, expect, it } from 'vitest';
import {
  ADMIN_STORE_OPERATIONS,
  TEACHER_STORE_OPERATIONS,
} from '@tvh/common/stores/storeOperations';
import { storageName } from '../../src/recordWriter.js';
import { PUSH_RULES } from '../../src/rules/pushRules.js';

const pushable = new Set(
  [...ADMIN_STORE_OPERATIONS, ...TEACHER_STORE_OPERATIONS]
    .filter((row) => row.push)
    .map((row) => storageName(row.store)),
);

describe('the push rule table', () => {
  it('gives every store a client may push its rule, or the reason it needs none', () => {
    const missing = [...pushable].filter((store) => !(store in PUSH_RULES));
    expect(missing).toEqual([]);
    const unexplained = Object.entries(PUSH_RULES)
      .filter(([, entry]) => typeof entry !== 'function' && entry.none.trim().length < 20)
      .map(([store]) => store);
    expect(unexplained).toEqual([]);
  });

  it('names no store that no client pushes', () => {
    expect(Object.keys(PUSH_RULES).filter((store) => !pushable.has(store))).toEqual([]);
  });
});
