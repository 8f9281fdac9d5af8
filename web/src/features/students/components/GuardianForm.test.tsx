// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, expect, test } from 'vitest';
import type { GuardianValues } from '../studentForm';
import { GuardianForm } from './GuardianForm';

afterEach(cleanup);

function Holder() {
  const [guardians, setGuardians] = useState<GuardianValues[]>([]);
  return <GuardianForm guardians={guardians} onChange={setGuardians} />;
}

const fill = (label: string, value: string) =>
  fireEvent.change(screen.getByLabelText(label), { target: { value } });
const add = () => fireEvent.click(screen.getByRole('button', { name: 'Add' }));

test('a refused guardian says why and marks the field, keeping what was typed', () => {
  render(<Holder />);
  fill('Full Name', 'Ngozi Okafor');
  fill('Relationship', 'Mother');
  fill('Phone number', '0803 123');
  fill('Full address', '4 Bode Thomas Street');
  add();
  expect(screen.getByRole('alert').textContent).toBe('Phone number: enter at least 10 characters');
  expect(screen.getByLabelText('Phone number').getAttribute('aria-invalid')).toBe('true');
  expect(screen.getByLabelText('Full Name').getAttribute('aria-invalid')).toBeNull();
  expect(screen.queryByText('Guardian 1')).toBeNull();
  expect((screen.getByLabelText('Full Name') as HTMLInputElement).value).toBe('Ngozi Okafor');

  fill('Phone number', '0803 123 4567');
  expect(screen.queryByRole('alert')).toBeNull();
  add();
  expect(screen.getByText('Guardian 1')).toBeTruthy();
  expect(screen.getByText('0803 123 4567')).toBeTruthy();
  expect((screen.getByLabelText('Full Name') as HTMLInputElement).value).toBe('');
});

test('an empty press names every required field, the e-mail not among them', () => {
  render(<Holder />);
  add();
  expect(
    Array.from(screen.getByRole('alert').querySelectorAll('li'), (li) => li.textContent),
  ).toEqual([
    'Full Name: enter at least 3 characters',
    'Relationship: enter at least 3 characters',
    'Phone number: enter at least 10 characters',
    'Full address: enter at least 5 characters',
  ]);
  expect(screen.getByLabelText('Email').getAttribute('aria-invalid')).toBeNull();
});
