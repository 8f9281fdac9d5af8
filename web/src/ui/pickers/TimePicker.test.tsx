// @vitest-environment page
import { cleanup, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { afterEach, expect, test } from 'vitest';
import { TimePicker } from './TimePicker';
import { formatTime, parseTime, type TimeParts } from './timeText';

afterEach(cleanup);

test.each([
  ['8:00 AM', { hour: '08', minute: '00', period: 'AM' }],
  ['12:30pm', { hour: '12', minute: '30', period: 'PM' }],
  ['03:15   am', { hour: '03', minute: '15', period: 'AM' }],
  ['8:5 AM', { hour: '', minute: '', period: '' }],
  ['13:00 PM', { hour: '', minute: '', period: '' }],
  ['8:60 AM', { hour: '', minute: '', period: '' }],
  ['eight', { hour: '', minute: '', period: '' }],
  ['', { hour: '', minute: '', period: '' }],
])('reads %j', (text, parts) => {
  expect(parseTime(text)).toEqual(parts);
});

test.each<[TimeParts, string]>([
  [{ hour: '08', minute: '00', period: 'AM' }, '8:00 AM'],
  [{ hour: '12', minute: '05', period: 'PM' }, '12:05 PM'],
  [{ hour: '08', minute: '', period: 'AM' }, ''],
  [{ hour: '', minute: '00', period: 'PM' }, ''],
  [{ hour: '03', minute: '00', period: '' }, ''],
])('writes %j as %j', (parts, text) => {
  expect(formatTime(parts)).toBe(text);
});

function StoredTime({ initial }: { initial: string }) {
  const [time, setTime] = useState(() => parseTime(initial));
  return (
    <>
      <TimePicker time={time} changeTime={(part, value) => setTime({ ...time, [part]: value })} />
      <output>{formatTime(time) || 'none'}</output>
    </>
  );
}

test('shows a stored time and writes the edited one back', async () => {
  const user = userEvent.setup();
  render(<StoredTime initial="8:00 AM" />);
  expect(screen.getByLabelText('Hour:')).toHaveProperty('value', '08');
  expect(screen.getByLabelText('Minute:')).toHaveProperty('value', '00');
  expect(screen.getByLabelText('Period:')).toHaveProperty('value', 'AM');
  await user.selectOptions(screen.getByLabelText('Hour:'), '10');
  await user.selectOptions(screen.getByLabelText('Minute:'), '45');
  await user.selectOptions(screen.getByLabelText('Period:'), 'PM');
  expect(screen.getByRole('status').textContent).toBe('10:45 PM');
});

test('offers 01–12, 00–59 and AM/PM behind the placeholders H, M and P', () => {
  render(<StoredTime initial="garbled" />);
  const texts = (label: string) =>
    Array.from((screen.getByLabelText(label) as HTMLSelectElement).options, (o) => o.text);
  expect(texts('Hour:')).toEqual([
    'H',
    ...Array.from({ length: 12 }, (_, i) => String(i + 1).padStart(2, '0')),
  ]);
  expect(texts('Minute:')).toHaveLength(61);
  expect(texts('Minute:').slice(0, 3)).toEqual(['M', '00', '01']);
  expect(texts('Minute:').at(-1)).toBe('59');
  expect(texts('Period:')).toEqual(['P', 'AM', 'PM']);
  expect(screen.getByRole('status').textContent).toBe('none');
});
