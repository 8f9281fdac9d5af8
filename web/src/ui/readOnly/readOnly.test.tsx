// @vitest-environment page
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, test, vi } from 'vitest';
import {
  ReadOnlyList,
  ReadOnlySection,
  StatusChip,
  decimal,
  enumWords,
  percent,
  readOnlyDate,
  statusTone,
  studentName,
} from './ReadOnlyReports';
import { TermSelect } from './TermSelect';

afterEach(cleanup);

describe('read-only formatting', () => {
  test.each([
    [
      'student name, last first',
      () => studentName({ firstName: 'ADA', lastName: 'obi' }),
      'Obi Ada',
    ],
    ['no student', () => studentName(null), 'Unknown student'],
    ['date', () => readOnlyDate('2025-03-05T00:00:00Z'), '05 Mar 2025'],
    ['missing date', () => readOnlyDate(null), '—'],
    ['percent', () => percent(66.666), '67%'],
    ['percent with decimals', () => percent(66.666, 1), '66.7%'],
    ['missing percent', () => percent(undefined), '—'],
    ['number', () => decimal(3.14159), '3.1'],
    ['enum words', () => enumWords('NEEDS_IMPROVEMENT'), 'Needs Improvement'],
    ['camel case', () => enumWords('actionTaken'), 'Action Taken'],
    ['empty enum', () => enumWords(''), '—'],
  ])('%s', (_n, run, expected) => {
    expect(run()).toBe(expected);
  });

  test.each([
    ['REVIEWED', 'green'],
    ['PRESENT', 'green'],
    ['LATE', 'amber'],
    ['SEVERE', 'red'],
    ['EXCUSED', 'blue'],
    ['DRAFT', 'plain'],
    ['SOMETHING_ELSE', 'plain'],
  ])('%s is %s', (value, tone) => {
    expect(statusTone(value)).toBe(tone);
  });
});

test('StatusChip: words of its value, its children instead, nothing for no value', () => {
  const { container } = render(
    <>
      <StatusChip value="AUTO_GENERATED" />
      <StatusChip value="SENT">Sent to parents</StatusChip>
      <StatusChip value={null} />
    </>,
  );
  expect(screen.getByText('Auto Generated')).toBeTruthy();
  expect(screen.getByText('Sent to parents')).toBeTruthy();
  expect(container.querySelectorAll('span')).toHaveLength(2);
});

test('an empty section says so; a list keeps non-empty entries, objects as JSON', () => {
  render(
    <>
      <ReadOnlySection title="Witnesses">{null}</ReadOnlySection>
      <ReadOnlySection title="Follow-up" empty="No follow-up yet." />
      <ReadOnlyList items={['Mr Bello', '', null, { name: 'Nurse' }]} />
    </>,
  );
  expect(screen.getByText('Nothing recorded.')).toBeTruthy();
  expect(screen.getByText('No follow-up yet.')).toBeTruthy();
  expect(screen.getAllByRole('listitem').map((li) => li.textContent)).toEqual([
    'Mr Bello',
    '{"name":"Nurse"}',
  ]);
});

test('TermSelect: "All terms" first, choosing it gives null; without allowAll only terms', () => {
  const onChange = vi.fn();
  const terms = [
    { id: 't1', name: 'First Term' },
    { id: 't2', name: 'Second Term' },
  ];
  const { rerender } = render(<TermSelect terms={terms} value="t2" onChange={onChange} />);
  const select = screen.getByLabelText('Term') as HTMLSelectElement;
  expect([...select.options].map((o) => o.textContent)).toEqual([
    'All terms',
    'First Term',
    'Second Term',
  ]);
  fireEvent.change(select, { target: { value: '' } });
  expect(onChange).toHaveBeenLastCalledWith(null);
  fireEvent.change(select, { target: { value: 't1' } });
  expect(onChange).toHaveBeenLastCalledWith('t1');
  rerender(<TermSelect terms={terms} value="t1" onChange={onChange} allowAll={false} />);
  expect([...(screen.getByLabelText('Term') as HTMLSelectElement).options]).toHaveLength(2);
});
