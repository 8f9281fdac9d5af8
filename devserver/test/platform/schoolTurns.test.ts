import { describe, expect, it } from 'vitest';
import { SchoolTurns } from '../../src/transport/schoolTurns.js';

/** Queues each request's turn and records the order the requests start in. */
async function startOrder(turns: SchoolTurns, requests: string[]) {
  const started: string[] = [];
  await Promise.all(
    requests.map(async (name) => {
      await turns.take(name.split(':')[0]);
      started.push(name);
    }),
  );
  return started;
}

describe('school turns', () => {
  it.each([
    {
      what: "one school's rush does not hold another school's question back",
      requests: ['big:1', 'big:2', 'big:3', 'big:4', 'small:q'],
      order: ['big:1', 'small:q', 'big:2', 'big:3', 'big:4'],
    },
    {
      what: "each school's own requests keep their order, the schools taken in rotation",
      requests: ['a:1', 'a:2', 'b:1', 'c:1', 'b:2', 'a:3'],
      order: ['a:1', 'b:1', 'c:1', 'a:2', 'b:2', 'a:3'],
    },
    {
      what: 'a school alone is answered in order',
      requests: ['a:1', 'a:2'],
      order: ['a:1', 'a:2'],
    },
  ])('$what', async ({ requests, order }) => {
    const turns = new SchoolTurns();
    expect(await startOrder(turns, requests)).toEqual(order);
    expect(turns.waitingCount).toBe(0);
  });

  it('lets the next request start while one waits on something else', async () => {
    const turns = new SchoolTurns();
    let release!: () => void;
    const held = new Promise<void>((r) => (release = r));
    const done: string[] = [];
    const slow = turns.take('a').then(async () => {
      await held;
      done.push('slow');
    });
    const quick = turns.take('a').then(() => done.push('quick'));
    await quick;
    expect(done).toEqual(['quick']);
    release();
    await slow;
    expect(done).toEqual(['quick', 'slow']);
  });

  it('takes a request that arrives while others wait into the rotation at once', async () => {
    const turns = new SchoolTurns();
    const started: string[] = [];
    const waits = ['big:1', 'big:2', 'big:3'].map((name) =>
      turns.take('big').then(() => {
        started.push(name);
        // The small school's question arrives while the first request is answered.
        if (name === 'big:1')
          waits.push(turns.take('small').then(() => void started.push('small:q')));
      }),
    );
    await Promise.all(waits);
    // The question was added to the list after the first wait began.
    await Promise.all(waits);
    expect(started).toEqual(['big:1', 'small:q', 'big:2', 'big:3']);
  });
});
