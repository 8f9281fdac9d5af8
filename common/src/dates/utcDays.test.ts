import { afterEach, describe, expect, it, vi } from 'vitest';
import {
  atClockTime,
  clockHHMM,
  isSameUtcDay,
  localDayKey,
  toDateOnly,
  toNoonUtc,
  utcDayDiff,
  utcDayKey,
  utcMidnight,
} from './utcDays';

describe('UTC day helpers', () => {
  afterEach(() => vi.useRealTimers());

  it('names the UTC calendar date and its midnight', () => {
    expect(utcDayKey('2026-03-04T23:59:59.999Z')).toBe('2026-03-04');
    expect(utcDayKey(null)).toBe('');
    expect(utcMidnight('2026-03-04T18:20:00.000Z').toISOString()).toBe('2026-03-04T00:00:00.000Z');
    vi.useFakeTimers();
    vi.setSystemTime(new Date('2026-05-06T10:00:00.000Z'));
    expect(utcMidnight().toISOString()).toBe('2026-05-06T00:00:00.000Z');
  });

  it.each([
    ['2026-03-04T23:00:00.000Z', '2026-03-05T01:00:00.000Z', 1],
    ['2026-03-05T01:00:00.000Z', '2026-03-04T23:00:00.000Z', -1],
    ['2026-03-04T00:00:00.000Z', '2026-03-04T23:59:00.000Z', 0],
    ['2026-02-27T12:00:00.000Z', '2026-03-02T00:00:00.000Z', 3],
  ])('counts whole UTC days from %s to %s', (a, b, days) => {
    expect(utcDayDiff(a, b)).toBe(days);
    expect(isSameUtcDay(a, b)).toBe(days === 0);
  });

  it('reads and sets the local clock time', () => {
    const at = new Date(2026, 2, 4, 7, 5, 30);
    expect(clockHHMM(at)).toBe('07:05');
    expect(clockHHMM(at.toISOString())).toBe('07:05');
    expect(clockHHMM('not a time')).toBe('');
    const set = atClockTime(at, '14:30');
    expect(set).not.toBeNull();
    expect([set!.getHours(), set!.getMinutes(), set!.getSeconds(), set!.getDate()]).toEqual([
      14, 30, 0, 4,
    ]);
    // The date handed in is not changed.
    expect(at.getHours()).toBe(7);
  });

  it.each([
    [new Date(2026, 2, 4), ''],
    [new Date(2026, 2, 4), 'ab:cd'],
    [new Date(2026, 2, 4), '0730'],
    [new Date(2026, 2, 4), null],
    [null, '07:30'],
    ['never', '07:30'],
  ])('gives no time for %s at %s', (date, text) => {
    expect(atClockTime(date, text)).toBeNull();
  });
});

describe('days chosen in a date field and stored as times', () => {
  const zone = process.env.TZ;
  afterEach(() => {
    vi.useRealTimers();
    if (zone === undefined) delete process.env.TZ;
    else process.env.TZ = zone;
  });

  it.each([
    ['2025-02-28', '2025-02-28T12:00:00.000Z'],
    ['2024-02-29', '2024-02-29T12:00:00.000Z'],
    ['', null],
    [null, null],
    ['2025-02-30', null],
    ['2025-13-01', null],
    ['28/02/2025', null],
  ])('sends the day %j as %j', (day, sent) => {
    expect(toNoonUtc(day)).toBe(sent);
  });

  it.each([
    ['2025-02-28T12:00:00.000Z', '2025-02-28'],
    [null, ''],
    ['', ''],
    ['not a time', ''],
  ])('shows the stored %j as %j', (stored, shown) => {
    expect(toDateOnly(stored)).toBe(shown);
  });

  it('takes today from the computer’s calendar, not from the UTC date', () => {
    process.env.TZ = 'Africa/Lagos';
    vi.useFakeTimers();
    // 00:30 on 1 March in Lagos is still 28 February at Greenwich.
    vi.setSystemTime(new Date('2025-02-28T23:30:00.000Z'));
    expect(localDayKey()).toBe('2025-03-01');
    expect(toNoonUtc(localDayKey())).toBe('2025-03-01T12:00:00.000Z');
    expect(toDateOnly(toNoonUtc('2025-03-01'))).toBe('2025-03-01');
  });
});
