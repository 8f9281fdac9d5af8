// @vitest-environment page
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, expect, test } from 'vitest';
import { InvigilatorPicker, type Teacher } from './InvigilatorPicker';

afterEach(() => cleanup());

const TEACHERS: Teacher[] = [
  { id: 't1', firstName: 'ADA', lastName: 'obi' },
  { id: 't2', firstName: 'Tunde', lastName: 'Ade' },
  { id: 't3' },
];

let latest: Teacher[] = [];
function Owner() {
  const [chosen, setChosen] = useState<Teacher[]>([]);
  latest = chosen;
  return <InvigilatorPicker teachers={TEACHERS} chosen={chosen} onChange={setChosen} />;
}

test('finds teachers by name, ticks the chosen and removes a chip', () => {
  render(<Owner />);
  const search = screen.getByLabelText('Search teachers');
  fireEvent.change(search, { target: { value: 'ad' } });
  expect(screen.getByRole('button', { name: 'Ada Obi' })).toBeTruthy();
  fireEvent.click(screen.getByRole('button', { name: 'Tunde Ade' }));
  expect(latest.map((t) => t.id)).toEqual(['t2']);
  expect(screen.getByRole('button', { name: 'Tunde Ade ✓' })).toBeTruthy();
  fireEvent.click(screen.getByRole('button', { name: 'Remove Tunde Ade' }));
  expect(latest).toEqual([]);
  fireEvent.change(search, { target: { value: 'zz' } });
  expect(screen.getByText('No teachers found')).toBeTruthy();
});
