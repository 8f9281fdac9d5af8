import { expect, test } from 'vitest';
import {
  attendanceBreakdown,
  dueLabel,
  upcomingAssignments,
  weeklyReportSummary,
} from './classDashboard';

const NOW = new Date(2026, 2, 11, 10, 0); // Wednesday 11 March 2026, local time

test('a PRESENT mark with the late flag counts as Late; unmarked students are "Not marked"', () => {
  const slices = attendanceBreakdown(
    [
      { status: 'PRESENT', late: 1, student: { id: 'a' } },
      { status: 'PRESENT', late: 0, student: { id: 'b' } },
      { status: 'LATE', student: { id: 'c' } },
      { status: 'ABSENT', student: { id: 'd' } },
      { status: 'NOT_MARKED', student: { id: 'e' } },
    ],
    6,
  );
  expect(Object.fromEntries(slices.map((s) => [s.name, s.value]))).toEqual({
    Present: 1,
    Late: 2,
    Absent: 1,
    Excused: 0,
    Suspended: 0,
    'Not marked': 2,
  });
});

test('25 students, 3 with a report this week, 2 submitted', () => {
  const monday = new Date(2026, 2, 9).toISOString();
  const reports = [
    { studentId: 's1', weekStart: monday, status: 'SUBMITTED' },
    { studentId: 's2', weekStart: monday, status: 'REVIEWED' },
    { studentId: 's3', weekStart: monday, status: 'DRAFT' },
    { studentId: 's4', weekStart: new Date(2026, 2, 2).toISOString(), status: 'SUBMITTED' },
  ];
  const summary = weeklyReportSummary(25, reports, NOW);
  expect(summary.line).toBe('3 of 25 students have a report this week · 2 submitted.');
  expect(summary.button).toBe("Open this week's reports");
  expect(summary.week).toBe('Week of 9 March');
  expect(weeklyReportSummary(25, [], NOW).line).toBe('No reports for this week yet.');
  expect(weeklyReportSummary(0, [], NOW).line).toBe('No students in this class yet.');
});

test.each([
  [new Date(2026, 2, 11, 15, 30), 'Today 3:30 PM'],
  [new Date(2026, 2, 12, 8, 0), 'Tomorrow'],
  [new Date(2026, 2, 14, 8, 0), 'In 3 days'],
  [new Date(2026, 2, 25, 8, 0), '25 Mar'],
])('due %s reads "%s"', (due, label) => {
  expect(dueLabel(due.getTime(), NOW)).toBe(label);
});

test('upcoming assignments: published, not past, soonest first, numbers as milliseconds', () => {
  const soon = new Date(2026, 2, 11, 18).getTime();
  const rows = [
    {
      id: 'a',
      title: 'Essay',
      status: 'PUBLISHED',
      dueDate: new Date(2026, 2, 20).toISOString(),
      subject: { name: 'English' },
    },
    { id: 'b', title: 'Sums', status: 'PUBLISHED', dueDate: soon, subject: { name: 'Maths' } },
    { id: 'c', title: 'Old', status: 'PUBLISHED', dueDate: new Date(2026, 2, 1).toISOString() },
    { id: 'd', title: 'Draft', status: 'DRAFT', dueDate: soon },
    { id: 'e', title: 'None', status: 'PUBLISHED' },
  ];
  const list = upcomingAssignments(rows, NOW);
  expect(list.map((a) => [a.title, a.subject, a.soon])).toEqual([
    ['Sums', 'Maths', true],
    ['Essay', 'English', false],
  ]);
});
