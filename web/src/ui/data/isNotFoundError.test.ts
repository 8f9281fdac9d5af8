import { expect, test } from 'vitest';
import { isNotFoundError } from './isNotFoundError';

test.each([
  ['nothing', null, false],
  ['a NOT_FOUND code', [{ message: 'gone', extensions: { code: 'NOT_FOUND' } }], true],
  [
    'a client error with graphQLErrors',
    { message: 'x', graphQLErrors: [{ message: 'Subject not found.' }] },
    true,
  ],
  ['"no … found" without a code', [{ message: 'No subject found with that id' }], true],
  [
    'a FORBIDDEN refusal worded "not found"',
    [{ message: 'Teacher not found in your school', extensions: { code: 'FORBIDDEN' } }],
    false,
  ],
  [
    'any list entry that is not-found',
    [
      { message: 'x', extensions: { code: 'BAD_USER_INPUT' } },
      { message: 'y', extensions: { code: 'NOT_FOUND' } },
    ],
    true,
  ],
  ['a plain error message', new Error('Record not found'), true],
  [
    'a plain error with another code',
    Object.assign(new Error('Record not found'), { code: 'DB_LOCKED' }),
    false,
  ],
  ['an unrelated message', new Error('Network request failed'), false],
  ['an empty list falls back to the message', { message: 'Not Found', graphQLErrors: [] }, true],
  ['an empty array', [], false],
])('%s', (_name, error, expected) => {
  expect(isNotFoundError(error)).toBe(expected);
});
