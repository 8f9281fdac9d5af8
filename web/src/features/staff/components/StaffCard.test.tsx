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

// The chip keeps its own colour for its outline; its words take one that reads on the card.
it.each([
  ['CONTRACT', 'Contract', '#D97706', 'var(--warning)'],
  ['FULL_TIME', 'Full Time', '#7C3AED', '#7C3AED'],
])('the %s chip (%s) is outlined in %s and worded in %s', (type, label, chip, ink) => {
  render(
    <StaffCard
      person={{ id: 't1', firstName: 'Ada', lastName: 'Obi', employmentType: type }}
      teacher={false}
      onView={() => undefined}
    />,
  );
  const shown = screen.getByText(label, { exact: false });
  expect(shown.style.getPropertyValue('--chip')).toBe(chip);
  expect(shown.style.getPropertyValue('--chip-ink')).toBe(ink);
});
