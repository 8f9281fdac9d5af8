// @vitest-environment page
import { ApolloClient, ApolloProvider, InMemoryCache } from '@apollo/client';
import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router-dom';
import { afterAll, afterEach, beforeAll, expect, test, vi } from 'vitest';
import { replaceForTheFile } from '@test/support/caughtDownloads';
import { DB } from '@/db';
import * as csv from '@/ui/csv/downloadCsv';
import { setSchool, setTeacher } from '@/ui/store';
import type { SqlBridge } from '@test/sqlbridge';
import { hookWorld, openPageDb } from '@test/support/hookHarness';
import { READING_GRADE_DETAILS, StudentGrades } from './StudentGrades';
import { StudentProgressTracker } from './StudentProgressTracker';
import { TeacherMidtermReports } from './TeacherMidtermReports';
import { TeacherStudentAttendance } from './TeacherStudentAttendance';
import { TeacherStudentView } from './TeacherStudentView';
import { TeacherTerminalReports } from './TeacherTerminalReports';
import { TeacherWeeklyReports } from './TeacherWeeklyReports';

// The CSV files the pages would save, as their text and file name.
const saved: Array<[string, string]> = [];
replaceForTheFile(csv, 'downloadCsv', () => (text, fileName) => {
  saved.push([text, fileName]);
  // The id the downloads tray would have given the file.
  return `d${saved.length}`;
});

const WAIT = { timeout: 10_000 };
let bridge: SqlBridge;

const DAY = 86_400_000;
// 2026-03-02 is a Monday.
const MONDAY = Date.UTC(2026, 2, 2);

beforeAll(async () => {
  bridge = await openPageDb();
  await DB.put(
    'schools',
    { id: 'sch1', name: 'Hill Top', email: 'a@s.test', sessionId: 'se2' },
    { queue: false },
  );
  await DB.bulkPut(
    'subjects',
    [
      { id: 'maths', name: 'Maths' },
      { id: 'eng', name: 'English' },
    ],
    { queue: false },
  );
  await DB.bulkPut(
    'sessions',
    [
      { id: 'se1', year: 2025, termIds: ['t1', 't2'], currentTerm: 0 },
      { id: 'se2', year: 2026, termIds: ['t3'], currentTerm: 0 },
    ],
    { queue: false },
  );
  await DB.bulkPut(
    'terms',
    [
      { id: 't1', name: 'First Term', start: '2025-09-08', end: '2025-12-12', sessionId: 'se1' },
      { id: 't2', name: 'Second Term', start: '2026-01-05', end: '2026-04-02', sessionId: 'se1' },
      { id: 't3', name: 'Autumn Term', start: '2026-09-07', end: '2026-12-11', sessionId: 'se2' },
    ],
    { queue: false },
  );
  // Student "many": 230 grades, one of them English.
  await DB.bulkPut(
    'grade_records',
    Array.from({ length: 230 }, (_, i) => ({
      id: `g${i}`,
      studentId: 'many',
      subjectId: i === 7 ? 'eng' : 'maths',
      termId: i % 2 ? 't1' : 't2',
      type: 'assignment',
      percentage: 40 + (i % 50),
      totalPoints: 10,
      createdAt: new Date(MONDAY + i * 3_600_000).toISOString(),
    })),
    { queue: false },
  );
  // Student "weeks": fourteen weeks of grades, the last week's only grade 2 %.
  await DB.bulkPut(
    'grade_records',
    Array.from({ length: 14 }, (_, i) => ({
      id: `w${i}`,
      studentId: 'weeks',
      subjectId: 'maths',
      percentage: i === 13 ? 2 : 60,
      createdAt: new Date(MONDAY + (i * 7 + 2) * DAY).toISOString(),
    })),
    { queue: false },
  );
  // Student "reports": no grades, three terminal reports in two sessions.
  await DB.bulkPut(
    'terminal_reports',
    [
      {
        id: 'r1',
        studentId: 'reports',
        sessionId: 'se1',
        termId: 't1',
        overallAverage: 60,
        position: 1,
        status: 'PUBLISHED',
      },
      {
        id: 'r2',
        studentId: 'reports',
        sessionId: 'se1',
        termId: 't2',
        overallAverage: 65.5,
        position: 12,
        status: 'PUBLISHED',
      },
      {
        id: 'r3',
        studentId: 'reports',
        sessionId: 'se2',
        termId: 't3',
        overallAverage: 71.25,
        position: 111,
        status: 'SUBMITTED',
      },
    ],
    { queue: false },
  );
  await DB.put(
    'students',
    { id: 'att', firstName: 'ada', lastName: 'OBI', studentId: 'a1' },
    { queue: false },
  );
  await DB.bulkPut(
    'attendance',
    [
      ['a1', 'PRESENT', false],
      ['a2', 'PRESENT', false],
      ['a3', 'PRESENT', false],
      ['a4', 'PRESENT', true],
      ['a5', 'ABSENT', false],
      ['a6', 'EXCUSED', false],
    ].map(([id, status, late], i) => ({
      id,
      studentId: 'att',
      termId: 't3',
      status,
      late,
      date: `2026-09-${String(8 + i).padStart(2, '0')}T00:00:00.000Z`,
    })),
    { queue: false },
  );
});
afterAll(async () => {
  await bridge?.stop();
});
afterEach(() => {
  cleanup();
  saved.length = 0;
});

function Where() {
  return <output data-testid="path">{useLocation().pathname}</output>;
}

const apollo = () => new ApolloClient({ cache: new InMemoryCache(), uri: 'http://unused.invalid' });

function show(
  path: string,
  pattern: string,
  page: JSX.Element,
  role: 'admin' | 'teacher' = 'admin',
) {
  const world = hookWorld({ online: false });
  if (role === 'admin') world.store.dispatch(setSchool({ id: 'sch1' }));
  else world.store.dispatch(setTeacher({ id: 'tch1', school: { id: 'sch1' } }));
  render(
    <ApolloProvider client={apollo()}>
      {world.wrapAll(
        <MemoryRouter initialEntries={[path]}>
          <Routes>
            <Route path={pattern} element={page} />
            <Route path="*" element={<Where />} />
          </Routes>
        </MemoryRouter>,
      )}
    </ApolloProvider>,
  );
  return world;
}

const dataRows = () => screen.getAllByRole('row').slice(1);

test('grades: 100 rows at a time, filters with their count, the term after the session', async () => {
  show('/admin/students/many/grades', '/admin/students/:id/grades', <StudentGrades />);
  await screen.findByText('Show more (130 left)', {}, WAIT);
  expect(dataRows()).toHaveLength(100);
  expect(screen.getByText('Grades', { selector: 'dt' })).toBeTruthy();

  const term = screen.getByLabelText('Term') as HTMLSelectElement;
  expect(term.disabled).toBe(true);
  expect(term.options[0].text).toBe('Choose a session first');

  const session = screen.getByLabelText('Session') as HTMLSelectElement;
  expect([...session.options].map((o) => o.text)).toEqual(['All sessions', '2026', '2025']);
  fireEvent.change(session, { target: { value: 'se1' } });
  const chosenTerm = screen.getByLabelText('Term') as HTMLSelectElement;
  expect([...chosenTerm.options].map((o) => o.text)).toEqual([
    'All terms',
    'First Term',
    'Second Term',
  ]);
  fireEvent.change(chosenTerm, { target: { value: 't1' } });
  expect(screen.getByText('Grades shown of 230')).toBeTruthy();
  expect(screen.getByText('Show more (15 left)')).toBeTruthy();
  fireEvent.change(session, { target: { value: 'se2' } });
  expect((screen.getByLabelText('Term') as HTMLSelectElement).value).toBe('');
  expect(screen.getByText('No grades match these filters.')).toBeTruthy();

  fireEvent.click(screen.getByText('Clear filters'));
  fireEvent.change(screen.getByLabelText('Subject'), { target: { value: 'English' } });
  expect(screen.getByText('Grades shown of 230')).toBeTruthy();
  expect(dataRows()).toHaveLength(1);
  const row = within(dataRows()[0]);
  expect(row.getByText('Assignment')).toBeTruthy();
  expect(row.getByText('10')).toBeTruthy();
  expect(row.queryByText(/out of/)).toBeNull();

  fireEvent.click(screen.getByText('CSV'));
  expect(saved).toHaveLength(1);
  const [text, fileName] = saved[0];
  expect(fileName).toBe('student-grades.csv');
  const [header, line, ...rest] = text.split(/\r?\n/);
  expect(header).toBe(
    'Date,Subject,Assessment,Paper,Session,Term,Score,Out of,Percentage,Grade,Questions,Attempts,Review,AI marked,Comment',
  );
  expect(rest).toEqual([]);
  expect(line).toMatch(
    /^2026-03-0\d,English,Assignment,,2025,First Term,10,,47,D,,0,Approved,No,$/,
  );
});

test('grades: the CSV waits for the terms its rows are named by, then names them', async () => {
  // This computer's read of the terms is held until released.
  let release!: () => void;
  const released = new Promise<void>((r) => (release = r));
  const getPage = DB.getPage.bind(DB);
  const held = vi.spyOn(DB, 'getPage').mockImplementation(async (store, ...rest) => {
    if (store === 'terms') await released;
    return getPage(store, ...rest);
  });
  try {
    show('/admin/students/many/grades', '/admin/students/:id/grades', <StudentGrades />);
    await screen.findByText('Show more (130 left)', {}, WAIT);
    const csvButton = screen.getByRole('button', { name: 'CSV' }) as HTMLButtonElement;
    expect(csvButton.disabled).toBe(true);
    expect(csvButton.title).toBe(READING_GRADE_DETAILS);
    release();
    await waitFor(() => expect(csvButton.disabled).toBe(false), WAIT);
    expect(csvButton.title).toBe('');
    fireEvent.change(screen.getByLabelText('Subject'), { target: { value: 'English' } });
    fireEvent.click(csvButton);
    expect(saved).toHaveLength(1);
    expect(saved[0][0].split(/\r?\n/)[1]).toMatch(
      /^2026-03-0\d,English,Assignment,,2025,First Term,/,
    );
  } finally {
    held.mockRestore();
  }
});

test('grades: a student without grades gets the empty text', async () => {
  show('/admin/students/none/grades', '/admin/students/:id/grades', <StudentGrades />);
  await screen.findByText('No grades have been recorded for this student yet.', {}, WAIT);
  expect(screen.queryByText('Clear filters')).toBeNull();
});

test('progress: the last twelve weeks, a 2 % week drawn at 3 %, the figures', async () => {
  show(
    '/admin/students/weeks/progress',
    '/admin/students/:id/progress',
    <StudentProgressTracker />,
  );
  await screen.findByText('Based on 14 recorded grades', {}, WAIT);
  await waitFor(() => expect(screen.getAllByTestId('progress-bar')).toHaveLength(12), WAIT);
  const bars = screen.getAllByTestId('progress-bar');
  expect(bars[0].title).toBe('Week of Mar 16: 60%');
  expect(bars[11].title).toBe('Week of Jun 1: 2%');
  expect(bars[11].style.getPropertyValue('--bar-height')).toBe('3%');
  expect(screen.getByText('Current average').nextSibling?.textContent).toBe('2%');
  expect(screen.getByText('Change over').nextSibling?.textContent).toBe('-58');
  expect(screen.getByText('these weeks')).toBeTruthy();
  expect(screen.getByText('Data points').nextSibling?.textContent).toBe('12');
  expect(screen.getByText('Maths')).toBeTruthy();
  expect(screen.getByText('Declining')).toBeTruthy();
});

test('progress: no grades fall back to the reports, per session', async () => {
  show(
    '/admin/students/reports/progress',
    '/admin/students/:id/progress',
    <StudentProgressTracker />,
  );
  await screen.findByText('Not enough data yet to show a trend', {}, WAIT);
  fireEvent.click(screen.getByRole('tab', { name: 'Sessions' }));
  await waitFor(() => expect(screen.getAllByTestId('progress-bar')).toHaveLength(2), WAIT);
  expect(screen.getByText('Based on generated reports — no grades recorded yet')).toBeTruthy();
  expect(screen.getAllByTestId('progress-bar').map((b) => b.title)).toEqual([
    '2025: 62.75%',
    '2026: 71.25%',
  ]);
  expect(screen.getByText('Change over').nextSibling?.textContent).toBe('+8.5');
});

test('teacher: terminal positions as ordinals and "View report" on its path', async () => {
  show(
    '/teacher/students/reports/reports/terminal',
    '/teacher/students/:id/reports/terminal',
    <TeacherTerminalReports />,
    'teacher',
  );
  await screen.findByText('111th', {}, WAIT);
  expect(screen.getByText('1st')).toBeTruthy();
  expect(screen.getByText('12th')).toBeTruthy();
  expect(screen.getByText('71.3%')).toBeTruthy();
  fireEvent.click(screen.getAllByText('View report')[0]);
  expect(screen.getByTestId('path').textContent).toMatch(
    /^\/teacher\/students\/reports\/reports\/terminal\/r[123]$/,
  );
});

test('teacher: attendance counts a late PRESENT as late, and the rate', async () => {
  await DB.put(
    'schools',
    { id: 'sch1', name: 'Hill Top', email: 'a@s.test', sessionId: 'se2' },
    { queue: false },
  );
  show(
    '/teacher/students/att/attendance',
    '/teacher/students/:id/attendance',
    <TeacherStudentAttendance />,
    'teacher',
  );
  // The current term is chosen at first.
  await waitFor(
    () => expect((screen.getByLabelText('Term') as HTMLSelectElement).value).toBe('t3'),
    WAIT,
  );
  await screen.findByText('67%', {}, WAIT);
  const stat = (label: string) =>
    screen.getAllByText(label).find((e) => e.previousSibling)?.previousSibling?.textContent;
  expect(stat('Present')).toBe('3');
  expect(stat('Late')).toBe('1');
  expect(stat('Absent')).toBe('1');
  expect(stat('Excused')).toBe('1');
  expect(dataRows()).toHaveLength(6);
});

test('teacher: empty texts of the report tabs', async () => {
  show(
    '/teacher/students/nobody/reports/weekly',
    '/teacher/students/:id/reports/weekly',
    <TeacherWeeklyReports />,
    'teacher',
  );
  await screen.findByText('No weekly reports for this term.', {}, WAIT);
  cleanup();
  show(
    '/teacher/students/nobody/reports/midterm',
    '/teacher/students/:id/reports/midterm',
    <TeacherMidtermReports />,
    'teacher',
  );
  await screen.findByText(
    'No mid-term reports yet. They appear here once the school generates them and they sync to this device.',
    {},
    WAIT,
  );
  cleanup();
  show(
    '/teacher/students/nobody/attendance',
    '/teacher/students/:id/attendance',
    <TeacherStudentAttendance />,
    'teacher',
  );
  await screen.findByText('No attendance recorded for this term.', {}, WAIT);
  expect(screen.queryByText('Attendance rate')).toBeNull();
  expect(screen.queryByText(/NaN/)).toBeNull();
});

test('teacher: the header names the student and "Back to class" goes home without a class', async () => {
  show('/teacher/students/att', '/teacher/students/:id', <TeacherStudentView />, 'teacher');
  await screen.findByText('Ada Obi', {}, WAIT);
  fireEvent.click(screen.getByText('Back to class'));
  expect(screen.getByTestId('path').textContent).toBe('/teacher');
});
