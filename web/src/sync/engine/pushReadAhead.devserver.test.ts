// A push followed by its pull: the pushed records come back in the pull's first page, so their
// local copies are read while that page is awaited, once, and merged as before.
import { describe, expect, it } from 'vitest';
import { engineSuite } from '../../../test/support/engineSuite';
import type { SyncClient } from './types';

const suite = engineSuite('push-read-ahead');

const hex = (n: number) => n.toString(16).padStart(24, '0');

describe('the pull after a push', () => {
  it('reads the pushed records before the page that carries them arrives, and only once', async () => {
    await suite.seed({
      students: [1, 2, 3].map((n) => ({
        id: hex(n),
        firstName: `First${n}`,
        lastName: `Last${n}`,
        studentId: `S-${n}`,
      })),
    });
    // The records read from the store, in order, and those read when each pull request went out.
    const reads: string[][] = [];
    const readsAtPull: string[][][] = [];
    let watching = false;
    const c = await suite.client({
      stores: ['students'],
      engine: { maxRetries: 0 },
      wrapClient: (inner): SyncClient => ({
        mutate: (options) => inner.mutate(options),
        query: (options) => {
          if (watching) readsAtPull.push([...reads]);
          return inner.query(options);
        },
      }),
    });
    expect(await c.engine.syncOne('students')).toBe(true);

    await c.db.put('students', { id: hex(1), firstName: 'Edited1' }, true);
    await c.db.put('students', { id: hex(3), firstName: 'Edited3' }, true);
    const getMany = c.db.getMany;
    c.db.getMany = (store, ids) => {
      reads.push([...ids].map(String).sort());
      return getMany.call(c.db, store, ids);
    };
    watching = true;
    expect(await c.engine.syncOne('students')).toBe(true);

    expect(readsAtPull).toEqual([[[hex(1), hex(3)]]]);
    expect(reads).toEqual([[hex(1), hex(3)]]);
    for (const n of [1, 3]) {
      const merged = (await c.db.get('students', hex(n))) as Record<string, unknown>;
      expect(merged.firstName).toBe(`Edited${n}`);
      expect(merged.isDirty).toBe(false);
    }
  });
});
