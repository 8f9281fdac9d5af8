import { describe, expect, test } from 'vitest';
import {
  addPeriod,
  deletePeriod,
  firstUntimed,
  newWeek,
  plusOneHour,
  prepareWeek,
  sameWeek,
  setPeriodTime,
  type WeekDay,
} from './periodWeek';

const day = (...times: Array<[string, string]>): WeekDay => ({
  day: 'MONDAY',
  periods: times.map(([timeStart, timeEnd], i) => ({
    name: '',
    number: i,
    timeStart,
    timeEnd,
    events: [],
  })),
});
const times = (d: WeekDay) => d.periods.map((p) => `${p.timeStart}–${p.timeEnd}`);

describe('period times', () => {
  test.each([
    ['11:30 AM', '12:30 PM'],
    ['12:30 PM', '01:30 PM'],
    ['08:15 AM', '09:15 AM'],
    ['11:00 PM', '12:00 AM'],
  ])('%s plus one hour is %s', (from, to) => {
    expect(plusOneHour(from)).toBe(to);
  });

  test('a first period re-lays the later ones as one-hour periods', () => {
    const before = day(
      ['08:00 AM', '08:40 AM'],
      ['08:40 AM', '09:20 AM'],
      ['09:20 AM', '10:00 AM'],
    );
    const { day: after, error } = setPeriodTime(before, 0, '07:30 AM', '08:15 AM');
    expect(error).toBeNull();
    expect(times(after)).toEqual(['07:30 AM–08:15 AM', '08:15 AM–09:15 AM', '09:15 AM–10:15 AM']);
    expect(after.periods.map((p) => p.name)).toEqual(['period 0', 'period 1', 'period 2']);
  });

  test('an end before the start becomes the start plus one hour, with the message', () => {
    const { day: after, error } = setPeriodTime(day(['', '']), 0, '11:30 AM', '11:00 AM');
    expect(error).toBe('End time must be greater than start time');
    expect(times(after)).toEqual(['11:30 AM–12:30 PM']);
  });

  test('a new period starts at the day’s last end, and deleting hands on the times', () => {
    const two = addPeriod(day(['08:00 AM', '08:40 AM'], ['08:40 AM', '09:20 AM']));
    expect(times(two)).toEqual(['08:00 AM–08:40 AM', '08:40 AM–09:20 AM', '09:20 AM–']);
    const three = day(['08:00 AM', '08:40 AM'], ['08:40 AM', '09:20 AM'], ['09:30 AM', '10:10 AM']);
    expect(times(deletePeriod(three, 1)!)).toEqual(['08:00 AM–08:40 AM', '08:40 AM–09:20 AM']);
    expect(deletePeriod(day(['08:00 AM', '08:40 AM']), 0)).toBeNull();
  });
});

describe('preparing and comparing weeks', () => {
  test('a period with only a subject is sent fixed with its event; an empty one with none', () => {
    const [monday] = prepareWeek([
      {
        day: 'monday',
        periods: [
          {
            name: 'Maths',
            timeStart: '08:00 AM',
            timeEnd: '08:40 AM',
            events: [{ event: null, subject: { id: 's1' }, teacher: 't1' }],
          },
          { timeStart: '08:40 AM', timeEnd: '09:20 AM', events: [{ event: '' }] },
        ],
      },
    ]);
    expect(monday.day).toBe('MONDAY');
    expect(monday.periods[0]).toEqual({
      name: 'Maths',
      number: 0,
      timeStart: '08:00 AM',
      timeEnd: '08:40 AM',
      fixed: true,
      events: [{ event: '', subject: 's1', teacher: 't1' }],
    });
    expect(monday.periods[1]).toMatchObject({ name: '', number: 1, fixed: false, events: [] });
  });

  test('nulls and empty objects do not count as changes; a missing saved week does', () => {
    const week = newWeek();
    const stored = JSON.parse(JSON.stringify(prepareWeek(week)));
    stored[0].periods[0].events[0].note = null;
    stored[0].periods[0].events[0].facility = null;
    expect(sameWeek(prepareWeek(week), stored)).toBe(true);
    const moved = JSON.parse(JSON.stringify(week));
    moved[2].periods[1].timeEnd = '09:10 AM';
    expect(sameWeek(prepareWeek(moved), stored)).toBe(false);
    expect(sameWeek(prepareWeek(week), null)).toBe(false);
  });

  test('the first period without both times, by day and then by period', () => {
    const week = newWeek();
    week[1].periods.push({ timeStart: '09:00 AM', timeEnd: '' });
    week[2].periods[0].timeStart = '';
    expect(firstUntimed(week)).toEqual({ day: 'TUESDAY', number: 3 });
    expect(firstUntimed(newWeek())).toBeNull();
  });
});
