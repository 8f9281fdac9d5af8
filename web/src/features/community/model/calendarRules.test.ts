import { describe, expect, it } from 'vitest';
import { periodVerdict, downloadFileName } from './calendarDownload';
import { eventRow, CSV_COLUMNS } from './eventText';
import { holidayDays, monthWeeks, weekLayout, type WeekLayout } from './monthGrid';
import { eventsInRange, spanOf, type SchoolEvent } from './schoolEvent';

const ev = (
  id: string,
  start: string | null,
  end?: string | null,
  over: Partial<SchoolEvent> = {},
) => ({ id, title: id, startDate: start, endDate: end ?? null, ...over }) as SchoolEvent;

// 2025-03-10 is a Monday.
const WEEK = [
  '2025-03-10',
  '2025-03-11',
  '2025-03-12',
  '2025-03-13',
  '2025-03-14',
  '2025-03-15',
  '2025-03-16',
];
const barsOf = (layout: WeekLayout) =>
  layout.bars.map((b) => [b.event.id, b.from, b.to, b.continued, b.continues]);

describe('calendar rules', () => {
  it.each([
    [
      'an end before the start places the event on its start day',
      ev('a', '2025-03-12T09:00:00Z', '2025-03-01T00:00:00Z'),
      { start: '2025-03-12', end: '2025-03-12' },
    ],
    ['no valid start places nothing', ev('b', 'not a date', '2025-03-14'), null],
    [
      'a missing end is the start day',
      ev('c', '2025-03-12T23:30:00Z'),
      { start: '2025-03-12', end: '2025-03-12' },
    ],
  ])('%s', (_name, event, span) => {
    expect(spanOf(event)).toEqual(span);
  });

  it('draws a Saturday to Tuesday event as Sat-Sun (continues) and Mon-Tue (continued)', () => {
    const event = ev('trip', '2025-03-15T00:00:00Z', '2025-03-18T00:00:00Z');
    const weeks = monthWeeks({ year: 2025, month: 2 });
    const [w1, w2] = weeks.filter((w) => w.includes('2025-03-15') || w.includes('2025-03-18'));
    expect(barsOf(weekLayout(w1, [event]))).toEqual([['trip', 5, 6, false, true]]);
    expect(barsOf(weekLayout(w2, [event]))).toEqual([['trip', 0, 1, true, false]]);
  });

  it('draws three of five one-day Wednesday events and counts two more on that day', () => {
    const events = ['a', 'b', 'c', 'd', 'e'].map((id) => ev(id, '2025-03-12T08:00:00Z'));
    const layout = weekLayout(WEEK, events);
    expect(layout.bars).toHaveLength(3);
    expect(layout.bars.every((b) => b.from === 2 && b.to === 2)).toBe(true);
    expect(layout.hidden).toEqual([0, 0, 2, 0, 0, 0, 0]);
  });

  it('puts longer spans first and reuses a lane whose days are free', () => {
    const layout = weekLayout(WEEK, [
      ev('short', '2025-03-10', '2025-03-10'),
      ev('long', '2025-03-10', '2025-03-13'),
      ev('later', '2025-03-14', '2025-03-16'),
    ]);
    expect(layout.bars.map((b) => [b.event.id, b.lane])).toEqual([
      ['long', 0],
      ['short', 1],
      ['later', 0],
    ]);
  });

  it('shades a holiday or break whatever the filters hide', () => {
    const weeks = monthWeeks({ year: 2025, month: 2 });
    const all = [
      ev('h', '2025-03-14', '2025-03-17', { type: 'HOLIDAY', category: 'OTHER' }),
      ev('b', '2025-03-31', '2025-04-02', { type: 'BREAK' }),
      ev('m', '2025-03-20', null, { type: 'MEETING' }),
    ];
    const shaded = holidayDays(weeks, all);
    expect([...shaded].sort()).toEqual([
      '2025-03-14',
      '2025-03-15',
      '2025-03-16',
      '2025-03-17',
      '2025-03-31',
      '2025-04-01',
      '2025-04-02',
    ]);
  });

  it.each([
    ['a month starting on a Sunday begins on the Monday before', 2025, 5, '2025-05-26', 6],
    ['a month starting on a Monday begins on its first', 2025, 8, '2025-09-01', 5],
    ['February 2021 fills exactly four weeks', 2021, 1, '2021-02-01', 4],
  ])('%s', (_name, year, month, first, rows) => {
    const weeks = monthWeeks({ year, month });
    expect(weeks[0][0]).toBe(first);
    expect(weeks).toHaveLength(rows);
    expect(weeks.every((w) => w.length === 7)).toBe(true);
  });

  it('lists the events overlapping a range by start and then title', () => {
    const events = [
      ev('Zeta', '2025-03-05T10:00:00Z'),
      ev('Alpha', '2025-03-05T10:00:00Z'),
      ev('Early', '2025-02-27', '2025-03-01'),
      ev('After', '2025-04-01'),
    ];
    expect(eventsInRange(events, '2025-03-01', '2025-03-31').map((e) => e.id)).toEqual([
      'Early',
      'Alpha',
      'Zeta',
    ]);
  });

  it.each([
    [
      { from: '2024-03-15', to: '2026-04-02', label: '' },
      9,
      "That's 26 months. A calendar PDF can cover up to 24; choose a shorter period or a table.",
      ['TABLE_PDF', 'CSV'],
    ],
    [
      { from: '2024-03-01', to: '2026-02-28', label: '' },
      9,
      '9 events in this period.',
      ['CALENDAR_PDF', 'TABLE_PDF', 'CSV'],
    ],
    [
      { from: '2025-03-01', to: '2025-03-31', label: '' },
      1,
      '1 event in this period.',
      ['CALENDAR_PDF', 'TABLE_PDF', 'CSV'],
    ],
    [{ from: '2025-03-31', to: '2025-03-01', label: '' }, 0, 'Choose a start and end date.', []],
    [null, 0, 'Choose a start and end date.', []],
  ])('download period %j', (period, count, message, allowed) => {
    expect(periodVerdict(period, count)).toEqual({ message, allowed });
  });
});

describe('calendar exports', () => {
  const period = { from: '2025-01-01', to: '2025-03-31', label: '' };

  it('names the three files by the period', () => {
    expect(downloadFileName(period, 'TABLE_PDF')).toBe(
      'school-calendar_2025-01-01_to_2025-03-31_table.pdf',
    );
    expect(downloadFileName(period, 'CALENDAR_PDF')).toBe(
      'school-calendar_2025-01-01_to_2025-03-31_calendar.pdf',
    );
    expect(downloadFileName(period, 'CSV')).toBe('school-calendar_2025-01-01_to_2025-03-31.csv');
  });

  it('writes a two-day important event as one row with every column', () => {
    const row = eventRow(
      ev('x', '2025-03-14T00:00:00Z', '2025-03-15T00:00:00Z', {
        title: 'Sports day',
        description: 'Field events',
        type: 'ACTIVITY',
        category: 'EXTRACURRICULAR',
        importance: 'HIGH',
        location: 'Field',
        audience: ['STUDENT', 'ADMIN'],
        termId: 't1',
        isRecurring: 1,
      }),
      (id) => (id === 't1' ? 'Second Term' : ''),
    );
    expect(CSV_COLUMNS.map((c) => c.label)).toEqual([
      'Date',
      'Time',
      'Event',
      'Description',
      'Type',
      'Category',
      'Importance',
      'Location',
      'For',
      'Term',
      'Recurring',
    ]);
    expect(row).toEqual({
      date: '14 Mar 2025 - 15 Mar 2025',
      time: '',
      title: 'Sports day',
      description: 'Field events',
      type: 'Activity',
      category: 'Extracurricular',
      importance: 'Important',
      location: 'Field',
      audience: 'Student, Admin',
      term: 'Second Term',
      recurring: 'Yes',
    });
  });
});
