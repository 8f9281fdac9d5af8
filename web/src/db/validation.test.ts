import { describe, expect, it } from 'vitest';
import { withoutNeverWritten } from './validation';

describe('the written copy of a record', () => {
  it('leaves out the fields never written and keeps every other field in order', () => {
    const pulled = {
      id: 'a1',
      _deleted: false,
      firstName: 'Ada',
      deletedAt: null,
      notes: undefined,
      __typename: 'Student',
      age: 0,
      password: 'x',
    };
    const copy = withoutNeverWritten(pulled);
    expect(Object.entries(copy)).toEqual([
      ['id', 'a1'],
      ['firstName', 'Ada'],
      ['notes', undefined],
      ['age', 0],
    ]);
    expect(pulled).toHaveProperty('_deleted', false);
    copy.firstName = 'Changed';
    expect(pulled.firstName).toBe('Ada');
  });

  it('keeps a field named like the prototype link as a plain field of the copy', () => {
    const parsed = JSON.parse('{"id":"a2","__proto__":{"polluted":true}}') as Record<
      string,
      unknown
    >;
    const copy = withoutNeverWritten(parsed);
    expect(Object.getPrototypeOf(copy)).toBe(Object.prototype);
    expect(Object.keys(copy)).toEqual(['id', '__proto__']);
    expect((copy as { polluted?: unknown }).polluted).toBeUndefined();
  });
});
