import { expect, test } from 'vitest';
import { studentName } from './financeRows';

test.each([
  [{ firstName: 'kemi', lastName: 'adeyemi' }, 'Kemi Adeyemi'],
  [{ firstName: 'Ada', lastName: null }, 'Ada'],
  [{ firstName: ' ', lastName: '' }, 'Unknown student'],
  [null, 'Unknown student'],
])('a student %j is named %s', (student, name) => {
  expect(studentName(student)).toBe(name);
});
