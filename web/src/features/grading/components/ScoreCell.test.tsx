// @vitest-environment page
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, expect, test } from 'vitest';
import type { GridRow } from '../cassGrid';
import { ScoreCell } from './ScoreCell';

afterEach(() => cleanup());

const blank = (): GridRow => ({
  student: { id: 's', firstName: 'Ada', lastName: 'Obi', studentId: '' },
  comment: '',
  scores: {},
  status: {},
  fromTest: {},
});

let latest: GridRow = blank();

function Harness({ weight, start }: { weight: number; start: GridRow }) {
  const [row, setRow] = useState(start);
  latest = row;
  return (
    <ScoreCell
      label="Test"
      weight={weight}
      percentage={row.scores.c}
      status={row.status.c}
      disabled={false}
      fromTest={false}
      onChange={(update) => setRow((r) => update(r, 'c'))}
    />
  );
}

test.each([
  { weight: 40, typed: '12', percentage: 30, status: undefined, shown: '12' },
  { weight: 40, typed: '45', percentage: 100, status: undefined, shown: '40' },
  { weight: 40, typed: 'ab', percentage: undefined, status: 'ABSENT', shown: 'ABS' },
  { weight: 40, typed: 'exc', percentage: undefined, status: 'EXCUSED', shown: 'EX' },
  { weight: 40, typed: '', percentage: undefined, status: undefined, shown: '' },
  { weight: 15, typed: '2.5', percentage: 16.6667, status: undefined, shown: '3' },
])('at weight $weight, "$typed" stores $percentage $status and shows "$shown"', (c) => {
  const start = { ...blank(), scores: { c: 50 } };
  render(<Harness weight={c.weight} start={start} />);
  const input = screen.getByLabelText('Test') as HTMLInputElement;
  fireEvent.focus(input);
  fireEvent.change(input, { target: { value: c.typed } });
  expect(input.value).toBe(c.typed);
  fireEvent.blur(input);
  expect(latest.scores.c).toBe(c.percentage);
  expect(latest.status.c).toBe(c.status);
  expect(input.value).toBe(c.shown);
});

test('text that is neither a mark nor a start of ABSENT or EXCUSED is not taken', () => {
  render(<Harness weight={40} start={{ ...blank(), scores: { c: 50 } }} />);
  const input = screen.getByLabelText('Test') as HTMLInputElement;
  fireEvent.focus(input);
  fireEvent.change(input, { target: { value: 'A' } });
  fireEvent.change(input, { target: { value: 'AX' } });
  expect(input.value).toBe('A');
  expect(latest.status.c).toBe('ABSENT');
  fireEvent.blur(input);
  expect(input.value).toBe('ABS');
});

test('a score from a test cannot be typed in and says where it comes from', () => {
  render(
    <ScoreCell
      label="Test"
      weight={10}
      percentage={70}
      status={undefined}
      disabled={false}
      fromTest
      onChange={() => undefined}
    />,
  );
  const input = screen.getByLabelText('Test') as HTMLInputElement;
  expect(input.disabled).toBe(true);
  expect(input.value).toBe('7');
  expect(input.title).toBe("From the student's own test. Change it by reviewing that test.");
});
