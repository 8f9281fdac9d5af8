import { describe, expect, it } from 'vitest';
import {
  ADMIN_STORE_OPERATIONS,
  TEACHER_STORE_OPERATIONS,
} from '@tvh/common/stores/storeOperations';
import { storageName } from '../../src/storageName.js';
import { SERVER_MODULES } from '../../src/ops/index.js';
import { composeServer } from '../../src/ops/platform/serverModule.js';
import { storeWriteIn } from '../../src/rules/storeWrite.js';

// Every store's write, from the domain modules that own the stores.
const PUSH_RULES = composeServer(SERVER_MODULES).storeWrites;
const storeWriteOf = (storage: string) => storeWriteIn(PUSH_RULES, storage);

const pushable = new Set(
  [...ADMIN_STORE_OPERATIONS, ...TEACHER_STORE_OPERATIONS]
    .filter((row) => row.push)
    .map((row) => storageName(row.store)),
);

describe('the store write table', () => {
  it('gives every store a client may push its write, or the reason it needs no rule', () => {
    const missing = [...pushable].filter((store) => !(store in PUSH_RULES));
    expect(missing).toEqual([]);
    const unexplained = [...pushable].filter((store) => {
      const write = storeWriteOf(store);
      return !write || ('none' in write ? write.none.trim().length < 20 : !write.rule);
    });
    expect(unexplained).toEqual([]);
  });

  it('names no store that no client pushes', () => {
    expect(Object.keys(PUSH_RULES).filter((store) => !pushable.has(store))).toEqual([]);
  });
});
