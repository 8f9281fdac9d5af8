import { expect, test } from 'vitest';
import { NON_TEACHING_ROLES, roleLabel } from './staffRoles';

test.each([
  ['LAB_TECHNICIAN', 'Lab technician'],
  ['LIBRARIAN', 'Librarian'],
  ['IT_MANAGER', 'IT manager'],
  ['PUBLIC_RELATIONS_OFFICER', 'Public relations officer'],
  ['', ''],
])('%s reads "%s"', (role, expected) => {
  expect(roleLabel(role)).toBe(expected);
});

test('no role is shown as its code', () => {
  for (const role of NON_TEACHING_ROLES) expect(roleLabel(role)).not.toMatch(/_|[A-Z]{4,}/);
});
