// @vitest-environment page
import { cleanup, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { afterEach, expect, test } from 'vitest';
import { KitInput } from './KitControls';
import { KitField } from './KitField';

afterEach(cleanup);

/** A form as pages hold one: the ISO value in state, shown beside the field. */
function DateForm({
  start = '',
  type = 'date',
  min,
  max,
}: {
  start?: string;
  type?: string;
  min?: string;
  max?: string;
}) {
  const [value, setValue] = useState(start);
  return (
    <>
      <KitField label="Date of birth">
        <KitInput
          type={type}
          value={value}
          min={min}
          max={max}
          onChange={(e) => setValue(e.target.value)}
        />
      </KitField>
      <output aria-label="stored">{value}</output>
      <button type="button">Save</button>
    </>
  );
}

const field = () => screen.getByLabelText(/^Date of birth/) as HTMLInputElement;
const stored = () => screen.getByLabelText('stored').textContent;

test('a typed day-first date is stored as an ISO day and reads back day first', async () => {
  const user = userEvent.setup();
  render(<DateForm />);
  expect(field().placeholder).toBe('dd/mm/yyyy');
  await user.type(field(), '07/09/2026');
  expect(stored()).toBe('2026-09-07');
  await user.click(screen.getByRole('button', { name: 'Save' }));
  expect(field().value).toBe('07/09/2026');
  expect(screen.queryByRole('alert')).toBeNull();
});

test('a stored value shows day first, and clearing the field clears the value', async () => {
  const user = userEvent.setup();
  render(<DateForm start="2014-03-12" />);
  expect(field().value).toBe('12/03/2014');
  await user.clear(field());
  expect(stored()).toBe('');
});

test.each([
  ['31/02/2026', '"31/02/2026" is not a date: write it as dd/mm/yyyy'],
  ['9/7/26x', '"9/7/26x" is not a date: write it as dd/mm/yyyy'],
  ['2026-13-01', '"2026-13-01" is not a date: write it as dd/mm/yyyy'],
])('typing %j gives a clear error, keeps the text and stores nothing', async (typed, reason) => {
  const user = userEvent.setup();
  render(<DateForm start="2026-01-05" />);
  await user.clear(field());
  await user.type(field(), typed);
  await user.click(screen.getByRole('button', { name: 'Save' }));
  expect(screen.getByRole('alert').textContent).toBe(reason);
  expect(field().value).toBe(typed);
  expect(field().getAttribute('aria-invalid')).toBe('true');
  expect(field().validationMessage).toBe(reason);
  // What the page holds is never a date the field no longer shows.
  expect(stored()).toBe('');
  // Mended, the error goes and the value is taken.
  await user.clear(field());
  await user.type(field(), '05/01/2026');
  expect(screen.queryByRole('alert')).toBeNull();
  expect(stored()).toBe('2026-01-05');
});

test('a date out of range is said so under the field and still handed to the page', async () => {
  const user = userEvent.setup();
  render(<DateForm min="2026-01-01" max="2030-12-31" />);
  await user.type(field(), '01/01/2031');
  await user.click(screen.getByRole('button', { name: 'Save' }));
  expect(screen.getByRole('alert').textContent).toBe('Enter a date on or before 31 Dec 2030');
  expect(field().validationMessage).toBe('Enter a date on or before 31 Dec 2030');
  // The page's own check, which knows why the bound is there, gives the refusal it means.
  expect(stored()).toBe('2031-01-01');
  await user.clear(field());
  await user.type(field(), '31/12/2025');
  expect(screen.getByRole('alert').textContent).toBe('Enter a date on or after 01 Jan 2026');
  await user.clear(field());
  await user.type(field(), '31/12/2030');
  expect(screen.queryByRole('alert')).toBeNull();
  expect(stored()).toBe('2030-12-31');
});

test('an ISO value set by a script is taken as it is given', async () => {
  render(<DateForm />);
  const input = field();
  const set = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')!.set!;
  set.call(input, '2026-01-05');
  input.dispatchEvent(new Event('input', { bubbles: true }));
  await screen.findByText('2026-01-05', { selector: 'output' });
  expect(input.value).toBe('2026-01-05');
});

test('a date-and-time field reads day first with the time after it', async () => {
  const user = userEvent.setup();
  render(<DateForm type="datetime-local" start="2026-01-01T08:00" />);
  expect(field().value).toBe('01/01/2026 08:00');
  await user.clear(field());
  await user.type(field(), '31/12/2026 23:59');
  expect(stored()).toBe('2026-12-31T23:59');
});

test('a date-and-time field reads a plain day as that day at 00:00 and says so', async () => {
  const user = userEvent.setup();
  render(<DateForm type="datetime-local" />);
  await user.type(field(), '21/12/2026');
  expect(stored()).toBe('2026-12-21T00:00');
  expect(screen.getByText('Read as 21/12/2026 00:00')).toBeTruthy();
  expect(screen.queryByRole('alert')).toBeNull();
  await user.click(screen.getByRole('button', { name: 'Save' }));
  expect(field().value).toBe('21/12/2026 00:00');
  expect(screen.queryByText(/^Read as/)).toBeNull();
});
