// A reader of a user's file held to its time limit: the answer when it comes in time, the
// limit's message and an ended worker when it does not.
import { describe, expect, test } from 'vitest';
import { FakeTimers } from '@test/support/fakeTimers';
import { runWorkerOnce, TimeLimitError, withTimeLimit } from './withTimeLimit';

const LIMIT = { limitMs: 1000, message: 'Could not read this document.' };

/** A worker that answers what the test tells it to, and records being ended. */
class ScriptedWorker {
  onmessage: ((event: MessageEvent) => void) | null = null;
  onerror: ((event: ErrorEvent) => void) | null = null;
  posted: unknown[] = [];
  terminated = 0;
  postMessage(data: unknown) {
    this.posted.push(data);
  }
  terminate() {
    this.terminated += 1;
  }
  answer(data: unknown) {
    this.onmessage?.({ data } as MessageEvent);
  }
}

const settled = <T>(p: Promise<T>) =>
  p.then(
    (value) => ({ value }),
    (error: Error) => ({ error }),
  );

describe('withTimeLimit', () => {
  test('an answer in time is passed on and its timer cleared', async () => {
    const timers = new FakeTimers();
    const result = settled(withTimeLimit(Promise.resolve(7), { ...LIMIT, timers }));
    await timers.advance(0);
    expect(await result).toEqual({ value: 7 });
    expect(timers.pendingDelays()).toEqual([]);
  });

  test('a job past the limit fails with the message and is stopped', async () => {
    const timers = new FakeTimers();
    let stopped = 0;
    const result = settled(
      withTimeLimit(new Promise(() => {}), { ...LIMIT, timers, stop: () => (stopped += 1) }),
    );
    await timers.advance(999);
    expect(stopped).toBe(0);
    await timers.advance(1);
    const { error } = (await result) as { error: Error };
    expect(error).toBeInstanceOf(TimeLimitError);
    expect(error.message).toBe('Could not read this document.');
    expect(stopped).toBe(1);
  });
});

describe('runWorkerOnce', () => {
  test.each([
    ['an answer', { ok: true, value: ['week'] }, { value: ['week'] }],
    ['a reader’s own failure', { ok: false, message: 'No tables.' }, { error: 'No tables.' }],
    ['a failure without words', { ok: false }, { error: 'Could not read this document.' }],
  ])('%s ends the worker', async (_name, answer, expected) => {
    const timers = new FakeTimers();
    const worker = new ScriptedWorker();
    const result = settled(
      runWorkerOnce(() => worker as unknown as Worker, { file: 'a.csv' }, { ...LIMIT, timers }),
    );
    expect(worker.posted).toEqual([{ file: 'a.csv' }]);
    worker.answer(answer);
    const got = await result;
    expect('error' in got ? { error: got.error.message } : got).toEqual(expected);
    expect(worker.terminated).toBeGreaterThan(0);
  });

  test('a worker that never answers is ended at the limit', async () => {
    const timers = new FakeTimers();
    const worker = new ScriptedWorker();
    const result = settled(
      runWorkerOnce(() => worker as unknown as Worker, {}, { ...LIMIT, timers }),
    );
    await timers.advance(1000);
    expect(((await result) as { error: Error }).error.message).toBe(
      'Could not read this document.',
    );
    expect(worker.terminated).toBeGreaterThan(0);
  });
});
