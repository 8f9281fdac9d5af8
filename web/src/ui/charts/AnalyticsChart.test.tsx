// @vitest-environment page
import { cleanup, render, screen, within } from '@testing-library/react';
import { afterEach, expect, test } from 'vitest';
import { AnalyticsChart } from './AnalyticsChart';

afterEach(cleanup);

test('a doughnut lists each slice with its value and share beside the ring', () => {
  render(
    <AnalyticsChart
      chart={{
        type: 'doughnut',
        title: 'Payments by status',
        labels: ['Paid', 'Reversed'],
        series: [{ label: 'Count', data: [2, 1] }],
      }}
    />,
  );
  const figure = screen.getByRole('figure', { name: 'Payments by status' });
  const items = within(figure)
    .getAllByRole('listitem')
    .map((li) => li.textContent);
  expect(items).toEqual(['Paid2 (67%)', 'Reversed1 (33%)']);
});

test('without a canvas a bar chart still shows its figures as a table', () => {
  render(
    <AnalyticsChart
      chart={{
        type: 'bar',
        title: 'Attendance by class',
        labels: ['JSS 1 A', 'JSS 2 B'],
        series: [{ label: 'Rate', data: [87.5, 90] }],
        percent: true,
      }}
    />,
  );
  const figure = screen.getByRole('figure', { name: 'Attendance by class' });
  const rows = within(figure)
    .getAllByRole('row')
    .map((r) => r.textContent);
  expect(rows).toEqual(['LabelRate', 'JSS 1 A87.5%', 'JSS 2 B90%']);
});
