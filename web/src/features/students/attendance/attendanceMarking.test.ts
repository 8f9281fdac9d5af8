import { describe, expect, test } from 'vitest';
import {
  asksTimeOut,
  dayInstant,
  isAfterClose,
  markableDay,
  markerFor,
  presentFormError,
  storedSignInType,
} from './attendanceMarking';

const TERM = { start: '2026-09-07', end: '2026-12-11' };
const t = (hour: string, minute: string, period: 'AM' | 'PM' | '') => ({ hour, minute, period });

test('the day is sent as its calendar date at 00:00 UTC', () => {
  expect(dayInstant(new Date(2026, 9, 5, 23, 30))).toBe('2026-10-05T00:00:00.000Z');
});

test('today before the close time asks for Time In only; another day asks for both', () => {
  const monday = new Date(2026, 9, 5);
  const morning = new Date(2026, 9, 5, 9, 0);
  expect(asksTimeOut(monday, morning, '2:00 PM')).toBe(false);
  expect(asksTimeOut(monday, new Date(2026, 9, 5, 14, 1), '2:00 PM')).toBe(true);
  expect(asksTimeOut(new Date(2026, 9, 2), morning, '2:00 PM')).toBe(true);
  // Without a school setting, the close time is 2:00 PM.
  expect(isAfterClose(new Date(2026, 9, 5, 13, 59), undefined)).toBe(false);
  expect(isAfterClose(new Date(2026, 9, 5, 14, 30), 'soon')).toBe(true);
});

test('weekends and days outside the term are not markable', () => {
  expect(markableDay(new Date(2026, 9, 5), TERM)).toBe(true);
  expect(markableDay(new Date(2026, 9, 4), TERM)).toBe(false);
  expect(markableDay(new Date(2026, 11, 14), TERM)).toBe(false);
  expect(markableDay(new Date(2026, 9, 5), null)).toBe(false);
});

describe('the "Mark Present" form reports its first fault', () => {
  const day = new Date(2026, 9, 5);
  test.each([
    [
      'outside the term',
      new Date(2027, 0, 4),
      t('08', '00', 'AM'),
      null,
      'Date must be in current term',
    ],
    ['hour 13', day, t('13', '00', 'AM'), null, 'Invalid time in hour'],
    ['no hour', day, t('', '00', 'AM'), null, 'Invalid time in hour'],
    ['minute 60', day, t('08', '60', 'AM'), null, 'Invalid time in minute'],
    ['no period', day, t('08', '00', ''), null, 'Invalid time in period'],
    ['bad time out hour', day, t('08', '00', 'AM'), t('0', '00', 'PM'), 'Invalid time out hour'],
    ['bad time out minute', day, t('08', '00', 'AM'), t('02', '', 'PM'), 'Invalid time out minute'],
    ['bad time out period', day, t('08', '00', 'AM'), t('02', '00', ''), 'Invalid time out period'],
    [
      'equal times',
      day,
      t('08', '00', 'AM'),
      t('08', '00', 'AM'),
      'Timeout must be greater than time in',
    ],
    [
      'time out earlier',
      day,
      t('12', '30', 'PM'),
      t('12', '10', 'PM'),
      'Timeout must be greater than time in',
    ],
    ['good, time in only', day, t('08', '00', 'AM'), null, null],
    ['good, both', day, t('12', '00', 'AM'), t('02', '00', 'PM'), null],
  ] as const)('%s', (_name, when, timeIn, timeOut, error) => {
    expect(presentFormError(when, TERM, timeIn, timeOut)).toBe(error);
  });
});

test('markedBy is ADMIN for a stored admin sign-in, else TEACHER', () => {
  const storage = (value: string | null) => ({ getItem: () => value });
  expect(markerFor(storedSignInType(storage('{"id":"x","type":"admin"}')))).toBe('ADMIN');
  expect(markerFor(storedSignInType(storage('{"id":"x","type":"teacher"}')))).toBe('TEACHER');
  expect(markerFor(storedSignInType(storage('not json')))).toBe('TEACHER');
});
