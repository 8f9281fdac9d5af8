import { describe, expect, it } from 'vitest';
import { MemoryStorage } from '../../test/support/memoryStorage';
import { readStoredAuth } from './storedAuth';

describe('readStoredAuth', () => {
  it.each([
    ['{"id":"a1","name":"Ada","type":"teacher"}', { id: 'a1', name: 'Ada', type: 'teacher' }],
    ['{"id":"a1","name":"Ada","type":"parent"}', { id: 'a1', name: 'Ada', type: null }],
    ['{"name":"Ada","type":"teacher"}', null],
    ['not json', null],
    ['"text"', null],
    [null, null],
  ])('%s', (stored, expected) => {
    const local = new MemoryStorage();
    if (stored !== null) local.setItem('auth', stored);
    expect(readStoredAuth(local)).toEqual(expected);
  });
});
