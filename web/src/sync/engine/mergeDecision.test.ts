import { describe, expect, it } from 'vitest';
import { isDirty, mergeStrategyOf, takeServerCopy } from './mergeDecision';

describe('takeServerCopy', () => {
  const t1 = '2026-03-01T10:00:00.000Z';
  const t2 = '2026-03-01T11:00:00.000Z';
  it.each([
    ['no local record', 'students', undefined, { id: 'a', version: 1 }, true],
    [
      'dirty record in a version-aware store stays',
      'scheme_of_work_weeks',
      { id: 'a', version: 1, isDirty: true },
      { id: 'a', version: 5 },
      false,
    ],
    [
      'higher server version wins over a dirty record',
      'students',
      { id: 'a', version: 1, isDirty: true },
      { id: 'a', version: 2 },
      true,
    ],
    [
      'lower server version loses',
      'students',
      { id: 'a', version: 3 },
      { id: 'a', version: 2 },
      false,
    ],
    [
      'equal versions, clean local → server',
      'students',
      { id: 'a', version: 2, updatedAt: t2 },
      { id: 'a', version: 2, updatedAt: t1 },
      true,
    ],
    [
      'equal versions, dirty local, older server → local',
      'students',
      { id: 'a', version: 2, isDirty: 1, updatedAt: t2 },
      { id: 'a', version: 2, updatedAt: t1 },
      false,
    ],
    [
      'equal versions, dirty local, later server → server',
      'students',
      { id: 'a', version: 2, isDirty: 1, updatedAt: t1 },
      { id: 'a', version: 2, updatedAt: t2 },
      true,
    ],
    [
      'equal times, dirty local → local',
      'students',
      { id: 'a', isDirty: true, updatedAt: t1 },
      { id: 'a', updatedAt: t1 },
      false,
    ],
  ])('%s', (_name, store, local, server, expected) => {
    expect(takeServerCopy(mergeStrategyOf(store as string), local as never, server)).toBe(expected);
  });
});

describe('isDirty', () => {
  it.each([
    [{ id: 'a', isDirty: true }, true],
    [{ id: 'a', isDirty: 1 }, true],
    [{ id: 'a', is_dirty: 1 }, true],
    [{ id: 'a', isDirty: 0 }, false],
    [{ id: 'a' }, false],
  ])('%j → %s', (record, dirty) => {
    expect(isDirty(record)).toBe(dirty);
  });
});
