import { describe, expect, it } from 'vitest';
import { mergePages, PulledPageWriter, type PulledPage } from './pulledPageWriter';
import type { SyncRecord } from './types';

const rec = (id: string, name = id): SyncRecord => ({ id, name });

describe('mergePages', () => {
  it.each<[string, PulledPage[], string[], SyncRecord[]]>([
    [
      'keeps the last copy of a record pulled twice, where that copy came',
      [
        { deletions: [], writes: [rec('a', 'one'), rec('b')] },
        { deletions: [], writes: [rec('a', 'two')] },
      ],
      [],
      [rec('b'), rec('a', 'two')],
    ],
    [
      'drops a copy a later page deleted',
      [
        { deletions: [], writes: [rec('a'), rec('b')] },
        { deletions: ['a'], writes: [] },
      ],
      ['a'],
      [rec('b')],
    ],
    [
      'deletes first and writes the copy a later page brought back',
      [
        { deletions: ['a'], writes: [] },
        { deletions: [], writes: [rec('a', 'back')] },
      ],
      ['a'],
      [rec('a', 'back')],
    ],
  ])('%s', (_name, pages, deletions, writes) => {
    expect(mergePages(pages)).toEqual({ deletions, writes });
  });
});

/** An apply step whose writes finish only when the test says so. */
function heldWrites() {
  const calls: Array<{
    deletions: string[];
    writes: SyncRecord[];
    finish: (leftOut?: string[]) => void;
  }> = [];
  const waiters: Array<() => void> = [];
  const apply = (deletions: string[], writes: SyncRecord[]) =>
    new Promise<string[]>((resolve) => {
      calls.push({ deletions, writes, finish: (leftOut = []) => resolve(leftOut) });
      waiters.splice(0).forEach((w) => w());
    });
  const nextCall = async (i: number) => {
    while (calls.length <= i) await new Promise<void>((r) => waiters.push(r));
    return calls[i];
  };
  return { apply, calls, nextCall };
}

/** Whether a promise has settled once everything already due has run. */
async function settled(promise: Promise<unknown>): Promise<boolean> {
  let done = false;
  void promise.then(
    () => (done = true),
    () => (done = true),
  );
  await new Promise((resolve) => setImmediate(resolve));
  return done;
}

const page = (ids: string[], written?: () => void): PulledPage => ({
  deletions: [],
  writes: ids.map((id) => rec(id)),
  written,
});

describe('PulledPageWriter', () => {
  it('writes the pages that arrive during a write together, in order, and reports each page once written', async () => {
    const held = heldWrites();
    const writer = new PulledPageWriter(held.apply, 100);
    const done: number[] = [];
    writer.add(page(['a'], () => done.push(1)));
    const first = await held.nextCall(0);
    writer.add(page(['b'], () => done.push(2)));
    writer.add(page(['c'], () => done.push(3)));
    expect(done).toEqual([]);
    first.finish();
    const second = await held.nextCall(1);
    expect(done).toEqual([1]);
    expect(second.writes.map((r) => r.id)).toEqual(['b', 'c']);
    second.finish(['c']);
    expect(await writer.drain()).toEqual(['c']);
    expect(done).toEqual([1, 2, 3]);
    expect(held.calls).toHaveLength(2);
  });

  it('takes whole pages up to the batch size, and makes room wait while a full batch waits', async () => {
    const held = heldWrites();
    const writer = new PulledPageWriter(held.apply, 2);
    writer.add(page(['a', 'b']));
    const first = await held.nextCall(0);
    writer.add(page(['c']));
    let roomy = false;
    const room = writer.room().then(() => (roomy = true));
    await Promise.resolve();
    expect(roomy).toBe(true);
    writer.add(page(['d', 'e']));
    const waiting = writer.room();
    expect(await settled(waiting)).toBe(false);
    first.finish();
    await waiting;
    const second = await held.nextCall(1);
    expect(second.writes.map((r) => r.id)).toEqual(['c', 'd', 'e']);
    second.finish();
    await room;
    await writer.drain();
  });

  it('lets a backlog of more than one batch build up before room waits, and still writes a batch at a time', async () => {
    const held = heldWrites();
    const writer = new PulledPageWriter(held.apply, 2, 4);
    writer.add(page(['a', 'b']));
    const first = await held.nextCall(0);
    writer.add(page(['c', 'd']));
    writer.add(page(['e']));
    expect(await settled(writer.room())).toBe(true);
    writer.add(page(['f']));
    const waiting = writer.room();
    expect(await settled(waiting)).toBe(false);
    first.finish();
    await waiting;
    const second = await held.nextCall(1);
    expect(second.writes.map((r) => r.id)).toEqual(['c', 'd']);
    second.finish();
    const third = await held.nextCall(2);
    expect(third.writes.map((r) => r.id)).toEqual(['e', 'f']);
    third.finish();
    await writer.drain();
  });

  it('reports a page with nothing to write without a write, and drains', async () => {
    let calls = 0;
    const writer = new PulledPageWriter<string>(async () => {
      calls += 1;
      return [];
    }, 10);
    const done: string[] = [];
    writer.add({ deletions: [], writes: [], written: () => done.push('empty') });
    expect(await writer.drain()).toEqual([]);
    writer.add(page(['a'], () => done.push('a')));
    expect(await writer.drain()).toEqual([]);
    expect(done).toEqual(['empty', 'a']);
    expect(calls).toBe(1);
  });

  it('after a failed write writes nothing more and drain throws its error', async () => {
    const failure = new Error('locked');
    let calls = 0;
    const writer = new PulledPageWriter<string>(async () => {
      calls += 1;
      throw failure;
    }, 10);
    const done: string[] = [];
    writer.add(page(['a'], () => done.push('a')));
    writer.add(page(['b'], () => done.push('b')));
    await expect(writer.drain()).rejects.toBe(failure);
    expect(writer.failed).toBe(true);
    writer.add(page(['c'], () => done.push('c')));
    await expect(writer.drain()).rejects.toBe(failure);
    expect(calls).toBe(1);
    expect(done).toEqual([]);
  });
});
