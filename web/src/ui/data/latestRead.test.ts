import { describe, expect, it } from 'vitest';
import { latestRead } from './latestRead';

/** A read that answers when the test says so. */
function deferred<T>() {
  let resolve!: (value: T) => void;
  const promise = new Promise<T>((r) => (resolve = r));
  return { promise, resolve };
}

describe('latestRead', () => {
  it('shows only the answer of the read begun last, whatever order the answers come in', async () => {
    const begin = latestRead();
    const shown: string[] = [];
    const read = async (answer: Promise<string>) => {
      const isLatest = begin();
      const value = await answer;
      if (isLatest()) shown.push(value);
    };
    const older = deferred<string>();
    const newer = deferred<string>();
    const both = Promise.all([read(older.promise), read(newer.promise)]);
    newer.resolve('attention 1');
    older.resolve('waiting 1');
    await both;
    expect(shown).toEqual(['attention 1']);
  });

  it('keeps each counter apart', () => {
    const first = latestRead();
    const second = latestRead();
    const fromFirst = first();
    second();
    expect(fromFirst()).toBe(true);
  });
});
