import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { openTestDb, type TestDb } from '@test/dbHarness';
import { createCardCache } from './cardCache';
import { DEFAULT_CARD_SETTINGS } from './cardSettings';
import type { IdCard } from './cardTypes';

describe('card cache', () => {
  let t: TestDb;
  beforeEach(async () => {
    t = await openTestDb();
  });
  afterEach(async () => {
    await t.close();
  });

  it('keeps the last list with its time and the settings, written clean', async () => {
    const cache = createCardCache(t.db);
    const cards = [{ id: 's1', firstName: 'Ada', cardText: 'C1' }] as IdCard[];
    await cache.saveList('cards', 'sch', cards, new Date('2026-03-04T05:06:07.000Z'));
    await cache.saveSettings('sch', {
      ...DEFAULT_CARD_SETTINGS,
      preset: 'CR100',
      extra: 1,
    } as never);
    expect(await cache.readList('cards', 'sch')).toEqual({
      cards,
      savedAt: '2026-03-04T05:06:07.000Z',
    });
    expect(await cache.readList('staffCards', 'sch')).toBeNull();
    expect(await cache.readSettings('sch')).toEqual({ ...DEFAULT_CARD_SETTINGS, preset: 'CR100' });
    const rows = await t.sql('SELECT id, kind, is_dirty FROM id_card_cache ORDER BY id');
    expect(rows).toEqual([
      { id: 'cards:sch', kind: 'cards', is_dirty: 0 },
      { id: 'settings:sch', kind: 'settings', is_dirty: 0 },
    ]);
    expect(await t.db.getPendingChanges('id_card_cache')).toHaveLength(0);
  });
});
