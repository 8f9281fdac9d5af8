// @vitest-environment page
import { cleanup, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState, type ReactNode } from 'react';
import { afterEach, describe, expect, test } from 'vitest';
import { KitInput, KitSelect, KitTextArea } from './KitControls';
import { KitField } from './KitField';
import { KitSubmitButton } from './KitButton';
import { useFocusFirstInvalid } from './useFocusFirstInvalid';

afterEach(cleanup);

/** The text of the elements an element's aria-describedby names, as a screen reader reads it. */
const description = (el: Element) =>
  (el.getAttribute('aria-describedby') ?? '')
    .split(' ')
    .filter(Boolean)
    .map((id) => document.getElementById(id)?.textContent ?? '')
    .join(' ');

const CONTROLS: Array<[string, (label: string) => ReactNode, string]> = [
  ['input', (label) => <KitInput aria-label={label} />, 'textbox'],
  ['text area', (label) => <KitTextArea aria-label={label} />, 'textbox'],
  ['select', (label) => <KitSelect aria-label={label} options={['A']} />, 'combobox'],
  ['date', (label) => <KitInput type="date" aria-label={label} />, 'textbox'],
];

describe.each(CONTROLS)('a kit %s in a field', (_, control, role) => {
  test('is marked invalid and described by the error, which stays out of its name', () => {
    render(
      <KitField label="First name" hint="As on the birth certificate" error="Required">
        {control('First name')}
      </KitField>,
    );
    const field = screen.getByRole(role, { name: 'First name' });
    expect(field.getAttribute('aria-invalid')).toBe('true');
    expect(description(field)).toBe('Required As on the birth certificate');
  });

  test('without an error is neither invalid nor described by one', () => {
    render(<KitField label="First name">{control('First name')}</KitField>);
    const field = screen.getByRole(role, { name: 'First name' });
    expect(field.getAttribute('aria-invalid')).toBeNull();
    expect(field.getAttribute('aria-describedby')).toBeNull();
  });
});

test('a field named by its label keeps the hint and error out of the name', () => {
  render(
    <KitField label="Subject name" hint="e.g. Mathematics" error="Required">
      <KitInput />
    </KitField>,
  );
  expect(screen.getByRole('textbox', { name: 'Subject name' })).toBeTruthy();
});

function Form() {
  const [touched, setTouched] = useState(false);
  const [first, setFirst] = useState('');
  const { formRef, focusFirstInvalid } = useFocusFirstInvalid();
  const need = (v: string) => (touched && !v ? 'Required' : undefined);
  return (
    <form
      ref={formRef}
      onSubmit={(e) => {
        e.preventDefault();
        setTouched(true);
        focusFirstInvalid();
      }}
    >
      <KitField label="First name" error={need(first)}>
        <KitInput value={first} onChange={(e) => setFirst(e.target.value)} />
      </KitField>
      <KitField label="Last name" error={need('')}>
        <KitInput />
      </KitField>
      <KitSubmitButton>Send</KitSubmitButton>
    </form>
  );
}

test('a refused form moves focus to its first failing field, by button or by Enter', async () => {
  const user = userEvent.setup();
  render(<Form />);
  await user.click(screen.getByRole('button', { name: 'Send' }));
  const first = screen.getByRole('textbox', { name: 'First name' });
  expect(document.activeElement).toBe(first);
  expect(description(first)).toBe('Required');

  await user.type(first, 'Ada{Enter}');
  expect(document.activeElement).toBe(screen.getByRole('textbox', { name: 'Last name' }));
});
