// @vitest-environment page
import { cleanup, render, screen } from '@testing-library/react';
import { afterEach, expect, it } from 'vitest';
import { StaffCard } from './StaffCard';

afterEach(cleanup);

// The card tells what the record holds, as the profile does: no employment type is assumed.
it.each([
  [{ employmentType: 'PART_TIME' }, 'Part Time'],
  [{ employmentType: null }, 'Not set'],
  [{}, 'Not set'],
])('a teacher with %j shows "%s"', (fields, label) => {
  render(
    <StaffCard
      person={{ id: 't1', firstName: 'Ada', lastName: 'Obi', noOfSubjects: 2, ...fields }}
      teacher
      onView={() => undefined}
    />,
  );
  expect(screen.getByText(label, { exact: false })).toBeTruthy();
  expect(screen.queryByText('Full Time', { exact: false })).toBeNull();
  expect(screen.getByText('2 subjects')).toBeTruthy();
});
