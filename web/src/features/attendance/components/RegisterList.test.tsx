// @vitest-environment page
import { ApolloClient, ApolloProvider, InMemoryCache } from '@apollo/client';
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import type { TeacherClass } from '@/ui/classArea';
import { storeHarness } from '@test/support/appStore';
import { dayWindow, type useRegisterDay } from '../hooks/useRegisterDay';
import { RegisterList } from './RegisterList';

afterEach(cleanup);

const DAY = '2026-10-05';
const NAMES = ['Efe', 'Musa', 'Bola', 'Ada', 'Tunde', 'Ngozi', 'Chidi', 'Ifeoma'];

function classOf(count: number): TeacherClass {
  return {
    students: NAMES.slice(0, count).map((firstName, i) => ({
      id: `s${i}`,
      firstName,
      lastName: 'Pupil',
      studentId: `hts/${i}`,
      subjectIds: [],
    })),
    classSectionId: 'sec',
    schoolId: 'sch',
    term: { id: 'term' },
  } as unknown as TeacherClass;
}

function dayOf(records: Record<string, unknown>[]): ReturnType<typeof useRegisterDay> {
  return {
    window: dayWindow(DAY),
    records,
    firstLoading: false,
    loading: false,
    fetchStatus: 'idle',
    reload: async () => undefined,
  };
}

function mount(count: number, records: Record<string, unknown>[] = []) {
  const h = storeHarness();
  const client = new ApolloClient({
    cache: new InMemoryCache(),
    uri: 'http://127.0.0.1:9/graphql',
  });
  render(
    h.wrap(
      <ApolloProvider client={client}>
        <RegisterList
          cls={classOf(count)}
          dayKey={DAY}
          setDayKey={() => undefined}
          day={dayOf(records)}
          canOverride={false}
        />
      </ApolloProvider>,
    ),
  );
}

const pills = () =>
  screen.queryByRole('list', { name: 'Summary' })
    ? within(screen.getByRole('list', { name: 'Summary' }))
        .getAllByRole('listitem')
        .map((li) => li.textContent)
    : [];

describe('the register list', () => {
  it.each([
    [8, true],
    [7, true],
    [6, false],
  ])('a class of %i students shows the lower bar: %s', (count, lower) => {
    mount(count);
    expect(screen.queryByRole('button', { name: `Save attendance (${count})` }) !== null).toBe(
      lower,
    );
    expect(screen.getAllByRole('button', { name: 'Mark all present' })).toHaveLength(lower ? 2 : 1);
  });

  it('counts the marks, shows pills above zero in order, and says when all are marked', () => {
    mount(3, [{ id: 'r1', student: { id: 's1' }, status: 'LATE', late: true }]);
    expect(screen.getByText('1 of 3 marked')).toBeTruthy();
    expect(pills()).toEqual(['1 Late', '2 Unmarked']);
    expect(
      within(screen.getByRole('listitem', { name: 'Musa Pupil' })).getByText('existing'),
    ).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Mark all present' }));
    expect(screen.getByText('3 of 3 marked')).toBeTruthy();
    expect(screen.getByText('✓ All marked')).toBeTruthy();
    expect(pills()).toEqual(['2 Present', '1 Late']);
    fireEvent.click(
      within(screen.getByRole('listitem', { name: 'Efe Pupil' })).getByRole('button', {
        name: 'Absent',
      }),
    );
    expect(pills()).toEqual(['1 Present', '1 Late', '1 Absent']);
  });

  it('opens a row for times, the late flag and, when away, the reason', () => {
    mount(1);
    const row = screen.getByRole('listitem', { name: 'Efe Pupil' });
    fireEvent.click(within(row).getByRole('button', { name: 'Details of Efe Pupil' }));
    expect(within(row).queryByRole('button', { name: 'On time' })).toBeNull();
    fireEvent.change(within(row).getByLabelText(/Time in/), { target: { value: '08:20' } });
    fireEvent.click(within(row).getByRole('button', { name: 'On time' }));
    expect(within(row).getByRole('button', { name: '⚑ Marked late' })).toBeTruthy();
    expect(within(row).getByText('in 08:20')).toBeTruthy();
    fireEvent.click(within(row).getByRole('button', { name: 'Excused' }));
    expect((within(row).getByLabelText(/Time in/) as HTMLInputElement).disabled).toBe(true);
    expect(within(row).queryByText('in 08:20')).toBeNull();
    expect(within(row).getByPlaceholderText('e.g. Sick leave, family emergency…')).toBeTruthy();
  });

  it('says when the class has no students', () => {
    mount(0);
    expect(screen.getByText('No students in this class')).toBeTruthy();
    expect(screen.queryByText('✓ All marked')).toBeNull();
  });
});
