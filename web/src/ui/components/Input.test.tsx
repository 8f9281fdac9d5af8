// @vitest-environment page
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { afterEach, expect, test, vi } from 'vitest';
import { storeHarness } from '@test/support/appStore';
import { Input, type InputProps } from './Input';

afterEach(cleanup);

/** The field as a form holds it: its value and its touched flag. */
function FormField({
  seen = () => {},
  ...props
}: Omit<InputProps, 'value' | 'onChange' | 'IsTouched' | 'setIsTouched'> & {
  seen?: (v: string | number) => void;
}) {
  const [value, setValue] = useState<string | number>('');
  const [touched, setTouched] = useState(false);
  return (
    <Input
      {...props}
      value={value}
      onChange={(v) => {
        setValue(v);
        seen(v);
      }}
      IsTouched={touched}
      setIsTouched={setTouched}
    />
  );
}

const SubjectName = ({ seen }: { seen: (v: string | number) => void }) => (
  <FormField
    label="Subject name"
    seen={seen}
    placeholderIfValid="e.g. Mathematics"
    placeholderIfInvalid="At least 3 characters"
  />
);

test('typing "Further Maths" keeps the space; the form gets the trimmed value', async () => {
  const h = storeHarness();
  const seen = vi.fn();
  render(h.wrap(<SubjectName seen={seen} />));
  const input = screen.getByLabelText('Subject name') as HTMLInputElement;
  await userEvent.type(input, ' Further Maths ');
  expect(input.value).toBe(' Further Maths ');
  expect(seen).toHaveBeenLastCalledWith('Further Maths');
  expect(seen).toHaveBeenCalledWith('Further');
});

test('the invalid look shows once the field is left after a change, not when tabbed past', async () => {
  const h = storeHarness();
  render(h.wrap(<SubjectName seen={() => {}} />));
  const input = screen.getByLabelText('Subject name') as HTMLInputElement;
  expect(input.getAttribute('aria-invalid')).toBe('false');
  expect(input.placeholder).toBe('e.g. Mathematics');
  await userEvent.tab();
  expect(document.activeElement).toBe(input);
  await userEvent.tab();
  expect(input.getAttribute('aria-invalid')).toBe('false');
  expect(input.placeholder).toBe('e.g. Mathematics');
  await userEvent.type(input, 'Ma');
  fireEvent.blur(input);
  expect(input.getAttribute('aria-invalid')).toBe('true');
  expect(input.placeholder).toBe('At least 3 characters');
});

test('a sign-in field keeps its name and states its error as a message that stays while typing', async () => {
  const h = storeHarness();
  render(
    h.wrap(
      <FormField
        type="email"
        placeholderIfValid="Email"
        placeholderIfInvalid="Enter a valid email"
      />,
    ),
  );
  const input = screen.getByRole('textbox', { name: 'Email' }) as HTMLInputElement;
  expect(input.getAttribute('aria-describedby')).toBeNull();
  await userEvent.type(input, 'ada@');
  fireEvent.blur(input);
  await userEvent.type(input, 'x');
  expect(screen.getByRole('textbox', { name: 'Email' })).toBe(input);
  const message = document.getElementById(input.getAttribute('aria-describedby') ?? '');
  expect(message?.textContent).toBe('Enter a valid email');
  await userEvent.clear(input);
  await userEvent.type(input, 'ada@school.test');
  expect(input.getAttribute('aria-describedby')).toBeNull();
  expect(screen.queryByText('Enter a valid email')).toBeNull();
});

test('a change longer than len is refused with a toast and nothing changes', () => {
  const h = storeHarness();
  const onChange = vi.fn();
  render(h.wrap(<Input label="Code" value="" len={5} onChange={onChange} />));
  const input = screen.getByLabelText('Code') as HTMLInputElement;
  fireEvent.change(input, { target: { value: 'abcdef' } });
  expect(input.value).toBe('');
  expect(onChange).not.toHaveBeenCalled();
  expect(h.toasts).toEqual([['error', "Text can't be longer than 5 characters"]]);
  fireEvent.change(input, { target: { value: 'abcde' } });
  expect(onChange).toHaveBeenLastCalledWith('abcde');
});

test('numbers pass as numbers, an empty number field as the empty text; useValue keeps spaces', () => {
  const h = storeHarness();
  const number = vi.fn();
  const raw = vi.fn();
  render(
    h.wrap(
      <>
        <Input label="Capacity" type="number" onChange={number} />
        <Input label="Motto" useValue onChange={raw} />
      </>,
    ),
  );
  fireEvent.change(screen.getByLabelText('Capacity'), { target: { value: '40' } });
  expect(number).toHaveBeenLastCalledWith(40);
  fireEvent.change(screen.getByLabelText('Capacity'), { target: { value: '' } });
  expect(number).toHaveBeenLastCalledWith('');
  fireEvent.change(screen.getByLabelText('Motto'), { target: { value: ' Light ' } });
  expect(raw).toHaveBeenLastCalledWith(' Light ');
});
