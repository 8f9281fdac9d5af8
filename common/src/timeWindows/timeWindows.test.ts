import { describe, expect, test } from 'vitest';
import {
  addWindow,
  allowsPeriod,
  cutWindow,
  normaliseWindows,
  periodAvailability,
  sameAvailability,
  windowDays,
  type AvailabilityWindow,
} from './windows';
import { constraintWeeks, periodLabel, periodRange } from './periods';
import { lessonsOutside } from './lessonsOutside';
import { minutesFromText, minutesText } from './clockMinutes';
import { teacherAvailability } from './availabilityRecords';

const w = (day: string, start: number, end: number) => ({ day, start, end }) as AvailabilityWindow;
const h = (hours: number, minutes = 0) => hours * 60 + minutes;

describe('window operations', () => {
  test.each<[string, () => AvailabilityWindow[], AvailabilityWindow[]]>([
    [
      'overlapping windows merge',
      () => normaliseWindows([w('TUESDAY', h(10), h(11)), w('TUESDAY', h(10, 30), h(12))]),
      [w('TUESDAY', h(10), h(12))],
    ],
    [
      'touching windows merge',
      () => normaliseWindows([w('MONDAY', h(9), h(10)), w('MONDAY', h(8), h(9))]),
      [w('MONDAY', h(8), h(10))],
    ],
    [
      'a gap keeps two windows',
      () => normaliseWindows([w('TUESDAY', h(13), h(14)), w('TUESDAY', h(14, 5), h(15))]),
      [w('TUESDAY', h(13), h(14)), w('TUESDAY', h(14, 5), h(15))],
    ],
    [
      'days come Monday to Friday',
      () => normaliseWindows([w('THURSDAY', h(8), h(9)), w('MONDAY', h(10), h(11))]),
      [w('MONDAY', h(10), h(11)), w('THURSDAY', h(8), h(9))],
    ],
    [
      'Saturday and reversed windows are dropped',
      () =>
        normaliseWindows([
          w('SATURDAY', h(8), h(9)),
          w('FRIDAY', h(9), h(8)),
          w('FRIDAY', h(9), h(10)),
        ]),
      [w('FRIDAY', h(9), h(10))],
    ],
    [
      'adding joins the day',
      () => addWindow([w('MONDAY', h(8), h(9))], 'MONDAY', { start: h(9), end: h(9, 40) }),
      [w('MONDAY', h(8), h(9, 40))],
    ],
    [
      'cutting the middle splits',
      () => cutWindow([w('MONDAY', h(9), h(12))], 'MONDAY', { start: h(10), end: h(11) }),
      [w('MONDAY', h(9), h(10)), w('MONDAY', h(11), h(12))],
    ],
    [
      'cutting the head shortens',
      () => cutWindow([w('MONDAY', h(8, 30), h(10))], 'MONDAY', { start: h(8), end: h(9) }),
      [w('MONDAY', h(9), h(10))],
    ],
    [
      'cutting a whole window removes it',
      () =>
        cutWindow([w('MONDAY', h(8), h(9)), w('TUESDAY', h(8), h(9))], 'MONDAY', {
          start: h(7),
          end: h(10),
        }),
      [w('TUESDAY', h(8), h(9))],
    ],
    [
      'cutting leaves other days alone',
      () => cutWindow([w('WEDNESDAY', h(8), h(10))], 'MONDAY', { start: h(8), end: h(10) }),
      [w('WEDNESDAY', h(8), h(10))],
    ],
  ])('%s', (_name, run, expected) => {
    expect(run()).toEqual(expected);
  });

  test.each([
    [[w('MONDAY', h(10), h(10, 40))], 'OPEN'],
    [[w('MONDAY', h(10, 20), h(11))], 'PARTLY'],
    [[w('MONDAY', h(10, 40), h(11, 20))], 'CLOSED'],
    [[w('TUESDAY', h(10), h(10, 40))], 'CLOSED'],
  ])('a period 10:00–10:40 against %j is %s', (windows, state) => {
    expect(periodAvailability(windows, 'MONDAY', { start: h(10), end: h(10, 40) })).toBe(state);
  });

  test('a period without a time is closed, and allowed only without a limit', () => {
    const windows = [w('MONDAY', 0, h(23))];
    expect(periodAvailability(windows, 'MONDAY', null)).toBe('CLOSED');
    expect(allowsPeriod({ restricted: true, windows }, 'MONDAY', null)).toBe(false);
    expect(allowsPeriod({ restricted: false, windows: [] }, 'MONDAY', null)).toBe(true);
    expect(allowsPeriod(null, 'MONDAY', null)).toBe(true);
  });

  test('days with windows and equal availabilities', () => {
    expect(windowDays([w('FRIDAY', 1, 2), w('MONDAY', 1, 2)])).toEqual(['MONDAY', 'FRIDAY']);
    const a = { restricted: true, windows: [w('MONDAY', h(8), h(9)), w('MONDAY', h(9), h(10))] };
    expect(sameAvailability(a, { restricted: true, windows: [w('MONDAY', h(8), h(10))] })).toBe(
      true,
    );
    expect(sameAvailability(a, { restricted: false, windows: a.windows })).toBe(false);
    expect(sameAvailability(a, { restricted: true, windows: [w('MONDAY', h(8), h(9))] })).toBe(
      false,
    );
  });
});

describe('time texts', () => {
  test.each<[string, number | null]>([
    ['1:30 PM', 810],
    ['12:45 am', 45],
    [' 9:05 ', 545],
    ['11:59 pm', 1439],
    ['12:00 AM', 0],
    ['12:15 PM', 735],
    ['7:05 pm', 1145],
    ['08:30:59', 510],
    ['08:30 AM', 510],
    ['13:00 PM', null],
    ['24:00', null],
    ['7:60', null],
    ['9.30', null],
    ['', null],
  ])('%j reads as %j', (text, minutes) => {
    expect(minutesFromText(text)).toBe(minutes);
  });

  test.each([
    [615, '10:15am'],
    [0, '12:00am'],
    [780, '1:00pm'],
    [485, '8:05am'],
    [750, '12:30pm'],
  ])('%d shows %j', (minutes, text) => {
    expect(minutesText(minutes)).toBe(text);
  });
});

describe('periods', () => {
  test('constraint weeks keep only records with periods and survive bad text', () => {
    const weeks = constraintWeeks([
      {
        id: 'a',
        category: 'Junior',
        constraints: JSON.stringify([{ day: 'monday', periods: [{}] }]),
      },
      { id: 'b', category: 'Senior', constraints: '{not json' },
      { id: 'c', category: 'Empty', constraints: [{ day: 'MONDAY', periods: [] }] },
    ]);
    expect(weeks).toEqual([
      { id: 'a', category: 'Junior', days: [{ day: 'MONDAY', periods: [{}] }] },
    ]);
  });

  test.each([
    [
      { timeStart: '08:00 AM', timeEnd: '08:40 AM' },
      { start: 480, end: 520 },
    ],
    [{ timeStart: '08:00 AM', timeEnd: '' }, null],
    [{ timeStart: '09:00 AM', timeEnd: '08:40 AM' }, null],
  ])('period %j spans %j', (period, range) => {
    expect(periodRange(period)).toEqual(range);
  });

  test.each([
    [{ fixed: true, name: 'fixed period', events: [{ event: 'short break' }] }, 'Short Break'],
    [{ fixed: true, name: 'fixed period', events: [{ event: '' }] }, 'Fixed Period'],
    [{ fixed: false, name: 'maths', events: [] }, 'Period 3'],
  ])('period %j is labelled %j', (period, label) => {
    expect(periodLabel(period, 2)).toBe(label);
  });
});

describe('lessons outside', () => {
  const names = {
    classLabel: (id: string) => (id === 'c1' ? 'JSS 1 A' : ''),
    subjectName: (id: string) => (id === 's1' ? 'Mathematics' : ''),
  };
  const record = {
    teacherId: 't1',
    timesRestricted: 1,
    timesWindows: JSON.stringify([w('MONDAY', h(8), h(12))]),
    fixedSchedules: [
      {
        day: 'MONDAY',
        period: 5,
        timeStart: '01:00 PM',
        timeEnd: '01:40 PM',
        sourceTimetable: { id: 'tt1' },
        class: { id: 'c1' },
        subject: { id: 's1' },
      },
      {
        day: 'TUESDAY',
        period: 1,
        timeStart: '08:00 AM',
        timeEnd: '08:40 AM',
        sourceTimetable: 'tt1',
        class: 'c1',
        event: 'Assembly',
      },
      {
        day: 'MONDAY',
        period: 2,
        timeStart: '09:00 AM',
        timeEnd: '09:40 AM',
        sourceTimetable: 'tt1',
      },
      { day: 'WEDNESDAY', period: 1, timeStart: '08:00 AM', timeEnd: '08:40 AM' },
    ],
  };

  test('lists every counted lesson the times do not allow', () => {
    const found = lessonsOutside(record, teacherAvailability(record), names);
    expect(found).toEqual([
      {
        key: 'tt1:MONDAY:5',
        classLabel: 'JSS 1 A',
        subjectName: 'Mathematics',
        day: 'MONDAY',
        period: 5,
        start: 780,
        end: 820,
      },
      {
        key: 'tt1:TUESDAY:1',
        classLabel: 'JSS 1 A',
        subjectName: 'Assembly',
        day: 'TUESDAY',
        period: 1,
        start: 480,
        end: 520,
      },
    ]);
  });

  test('a teacher without a limit has none', () => {
    expect(lessonsOutside(record, { restricted: false, windows: [] }, names)).toEqual([]);
  });

  test.each([[true], [1], ['1'], ['true'], [0], ['false'], [null]])('flag %j', (flag) => {
    expect(teacherAvailability({ timesRestricted: flag }).restricted).toBe(
      flag === true || flag === 1 || flag === '1' || flag === 'true',
    );
  });
});
