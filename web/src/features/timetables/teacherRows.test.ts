import { describe, expect, test } from 'vitest';
import { countText } from './components/SchoolOverview';
import { facilitySummary } from './pages/SharedFacilities';
import { availabilityText, countPeriod, teacherRows } from './teacherRows';

const names = { classLabel: (id: string) => (id === 'c1' ? 'JSS 1 A' : ''), subjectName: () => '' };
const period = { timeStart: '08:00 AM', timeEnd: '08:40 AM' };

describe('teacher rows and the overview', () => {
  const teachers = [
    { id: 't1', firstName: 'Zara', lastName: 'Bello', status: 'APPROVED' },
    { id: 't2', firstName: 'Ade', lastName: 'Obi' },
    { id: 't3', firstName: 'Gone', lastName: 'Away', status: 'DISAPPROVED' },
    { id: 't4', firstName: 'Off', lastName: 'Duty', isActive: 0 },
    { id: 't5', firstName: 'Chi', lastName: 'Eze' },
  ];
  const records = [
    { id: 'a1', teacherId: 't1', timesRestricted: 1, timesWindows: [] },
    {
      id: 'a2',
      teacher: { id: 't5' },
      timesRestricted: 0,
      fixedSchedules: [
        {
          day: 'MONDAY',
          period: 0,
          timeStart: '08:10 AM',
          timeEnd: '08:50 AM',
          sourceTimetable: 'tt',
          class: 'c1',
        },
      ],
    },
  ];
  const rows = teacherRows(teachers, records, names);

  test('skip disapproved and inactive teachers and sort by name', () => {
    expect(rows.map((r) => r.teacherId)).toEqual(['t2', 't5', 't1']);
  });

  test('a restricted teacher without windows has no times and is never available', () => {
    const zara = rows.find((r) => r.teacherId === 't1')!;
    expect(availabilityText(zara.availability)).toBe('No times yet');
    const count = countPeriod(rows, 'MONDAY', period, names);
    expect(count.notAvailable.map((r) => r.teacherId)).toEqual(['t1']);
    expect(count.teaching.map((t) => [t.row.teacherId, t.classLabel])).toEqual([['t5', 'JSS 1 A']]);
    expect(count.free.map((r) => r.teacherId)).toEqual(['t2']);
    expect(countText(count)).toBe('1 free · 1 teaching · 1 not available');
    expect(countText(countPeriod([rows[0]], 'MONDAY', period, names))).toBe('1 free');
  });

  test.each([
    [{ restricted: false, windows: [] }, 'Any time'],
    [
      {
        restricted: true,
        windows: [
          { day: 'MONDAY' as const, start: 480, end: 600 },
          { day: 'WEDNESDAY' as const, start: 480, end: 530 },
        ],
      },
      'Mon, Wed · 2.8 h a week',
    ],
  ])('%j reads %j', (availability, text) => {
    expect(availabilityText(availability)).toBe(text);
  });

  test.each([
    [{ lessonRestricted: 0 }, 'Any period'],
    [{ lessonRestricted: 1, lessonWindows: [] }, 'Set times only — none open yet'],
    [
      { lessonRestricted: 1, lessonWindows: '[{"day":"MONDAY","start":480,"end":520}]' },
      'Set times only — open on 1 day',
    ],
    [
      {
        lessonRestricted: true,
        lessonWindows: [
          { day: 'MONDAY', start: 480, end: 520 },
          { day: 'TUESDAY', start: 480, end: 520 },
        ],
      },
      'Set times only — open on 2 days',
    ],
  ])('facility %j reads %j', (record, text) => {
    expect(facilitySummary(record)).toBe(text);
  });
});
