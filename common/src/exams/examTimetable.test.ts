// The timetable's paper times read on this computer's clock, not the server's labels.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { paperTime, type TimetablePaper } from './examTimetable';

// A school an hour ahead of UTC, where the server's UTC labels would read an hour early.
const zone = process.env.TZ;
beforeAll(() => {
  process.env.TZ = 'Africa/Lagos';
});
afterAll(() => {
  if (zone === undefined) delete process.env.TZ;
  else process.env.TZ = zone;
});

const paper = (fields: Partial<TimetablePaper>): TimetablePaper => ({
  id: 'p',
  name: 'Paper 1',
  ...fields,
});

describe('the time of a paper', () => {
  test.each([
    [
      'start and end, on the school clock',
      {
        start: '2026-03-02T08:00:00.000Z',
        end: '2026-03-02T10:30:00.000Z',
        startLabel: '08:00',
        endLabel: '10:30',
      },
      '09:00 – 11:30',
    ],
    ['the start alone', { start: '2026-03-02T13:15:00.000Z', startLabel: '13:15' }, '14:15'],
    [
      'labels only, where the instants are missing',
      { startLabel: '08:00', endLabel: '10:00' },
      '08:00 – 10:00',
    ],
    ['no time at all', {}, 'Time not set'],
    ['an unreadable start', { start: 'soon' }, 'Time not set'],
  ])('%s', (_name, fields, expected) => {
    expect(paperTime(paper(fields))).toBe(expected);
  });
});
