import { describe, expect, it } from 'vitest';
import { backoffSeconds, isTempId, mergePayloads, replaceWholeId, serverForm } from './queueRules';

describe('queue rules', () => {
  it.each([
    [null, 60],
    [0, 60],
    [1, 120],
    [2, 300],
    [3, 900],
    [4, 3600],
    [9, 3600],
  ])('back-off after %s failures is %s s', (n, s) => {
    expect(backoffSeconds(n)).toBe(s);
  });

  it.each([
    ['507f1f77bcf86cd799439011', false],
    ['507F1F77BCF86CD799439011', false],
    ['507f1f77bcf86cd79943901', true],
    ['local_1', true],
    ['', false],
  ])('isTempId(%j) = %s', (id, temp) => {
    expect(isTempId(id)).toBe(temp);
  });

  it('renames reference ids the way the server expects', () => {
    expect(
      serverForm('grades', {
        id: 'a',
        classId: 'c',
        studentId: 's',
        student: 'own',
        wardId: 'w',
        x: 1,
      }),
    ).toEqual({ id: 'a', class: 'c', student: 'own', ward: 'w', x: 1 });
    expect(serverForm('buses', { busId: 'b', bus: 'kept' })).toEqual({ busId: 'b', bus: 'kept' });
  });

  it('merges newer fields over an older payload', () => {
    expect(mergePayloads({ a: 1, b: 2 }, { b: 3, c: 4 })).toEqual({ a: 1, b: 3, c: 4 });
    expect(mergePayloads(null, { b: 3 })).toEqual({ b: 3 });
  });

  it('replaces an id only where it stands whole', () => {
    const value = {
      student: 'stu_1',
      ids: ['stu_1', 'stu_17', 'x'],
      note: 'about stu_1',
      nested: { ref: { id: 'stu_1' }, other: 'stu_10' },
    };
    expect(replaceWholeId(value, 'stu_1', 'S')).toEqual({
      student: 'S',
      ids: ['S', 'stu_17', 'x'],
      note: 'about stu_1',
      nested: { ref: { id: 'S' }, other: 'stu_10' },
    });
  });
});
