// @vitest-environment page
import type { ApolloClient } from '@apollo/client';
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, expect, test } from 'vitest';
import { FeeStructureEditor, type FeeStructureEditorProps } from './FeeStructureEditor';

afterEach(cleanup);

const props = (feeTypeNames: string[]): FeeStructureEditorProps => ({
  termId: 't1',
  termLabel: 'First Term · 2025/2026',
  structure: null,
  feeTypeNames,
  classes: [],
  unbilled: 0,
  onSaved: () => undefined,
  onError: () => undefined,
  client: {} as ApolloClient<unknown>,
});

const rowNames = () =>
  (screen.getAllByLabelText('Fee name') as HTMLInputElement[]).map((input) => input.value);

test.each([
  ['an untouched grid takes the fee types that arrive later', false, ['Tuition', 'Bus'], ''],
  ['an edited grid keeps what was typed', true, ['Tuition'], '45000'],
])('%s', (_name, edit, rows, tuition) => {
  const view = render(<FeeStructureEditor {...props(['Tuition'])} />);
  expect(rowNames()).toEqual(['Tuition']);
  if (edit)
    fireEvent.change(screen.getByLabelText('Tuition — All classes'), {
      target: { value: '45000' },
    });
  view.rerender(<FeeStructureEditor {...props(['Tuition', 'Bus'])} />);
  expect(rowNames()).toEqual(rows);
  expect((screen.getByLabelText('Tuition — All classes') as HTMLInputElement).value).toBe(tuition);
});

test('Add a fee, by keyboard, puts the focus in the new row for its name', async () => {
  const user = userEvent.setup();
  render(<FeeStructureEditor {...props(['Tuition'])} />);
  screen.getByRole('button', { name: 'Add a fee' }).focus();
  await user.keyboard('{Enter}');
  const names = screen.getAllByLabelText('Fee name');
  expect(names).toHaveLength(2);
  expect(document.activeElement).toBe(names[1]);
  await user.keyboard('Bus');
  expect(rowNames()).toEqual(['Tuition', 'Bus']);
});
