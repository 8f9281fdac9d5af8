// @vitest-environment page
import { cleanup, render, screen } from '@testing-library/react';
import { afterEach, expect, test } from 'vitest';
import { DoughnutChart } from './DoughnutChart';

afterEach(cleanup);

const eight = ['A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'].map((name, i) => ({ name, value: i + 1 }));

const sliceFills = (container: HTMLElement) =>
  [...container.querySelectorAll('path[data-slice]')].map((p) => p.getAttribute('fill'));

test('eight slices get eight different colours, the same on every drawing', () => {
  const { container, rerender } = render(<DoughnutChart data={eight} />);
  const first = sliceFills(container);
  expect(first).toHaveLength(8);
  expect(new Set(first).size).toBe(8);
  rerender(<DoughnutChart data={eight.map((d) => ({ ...d, value: d.value + 1 }))} />);
  expect(sliceFills(container)).toEqual(first);
  // The legend's swatches match the slices.
  const swatches = [...container.querySelectorAll('rect[data-colour]')].map((r) =>
    r.getAttribute('fill'),
  );
  expect(swatches).toEqual(first);
});

test('the middle shows the sum, or the given total and label; the legend each value', () => {
  const data = [
    { name: 'Present', value: 12 },
    { name: 'Late', value: 3 },
    { name: 'Absent', value: 0 },
  ];
  const { rerender, container } = render(<DoughnutChart data={data} />);
  expect(screen.getByText('Total:')).toBeTruthy();
  expect(screen.getByText('15')).toBeTruthy();
  expect(screen.getByText('Present - 12')).toBeTruthy();
  expect(screen.getByText('Absent - 0')).toBeTruthy();
  // A zero slice draws nothing.
  expect(sliceFills(container)).toHaveLength(2);
  rerender(<DoughnutChart data={data} total={25} label="Students" />);
  expect(screen.getByText('Students:')).toBeTruthy();
  expect(screen.getByText('25')).toBeTruthy();
});

test('no values: an empty ring and a total of 0', () => {
  const { container } = render(<DoughnutChart data={[{ name: 'Male', value: 0 }]} />);
  expect(sliceFills(container)).toHaveLength(0);
  expect(screen.getByText('0')).toBeTruthy();
});
