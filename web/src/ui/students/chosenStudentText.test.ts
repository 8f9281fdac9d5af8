import { expect, test } from 'vitest';
import { chosenStudentText } from './LocalStudentPicker';

test.each([
  [
    'as entered',
    { firstName: 'Chidi', lastName: 'Okafor', studentId: 'JS1/004' },
    'Chidi Okafor (JS1/004)',
  ],
  [
    'stored in lower case',
    { firstName: 'chidi', lastName: 'okafor', studentId: 'JS1/004' },
    'Chidi Okafor (JS1/004)',
  ],
  [
    'without a student id',
    { firstName: 'Chidi', lastName: 'Okafor', studentId: '' },
    'Chidi Okafor',
  ],
])('a chosen student %s', (_case, names, expected) => {
  expect(chosenStudentText({ id: 's1', ...names })).toBe(expected);
});
