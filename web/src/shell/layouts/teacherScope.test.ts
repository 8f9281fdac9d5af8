import { afterEach, describe, expect, it } from 'vitest';
import { openTestDb, type TestDb } from '@test/dbHarness';
import { TEACHER_SCOPED_STORES } from '@tvh/common/stores/teacherScope';
import { OWN_RECORD_SPECS } from './ownRecordSpecs';
import { teacherScopeKey } from './teacherScopeKey';
import { FULL_PULL_EVERY_MS, refreshTeacherScope } from './useTeacherScopeRefresh';

describe('teacherScopeKey', () => {
  it.each([
    [
      {
        classSectionId: 'k7',
        subjects: [
          { subject: { id: 'b' }, classes: [2] },
          { subject: { id: 'a' }, classes: [5, 4] },
        ],
      },
      'k7#a:4,5|b:2',
    ],
    [{ class: { id: 'c1' }, classSectionId: 'k7', subjects: [] }, 'c1#'],
    [{ class: 'c2', subjects: [{ subject: 'm', classes: [] }] }, 'c2#m:'],
    [{ subjects: [{ classes: [1] }, null] }, '#:|:1'],
    [{}, '#'],
  ])('%j → %s', (teacher, key) => {
    expect(teacherScopeKey(teacher)).toBe(key);
  });
});

describe('the teacher record as the layout keeps it', () => {
  it.each([
    [{ id: 't', schoolId: 's1', school: { id: 's2' } }, 's1', null],
    [{ id: 't', school: { id: 's2' }, class: { id: 'c9' } }, 's2', 'c9'],
    [{ id: 't', school: 's3', class: 'c8', classSectionId: 'k1' }, 's3', 'k1'],
    [{ id: 't' }, null, null],
  ])('%j has school %s and class %s', (record, schoolId, classSectionId) => {
    expect(OWN_RECORD_SPECS.teacher.prepare(record)).toMatchObject({ schoolId, classSectionId });
  });
});

describe('refreshTeacherScope', () => {
  let t: TestDb | null = null;
  afterEach(async () => {
    await t?.close();
    t = null;
  });

  const START = Date.UTC(2026, 2, 2, 8);

  async function setUp(stored: { key?: string; pulledAt?: number }) {
    t = await openTestDb({ dbName: 'tarven-teacher-t1' });
    if (stored.key !== undefined) await t.db.setMeta('teacherScopeKey', stored.key);
    if (stored.pulledAt !== undefined) {
      await t.db.setMeta('teacherScopeFullPullAt', new Date(stored.pulledAt).toISOString());
    }
    for (const store of [...TEACHER_SCOPED_STORES, 'classes']) {
      await t.db.setMeta(`lastSync_${store}`, '2026-03-01T00:00:00.000Z');
    }
    const pulled: string[] = [];
    let online = true;
    const engine = {
      isOnline: () => online,
      // The role syncs every scoped store but one, plus others the refresh leaves alone.
      storeNames: ['classes', ...TEACHER_SCOPED_STORES.filter((s) => s !== 'daily_reports')],
      syncOne: async (store: string) => {
        pulled.push(store);
        if (store === 'attendance') throw new Error('refused');
        return true;
      },
    };
    const cursors = async () =>
      (await t!.sql("SELECT key FROM _meta WHERE key LIKE 'lastSync_%' ORDER BY key")).map((r) =>
        String(r.key).slice('lastSync_'.length),
      );
    const run = (key: string, now: number) =>
      refreshTeacherScope(key, engine, () => true, { db: t!.db, now: () => now });
    return { pulled, cursors, run, setOffline: () => (online = false), db: t.db };
  }

  it('re-pulls the scoped stores in order when the key changes, past a failing one', async () => {
    const s = await setUp({ key: 'k7#a:4', pulledAt: START });
    await s.run('k8#a:4', START + 60_000);
    expect(await s.cursors()).toEqual(['classes']);
    expect(s.pulled).toEqual(TEACHER_SCOPED_STORES.filter((x) => x !== 'daily_reports'));
    expect(await s.db.getMeta('teacherScopeKey')).toBe('k8#a:4');
    expect(await s.db.getMeta('teacherScopeFullPullAt')).toBe(
      new Date(START + 60_000).toISOString(),
    );
  });

  it.each([
    ['within the day', FULL_PULL_EVERY_MS, false],
    ['a day and a millisecond later', FULL_PULL_EVERY_MS + 1, true],
  ])('with the same key %s', async (_when, later, repull) => {
    const s = await setUp({ key: 'k7#', pulledAt: START });
    await s.run('k7#', START + later);
    expect(s.pulled.length > 0).toBe(repull);
    expect((await s.cursors()).length).toBe(repull ? 1 : TEACHER_SCOPED_STORES.length + 1);
  });

  it('counts a first run on a teacher database as stale', async () => {
    const s = await setUp({});
    await s.run('k7#', START);
    expect(s.pulled).not.toEqual([]);
    expect(await s.db.getMeta('teacherScopeKey')).toBe('k7#');
  });

  it('offline resets the cursors and notes the time without pulling', async () => {
    const s = await setUp({ key: 'k7#', pulledAt: START });
    s.setOffline();
    await s.run('k9#', START + 1000);
    expect(s.pulled).toEqual([]);
    expect(await s.cursors()).toEqual(['classes']);
    expect(await s.db.getMeta('teacherScopeFullPullAt')).toBe(new Date(START + 1000).toISOString());
  });

  it('drops a result that arrives after the key changed again', async () => {
    const s = await setUp({ key: 'k7#', pulledAt: START });
    await refreshTeacherScope(
      'k9#',
      { isOnline: () => true, storeNames: [], syncOne: async () => true },
      () => false,
      {
        db: s.db,
        now: () => START,
      },
    );
    expect(await s.db.getMeta('teacherScopeKey')).toBe('k7#');
    expect((await s.cursors()).length).toBe(TEACHER_SCOPED_STORES.length + 1);
  });
});
