import { describe, expect, it } from 'vitest';
import { LocalCopies } from './localCopies';
import type { SyncRecord } from './types';

/** A store of records whose reads can be held back or made to fail, and are counted. */
function storeOf(records: SyncRecord[]) {
  const held = new Map(records.map((r) => [r.id, r]));
  const reads: string[][] = [];
  let release: () => void = () => undefined;
  let gate: Promise<void> | null = null;
  let failure: Error | null = null;
  const db = {
    getAll: async () => [...held.values()],
    requireKeyFor: () => undefined,
    getMany: async (_store: string, ids: string[]) => {
      reads.push(ids);
      if (gate) await gate;
      if (failure) throw failure;
      return ids.flatMap((id) => (held.has(id) ? [{ ...held.get(id)! }] : []));
    },
  };
  return {
    held,
    reads,
    copies: LocalCopies.onDemand(db, () => null, 'students'),
    hold() {
      gate = new Promise((resolve) => (release = resolve));
    },
    release: () => release(),
    fail(err: Error) {
      failure = err;
    },
  };
}

describe('LocalCopies prefetch', () => {
  it('serves a later lookUp from the read it started, without reading again', async () => {
    const s = storeOf([
      { id: 'a', v: 1 },
      { id: 'b', v: 1 },
    ]);
    s.copies.prefetch(['a', 'b', 'missing']);
    expect(s.reads).toEqual([['a', 'b', 'missing']]);
    await s.copies.lookUp(['a', 'missing']);
    expect(s.reads).toHaveLength(1);
    expect(s.copies.get('a')).toEqual({ id: 'a', v: 1 });
    expect(s.copies.get('missing')).toBeUndefined();
    // An id asked for that was not prefetched is read on its own.
    s.held.set('c', { id: 'c', v: 3 });
    await s.copies.lookUp(['b', 'c']);
    expect(s.reads).toEqual([['a', 'b', 'missing'], ['c']]);
    expect(s.copies.get('b')).toEqual({ id: 'b', v: 1 });
    expect(s.copies.get('c')).toEqual({ id: 'c', v: 3 });
  });

  it('keeps a copy the merge set or deleted while the read ran over what the read found', async () => {
    const s = storeOf([
      { id: 'a', v: 1 },
      { id: 'b', v: 1 },
    ]);
    s.hold();
    s.copies.prefetch(['a', 'b']);
    s.copies.set('a', { id: 'a', v: 2 });
    s.copies.delete('b');
    s.release();
    await s.copies.lookUp(['a', 'b']);
    expect(s.copies.get('a')).toEqual({ id: 'a', v: 2 });
    expect(s.copies.get('b')).toBeUndefined();
    expect([...s.copies.records()]).toEqual([['a', { id: 'a', v: 2 }]]);
  });

  it('fails the lookUp that needs a failed read, and ignores one nobody asks for', async () => {
    const s = storeOf([{ id: 'a', v: 1 }]);
    s.fail(new Error('locked'));
    s.copies.prefetch(['a']);
    s.copies.prefetch(['unused']);
    await expect(s.copies.lookUp(['a'])).rejects.toThrow('locked');
    // The failed read is not remembered: the record is neither known as absent nor as held.
    expect(s.copies.get('a')).toBeUndefined();
  });
});
