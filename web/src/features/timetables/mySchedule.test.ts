import { describe, expect, it } from 'vitest';
import { scheduleFromStores, todayOf, todaysClasses } from './mySchedule';

const ME = 't1';
const lesson = (teacher: unknown, subject = 's1') => ({ event: 'lecture', teacher, subject });
const week = (periods: unknown[]) => [{ day: 'Monday', periods }];
const stores = (timetables: Record<string, unknown>[]) => ({
  timetables,
  classSections: [
    { id: 'cs1', section: 'A', classId: 'c1' },
    { id: 'cs2', section: 'B', class: { id: 'c1' } },
  ],
  classes: [{ id: 'c1', name: 'JSS 1' }],
  subjects: [{ id: 's1', name: 'Mathematics' }],
});

describe("the week built from this computer's timetables", () => {
  it('uses approved and status-less timetables, not pending or deleted ones', () => {
    const row = (id: string, extra: Record<string, unknown>, n: number) => ({
      id,
      classId: 'cs1',
      schedule: week([{ number: n, timeStart: '08:00', timeEnd: '08:40', events: [lesson(ME)] }]),
      ...extra,
    });
    const built = scheduleFromStores(
      stores([
        row('approved', { status: 'APPROVED' }, 3),
        row('plain', {}, 1),
        row('pending', { status: 'PENDING' }, 2),
        row('deleted', { status: 'APPROVED', _deleted: 1 }, 4),
      ]),
      ME,
    );
    expect(built.fromThisComputer).toBe(true);
    expect(built.totalPeriods).toBe(2);
    expect(built.days.map((d) => d.day)).toEqual([
      'MONDAY',
      'TUESDAY',
      'WEDNESDAY',
      'THURSDAY',
      'FRIDAY',
    ]);
    expect(built.days[0].periods.map((p) => [p.timetable, p.period])).toEqual([
      ['plain', 1],
      ['approved', 3],
    ]);
    expect(built.days[0].periods[0]).toMatchObject({
      className: 'JSS 1 A',
      subject: { id: 's1', name: 'Mathematics' },
      classSection: { id: 'cs1', section: 'A' },
      timeStart: '08:00',
      facility: null,
    });
  });

  it("keeps only the teacher's lessons, whether the teacher is an id or an object", () => {
    const built = scheduleFromStores(
      stores([
        {
          id: 'tt',
          class: { id: 'cs2' },
          constraints: week([
            { number: 1, events: [lesson({ id: ME }), lesson('someone-else')] },
            { events: [lesson(ME, 'unknown')] },
          ]),
        },
      ]),
      ME,
    );
    expect(built.days[0].periods.map((p) => [p.period, p.className, p.subject?.name])).toEqual([
      [null, 'JSS 1 B', null],
      [1, 'JSS 1 B', 'Mathematics'],
    ]);
  });

  it("takes today's weekday from the UTC date", () => {
    // 23:30 on a Friday five hours west of UTC is already Saturday by the UTC date.
    expect(todayOf(new Date('2026-03-07T04:30:00Z'))).toEqual({
      weekday: null,
      date: '2026-03-07T00:00:00.000Z',
    });
    expect(todayOf(new Date('2026-03-06T23:59:00Z')).weekday).toBe('FRIDAY');
  });

  it("joins today's lessons to their check-in records by period and class section", () => {
    const schedule = scheduleFromStores(
      stores([
        {
          id: 'tt',
          classId: 'cs1',
          schedule: week([
            { number: 1, events: [lesson(ME)] },
            { number: 2, events: [lesson(ME)] },
          ]),
        },
      ]),
      ME,
    );
    const today = todaysClasses(schedule, 'MONDAY', [
      { id: 'r1', period: 1, status: 'PRESENT', classSection: { id: 'cs1' } },
      { id: 'r2', period: 2, status: 'SCHEDULED', classSection: { id: 'cs2' } },
    ]);
    expect(today.map((t) => [t.record?.id ?? null, t.checkedIn])).toEqual([
      ['r1', true],
      [null, false],
    ]);
    expect(todaysClasses(schedule, null, [])).toEqual([]);
  });
});
