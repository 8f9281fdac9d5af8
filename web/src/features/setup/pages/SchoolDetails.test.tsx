// @vitest-environment page
import { cleanup, render, screen } from '@testing-library/react';
import { afterEach, expect, test } from 'vitest';
import { storeHarness } from '@test/support/appStore';
import { setSchool } from '@/ui/store/schoolSlice';
import { addressLine, joinedText } from '../schoolDetails';
import { SchoolDetails } from './SchoolDetails';

afterEach(cleanup);

test.each([
  [
    { street: '12 Allen Avenue', city: 'Ikeja', state: 'Lagos', country: 'Nigeria' },
    '12 Allen Avenue, Ikeja, Lagos, Nigeria',
  ],
  [{ street: '  ', city: 'Ikeja', state: '', country: 'Nigeria' }, 'Ikeja, Nigeria'],
  [null, ''],
])('the address %j reads %j', (address, line) => {
  expect(addressLine(address)).toBe(line);
});

test.each([
  ['2024-03-15T10:00:00.000Z', 'Mar, 2024'],
  [String(Date.UTC(2023, 10, 2, 12)), 'Nov, 2023'],
  ['not a date', ''],
  [undefined, ''],
])('joined %j reads %j', (date, text) => {
  expect(joinedText(date)).toBe(text);
});

test('shows the school with the local counts', async () => {
  const harness = storeHarness();
  harness.store.dispatch(
    setSchool({
      id: '65f0c0ffee0000000000abcd',
      name: 'hill top school',
      email: 'head@hill.test',
      address: { street: '12 Allen Avenue', city: 'Ikeja', state: 'Lagos', country: 'Nigeria' },
      dateCreated: '2024-03-15T10:00:00.000Z',
    }),
  );
  const counts = async () => ({ students: 412, teachers: 23, exams: 7 });
  render(harness.wrap(<SchoolDetails counts={counts} />));
  const row = (label: string) => screen.getByText(label).nextElementSibling?.textContent;
  expect(await screen.findByText('412')).toBeTruthy();
  expect(row('Name:')).toBe('Hill Top School');
  expect(row('ID:')).toBe('65f0c0ffee0000000000abcd');
  // The one id meant to be read is marked, so the screen checks pass over it and no other.
  expect([...document.querySelectorAll('[data-identifier]')].map((e) => e.textContent)).toEqual([
    '65f0c0ffee0000000000abcd',
  ]);
  expect(row('Email:')).toBe('head@hill.test');
  expect(row('Address:')).toBe('12 Allen Avenue, Ikeja, Lagos, Nigeria');
  expect(row('Number of Students:')).toBe('412');
  expect(row('Number of Teachers:')).toBe('23');
  expect(row('Number of Exams:')).toBe('7');
  expect(row('Joined:')).toBe('Mar, 2024');
});
