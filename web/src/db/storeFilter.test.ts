import { describe, expect, it } from 'vitest';
import { buildStoreFilter } from './storeFilter';

describe('store list filter', () => {
  it.each([
    [
      'mixed conditions',
      { classId: 'a', status: ['ACTIVE', 'SUSPENDED'], score: { gte: 10, lt: 50 }, note: '' },
      'class_id = ? AND status IN (?, ?) AND score >= ? AND score < ?',
      ['a', 'ACTIVE', 'SUSPENDED', 10, 50],
    ],
    [
      'booleans as stored 0/1',
      { isActive: true, late: false },
      'is_active = ? AND late = ?',
      [1, 0],
    ],
    ['isNull wins', { termId: { isNull: true, eq: 'x' } }, 'term_id IS NULL', []],
    ['not null', { termId: { isNull: false } }, 'term_id IS NOT NULL', []],
    ['eq before range', { date: { eq: 'd', gte: 'a' } }, 'date = ?', ['d']],
    ['neq', { status: { neq: 'X' } }, 'status != ?', ['X']],
    ['isNot keeps missing values', { status: { isNot: 'X' } }, 'status IS NOT ?', ['X']],
    ['empty eq falls to range', { n: { eq: '', lte: 3 } }, 'n <= ?', [3]],
    [
      'in and notIn',
      { id: { in: ['a'], notIn: ['b', 'c'] } },
      'id IN (?) AND id NOT IN (?, ?)',
      ['a', 'b', 'c'],
    ],
    ['snake keys pass', { teacher_id: 't' }, 'teacher_id = ?', ['t']],
    ['leading capital', { Deleted: 0 }, '_deleted = ?', [0]],
  ])('%s', (_label, filter, clause, params) => {
    expect(buildStoreFilter(filter)).toEqual({ clause, params });
  });

  it.each([[null], ['x'], [[1]], [{}], [{ a: null, b: undefined, c: [], d: {} }]])(
    'gives nothing for %j',
    (filter) => {
      expect(buildStoreFilter(filter)).toBeNull();
    },
  );

  it('refuses a field that names no column of the table', () => {
    const cols = new Set(['id', 'class_id']);
    expect(buildStoreFilter({ classId: 'a' }, cols)).toEqual({
      clause: 'class_id = ?',
      params: ['a'],
    });
    expect(() => buildStoreFilter({ 'x = 1 OR 1': 1 }, cols, 'students')).toThrow(
      '[DB] Unknown filter field "x = 1 OR 1" for students',
    );
    expect(() => buildStoreFilter({ 'id) OR (1': 1 })).toThrow('Unknown filter field');
  });
});
