import { describe, expect, it } from 'vitest';
import { MemoryStorage } from '../../test/support/memoryStorage';
import { readAuth } from './authRecord';

describe('readAuth', () => {
  it.each([
    ['{"id":"a1","name":"Ada","type":"teacher"}', { id: 'a1', name: 'Ada', type: 'teacher' }],
    ['{"name":"Ada"}', { id: '', name: 'Ada', type: '' }],
    ['not json', null],
    ['[1,2]', null],
    ['"text"', null],
    [null, null],
  ])('%s', (stored, expected) => {
    const local = new MemoryStorage();
    if (stored !== null) local.setItem('auth', stored);
    expect(readAuth(local)).toEqual(expected);
  });
});
