import { describe, expect, it } from 'vitest';
import {
  barPercent,
  deviceWeek,
  deviceWorkloadRows,
  loadMark,
  workloadStats,
  type WorkloadRow,
} from './workloadFigures';

const lesson = (fields: Record<string, unknown>) => ({ sourceTimetable: 'tt1', ...fields });

const TEACHERS = [
  { id: 't1', firstName: 'Ada', lastName: 'Obi' },
  { id: 't2', firstName: 'Ben', lastName: 'Eze' },
  { id: 't3', firstName: 'Gone', lastName: 'Away', _deleted: 1 },
  { firstName: 'No', lastName: 'Id' },
];

const AVAILABILITY = [
  {
    teacherId: 't1',
    fixedSchedules: JSON.stringify([
      lesson({
        day: 'MONDAY',
        period: 3,
        timeStart: '11:00 AM',
        timeEnd: '11:45 AM',
        subject: 's2',
      }),
      lesson({
        day: 'MONDAY',
        period: 1,
        timeStart: '9:00 AM',
        timeEnd: '10:20 AM',
        subject: { id: 's1' },
      }),
      // not placed by an approved timetable: no source
      { day: 'TUESDAY', period: 1, timeStart: '9:00 AM', timeEnd: '10:00 AM' },
    ]),
  },
];

describe('teaching load on this device', () => {
  it('counts periods and hours from the saved lessons, the busiest first', () => {
    const rows = deviceWorkloadRows(TEACHERS, AVAILABILITY);
    expect(rows.map((r) => [r.teacher.id, r.totalPeriods, r.totalHours])).toEqual([
      ['t1', 2, 2.08],
      // no availability record: listed with nothing
      ['t2', 0, 0],
    ]);
    expect(rows[0].byDay).toEqual([{ day: 'MONDAY', hours: 2.08 }]);
  });

  it.each([
    ['a lesson list that is no list', { teacher: { id: 't1' }, fixedSchedules: 42 }],
    [
      'a deleted availability record',
      { teacher: 't1', _deleted: true, fixedSchedules: [lesson({ day: 'MONDAY', period: 1 })] },
    ],
  ])('reads %s as no lessons', (_what, record) => {
    expect(deviceWorkloadRows(TEACHERS.slice(0, 1), [record])[0].totalPeriods).toBe(0);
  });

  it('lays out the week Monday to Friday by period, without class names', () => {
    const week = deviceWeek({ id: 't1', firstName: 'Ada', lastName: 'Obi' }, AVAILABILITY, [
      { id: 's1', name: 'Mathematics' },
      { id: 's2', name: 'English' },
    ]);
    expect(week.days.map((d) => d.day)).toEqual([
      'MONDAY',
      'TUESDAY',
      'WEDNESDAY',
      'THURSDAY',
      'FRIDAY',
    ]);
    expect(week.days[0].periods).toEqual([
      {
        period: 1,
        timeStart: '9:00 AM',
        timeEnd: '10:20 AM',
        event: null,
        subject: { id: 's1', name: 'Mathematics' },
      },
      {
        period: 3,
        timeStart: '11:00 AM',
        timeEnd: '11:45 AM',
        event: null,
        subject: { id: 's2', name: 'English' },
      },
    ]);
    expect(week.days[1].periods).toEqual([]);
  });
});

describe('load marks', () => {
  it.each([
    [13, null],
    [14, 'over'],
    [7, null],
    [6, 'under'],
    [10, null],
  ] as const)('with an average of 10, %i periods is marked %s', (periods, mark) => {
    expect(loadMark(periods, 10)).toBe(mark);
  });

  it('marks nothing and draws empty bars when every teacher has 0', () => {
    const rows: WorkloadRow[] = [
      { teacher: { id: 'a' }, totalPeriods: 0, totalHours: 0, byDay: [] },
      { teacher: { id: 'b' }, totalPeriods: 0, totalHours: 0, byDay: [] },
    ];
    const stats = workloadStats(rows)!;
    expect(stats).toEqual({ teacherCount: 2, avgPeriods: 0, maxPeriods: 0, minPeriods: 0 });
    expect(
      rows.map((r) => [
        loadMark(r.totalPeriods, stats.avgPeriods),
        barPercent(r.totalPeriods, stats.maxPeriods),
      ]),
    ).toEqual([
      [null, 0],
      [null, 0],
    ]);
  });

  it('averages to one decimal and has no statistics without rows', () => {
    const rows = [3, 4, 4].map((n, i) => ({
      teacher: { id: String(i) },
      totalPeriods: n,
      totalHours: 0,
      byDay: [],
    }));
    expect(workloadStats(rows)).toEqual({
      teacherCount: 3,
      avgPeriods: 3.7,
      maxPeriods: 4,
      minPeriods: 3,
    });
    expect(workloadStats([])).toBeNull();
  });
});
