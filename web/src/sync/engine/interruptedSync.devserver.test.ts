// The application killed while it books a push answer: records created here must end up on this
// computer and on the server, once each, whatever the point the bookkeeping stopped at.
import { describe, expect, it } from 'vitest';
import { engineSuite } from '@test/support/engineSuite';
import type { EngineClient } from '@test/support/engineHarness';
import type { SyncClient, SyncDb } from './types';

const suite = engineSuite('interrupted');

/** The engine's local writes that follow a push answer. */
const BOOKKEEPING = new Set([
  'markSynced',
  'markFailed',
  'markDeferred',
  'clearDirty',
  'replaceTempId',
  'replaceTempIds',
  'recordServerIds',
  'setMeta',
]);

/**
 * The database as the engine sees it, where the `n`th bookkeeping write after the first push
 * answer never returns: the process died there. `died` resolves when that happens.
 */
function dyingAt(db: SyncDb, n: number, answered: () => boolean) {
  let writes = 0;
  let die!: () => void;
  const died = new Promise<void>((resolve) => (die = resolve));
  const proxy = new Proxy(db, {
    get(target, prop, receiver) {
      const value = Reflect.get(target, prop, receiver) as unknown;
      if (typeof value !== 'function') return value;
      const fn = value as (...args: unknown[]) => unknown;
      if (!BOOKKEEPING.has(String(prop))) return fn.bind(target);
      return (...args: unknown[]) => {
        if (answered() && ++writes === n) {
          die();
          return new Promise(() => undefined);
        }
        return fn.apply(target, args);
      };
    },
  });
  return { db: proxy, died };
}

async function serverStudents() {
  const { records } = await suite.server.control<{ records: Array<Record<string, unknown>> }>(
    'GET',
    '/records?store=students',
  );
  return records;
}

const COUNT = 100;
const numbers = Array.from({ length: COUNT }, (_, i) => `ADM-${String(i + 1).padStart(3, '0')}`);

describe('a sync killed while it books the push answer', () => {
  it.each([
    ['before anything is booked', 1, false],
    ['after the server ids were kept, before the records took them', 2, false],
    ['after the records of the first answer took their server ids', 3, false],
    // An earlier version marked the creates sent before the records took their ids, and kept
    // no server id with them.
    ['with the creates marked sent before the records took their ids', 2, true],
  ])(
    'loses no record when it dies %s',
    async (_when, n, sentFirst) => {
      await suite.seed();
      const dbName = `interrupted-${process.pid}-${n}-${sentFirst ? 1 : 0}`;
      let answers = 0;
      let died: Promise<void> | undefined;
      const first: EngineClient = await suite.client({
        stores: ['students'],
        dbName,
        engine: { maxRetries: 0 },
        wrapClient: (inner: SyncClient) => ({
          query: (o) => inner.query(o),
          async mutate(o) {
            const answer = await inner.mutate(o);
            answers += 1;
            return answer;
          },
        }),
        wrapDb: (db) => {
          const dying = dyingAt(db, n, () => answers > 0);
          died = dying.died;
          return dying.db;
        },
      });
      for (let i = 0; i < COUNT; i++) {
        await first.db.put(
          'students',
          { id: `local_${i}`, firstName: `First${i}`, lastName: `Last${i}`, studentId: numbers[i] },
          { queue: true },
        );
      }
      void first.engine.syncAll();
      await died;
      first.close();

      const second = await suite.client({ stores: ['students'], dbName });
      if (sentFirst)
        await second.db._getDb()!.execute(
          `UPDATE sync_log SET status = 'synced', server_id = NULL
           WHERE record_id LIKE 'local_%' AND sent_count > 0`,
        );
      expect((await second.engine.syncAll()).failed).toEqual([]);
      // A second pass finds nothing left over.
      expect((await second.engine.syncAll()).failed).toEqual([]);

      const onServer = await serverStudents();
      expect(onServer.map((r) => r.studentId).sort()).toEqual(numbers);
      const here = await second.db.getAll('students');
      expect(here.map((r) => r.studentId).sort()).toEqual(numbers);
      expect(here.map((r) => String(r.id)).sort()).toEqual(
        onServer.map((r) => String(r.id)).sort(),
      );
      expect(await second.db.hasPendingChanges()).toBe(false);
    },
    120_000,
  );

  it('takes a pulled copy of a record made here in place of the record when its re-keying failed', async () => {
    await suite.seed();
    let failOnce = true;
    const c = await suite.client({
      stores: ['students'],
      engine: { maxRetries: 0 },
      wrapDb: (db) =>
        new Proxy(db, {
          get(target, prop, receiver) {
            const value = Reflect.get(target, prop, receiver) as unknown;
            if (typeof value !== 'function') return value;
            if (prop === 'replaceTempIds' && failOnce)
              return () => {
                failOnce = false;
                return Promise.reject(new Error('the disk is full'));
              };
            return (value as (...a: unknown[]) => unknown).bind(target);
          },
        }),
    });
    await c.db.put(
      'students',
      { id: 'local_1', firstName: 'Ama', lastName: 'Mensah', studentId: 'ADM-7' },
      { queue: true },
    );
    expect((await c.engine.syncAll()).failed).toEqual([]);
    const [onServer] = await serverStudents();
    const realId = String(onServer.id);
    // The pull met the server's copy while the record here still had its temporary id.
    expect(c.events.filter((e) => e.event === 'idReplaced').map((e) => e.payload)).toEqual([
      { store: 'students', tempId: 'local_1', realId },
    ]);
    expect((await c.db.getAll('students')).map((r) => [r.id, r.studentId])).toEqual([
      [realId, 'ADM-7'],
    ]);

    expect((await c.engine.syncAll()).failed).toEqual([]);
    expect(await c.db.hasPendingChanges()).toBe(false);
    expect((await serverStudents()).map((r) => [r.id, r.studentId])).toEqual([[realId, 'ADM-7']]);
  });
});
