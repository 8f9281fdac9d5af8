// @vitest-environment page
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, expect, test, vi } from 'vitest';
import { StudentCard } from './StudentCard';
import { StudentList } from './StudentList';
import { ClassStudents } from './ClassStudents';
import { useStudentSort } from './studentSort';

afterEach(cleanup);

const section = (name: string, letter: string) => ({
  id: `cs-${name}${letter}`,
  section: letter,
  class: { id: `c-${name}`, name, classNum: null },
});

const students = [
  {
    id: 's1',
    firstName: 'ngozi',
    lastName: 'okafor',
    studentId: 'ok17',
    sex: 'FEMALE',
    department: 'science',
    averagePercentage: 64.5,
    attendanceRate: 90,
    class: section('jss2', 'a'),
  },
  {
    id: 's2',
    firstName: 'bola',
    lastName: 'ade',
    studentId: 'st02',
    sex: 'MALE',
    department: 'art',
    averagePercentage: 84.6,
    attendanceRate: 70,
    class: section('jss1', 'b'),
  },
  { id: 's3', firstName: 'chidi', lastName: 'eze', studentId: 'st03', sex: 'MALE' },
];

test('a card shows the band, the trend, attendance, infractions and the behaviour note', () => {
  const onView = vi.fn();
  render(
    <StudentCard
      student={{
        ...students[0],
        averagePercentageDifference: -1.26,
        attendanceRate: 88.4,
        attendancePresent: 20,
        attendanceLate: 2,
        attendanceAbsent: 3,
        infractions: ['late', 'noise'],
        behavioralPoints: 20,
      }}
      showClass
      onView={onView}
    />,
  );
  expect(screen.getByText('Ngozi Okafor')).toBeTruthy();
  expect(screen.getByText('ok17')).toBeTruthy();
  expect(screen.getByText('JSS2 A')).toBeTruthy();
  expect(screen.getByText('Good')).toBeTruthy();
  expect(screen.getByTitle('Declined vs last term').textContent).toContain('-1.3%');
  expect(screen.getByText('88% attendance').getAttribute('title')).toBe(
    '20 present · 2 late · 3 absent this term',
  );
  expect(screen.getByText('2 Infractions')).toBeTruthy();
  expect(screen.getByText('Needs significant improvement in behavior.')).toBeTruthy();
  fireEvent.click(screen.getByRole('button'));
  expect(onView).toHaveBeenCalledWith(expect.objectContaining({ id: 's1' }));
});

test('a card without grades or attendance says so and shows no trend', () => {
  render(
    <StudentCard
      student={{
        ...students[2],
        attendanceRate: 0,
        attendancePresent: 0,
        attendanceAbsent: 0,
        attendanceLate: 0,
      }}
    />,
  );
  expect(screen.getByText('No grades recorded yet')).toBeTruthy();
  expect(screen.getByText('No attendance recorded yet')).toBeTruthy();
  expect(screen.queryByTitle(/vs last term/)).toBeNull();
  expect(screen.queryByText(/behavior/)).toBeNull();
});

function SortedList() {
  const sorting = useStudentSort();
  return <StudentList students={students} {...sorting} showClass />;
}

const names = () =>
  screen
    .getAllByRole('row')
    .slice(1)
    .map((row) =>
      within(row)
        .getAllByRole('cell')[0]
        .textContent?.replace(/^[A-Z]{2}/, ''),
    );

test('a column sorts ascending, again descending; rows without a value stay last', () => {
  render(<SortedList />);
  fireEvent.click(screen.getByRole('button', { name: /Average Performance/ }));
  expect(names()).toEqual(['Ngozi Okaforok17', 'Bola Adest02', 'Chidi Ezest03']);
  fireEvent.click(screen.getByRole('button', { name: /Average Performance/ }));
  expect(names()).toEqual(['Bola Adest02', 'Ngozi Okaforok17', 'Chidi Ezest03']);
  fireEvent.click(screen.getByRole('button', { name: /Student/ }));
  expect(names()).toEqual(['Bola Adest02', 'Chidi Ezest03', 'Ngozi Okaforok17']);
  fireEvent.click(screen.getByRole('button', { name: /Class/ }));
  expect(names()[0]).toBe('Bola Adest02');
});

test('the list colours the average by its own bands; no average reads "No record"', () => {
  render(<SortedList />);
  const cells = screen.getAllByRole('row').slice(1);
  expect(within(cells[0]).getByText('65% · Satisfactory').getAttribute('data-colour')).toBe(
    '#FACC15',
  );
  expect(within(cells[1]).getByText('85% · Excellent').getAttribute('data-colour')).toBe('#22C55E');
  expect(within(cells[2]).getByText('No record').getAttribute('data-colour')).toBe('#64748B');
});

test('the container shows cards, the table, or the empty text', () => {
  const { rerender } = render(<ClassStudents students={students} view="grid" />);
  expect(screen.getAllByRole('article')).toHaveLength(3);
  rerender(<ClassStudents students={students} view="list" />);
  expect(screen.getByRole('table')).toBeTruthy();
  rerender(<ClassStudents students={[]} view="list" />);
  expect(screen.getByText('No student records found')).toBeTruthy();
});
