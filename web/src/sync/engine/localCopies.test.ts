import { describe, expect, it } from 'vitest';
import { LocalCopies } from './localCopies';
import { mergeStrategyOf, takeServerCopy } from './mergeDecision';
import type { SyncRecord } from './types';

const noReads = {
  getAll: async () => [],
  getMany: async () => [],
  getForMerge: async () => [],
  getAllForMerge: async () => [],
  requireKeyFor: () => undefined,
};

describe('a server copy noted during a pull', () => {
  const t1 = '2026-03-01T10:00:00.000Z';
  const t2 = '2026-03-01T11:00:00.000Z';
  const full = (fields: Record<string, unknown>): SyncRecord => ({
    id: 'a',
    firstName: 'Ada',
    lastName: 'Lovelace',
    notes: 'x'.repeat(500),
    ...fields,
  });

  // A record a later page brings again is weighed against the earlier page's copy: the stamps
  // kept must decide as the whole copy would.
  it.each([
    ['a later copy of a higher version', 'students', { version: 1 }, { version: 2 }],
    ['a later copy of a lower version', 'students', { version: 3 }, { version: 2 }],
    [
      'a later copy of the same version',
      'students',
      { version: 2, updatedAt: t2 },
      { version: 2, updatedAt: t1 },
    ],
    ['copies without versions', 'students', { updatedAt: t1 }, { updatedAt: t2 }],
    ['a version-aware store, higher', 'scheme_of_work_weeks', { version: 1 }, { version: 4 }],
    ['a version-aware store, lower', 'scheme_of_work_weeks', { version: 4 }, { version: 1 }],
  ])('%s decides as the whole copy would', async (_name, store, first, later) => {
    const local = LocalCopies.onDemand(noReads, () => null, store);
    await local.lookUp(['a']);
    local.setServerCopy('a', full(first));
    const strategy = mergeStrategyOf(store);
    expect(takeServerCopy(strategy, local.get('a'), full(later))).toBe(
      takeServerCopy(strategy, full(first), full(later)),
    );
  });

  it('keeps only the stamps the merge weighs, not the record', async () => {
    const local = LocalCopies.onDemand(noReads, () => null, 'students');
    local.setServerCopy('a', full({ version: 2, updatedAt: t1 }));
    local.setServerCopy('b', { ...full({ updatedAt: t2 }), id: 'b' });
    expect(local.get('a')).toEqual({ id: 'a', version: 2, updatedAt: t1, isDirty: false });
    expect(local.get('b')).toEqual({ id: 'b', updatedAt: t2, isDirty: false });
    expect([...local.records()].map(([id]) => id)).toEqual(['a', 'b']);
  });
});
