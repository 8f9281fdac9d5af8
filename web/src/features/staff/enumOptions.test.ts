import { expect, it } from 'vitest';
import { STAFF_DEPARTMENTS } from './staffRoleOptions';
import { NON_TEACHING_ROLES } from '@tvh/common/config/staffRoles';
import { enumOptions, enumWords } from './enumOptions';

it.each([
  ['FULL_TIME', 'Full Time'],
  ['IT_MANAGER', 'IT Manager'],
  ['IT', 'IT'],
  ['ICT_TECHNICIAN', 'ICT Technician'],
  ['', ''],
])('the staff forms label %j as %j', (value, label) => {
  expect(enumWords(value)).toBe(label);
});

it('lists the IT role and department with the initialism in capitals', () => {
  const labels = enumOptions([...NON_TEACHING_ROLES, ...STAFF_DEPARTMENTS]).map((option) =>
    Array.isArray(option) ? option[1] : String(option),
  );
  expect(labels).toContain('IT Manager');
  expect(labels).toContain('IT');
  expect(labels.some((l) => /\bIt\b/.test(l))).toBe(false);
});
