import { describe, expect, it } from 'vitest';
import { readGrid, serialiseWeek, withLesson } from './builderWeek';
import {
  facilityWarning,
  facilityWarningText,
  freshnessLine,
  storedCommitments,
  syncedAge,
  teacherAvailable,
  teacherLimits,
  teacherWarning,
  teacherWarningText,
  type CommitmentBook,
  type FacilityOption,
} from './slotChecks';

const NOW = new Date('2026-03-02T12:00:00Z');
const ago = (minutes: number) => new Date(NOW.getTime() - minutes * 60000).toISOString();

describe('the freshness line', () => {
  it.each([
    [null, 'no synced availability data'],
    [ago(1), 'just synced'],
    [ago(59), 'synced 59m ago'],
    [ago(90), 'synced 2h ago'],
    [ago(150), 'synced 3h ago'],
    [ago(30 * 60), 'synced 1d ago'],
  ])('from %s reads "%s"', (asOf, age) => {
    expect(syncedAge(asOf, NOW)).toBe(age);
    expect(freshnessLine(false, asOf, NOW)).toContain(`(${age})`);
  });

  it('is current when the commitments were checked live', () => {
    expect(freshnessLine(true, ago(500), NOW)).toBe(
      'Availability checked live — warnings are current.',
    );
  });
});

// Monday: period 0 runs 8:00–8:40, period 1 runs 8:40–9:20.
const GRID = readGrid([
  {
    day: 'MONDAY',
    periods: [
      { number: 0, timeStart: '08:00 AM', timeEnd: '08:40 AM', events: [] },
      { number: 1, timeStart: '08:40 AM', timeEnd: '09:20 AM', events: [] },
    ],
  },
]);

const NO_COMMITMENTS: CommitmentBook = { map: new Map(), verified: true, asOf: null };

describe('slot warnings', () => {
  // Ada may teach 8:00–8:30 only: her window covers part of period 0.
  const limits = teacherLimits([
    {
      id: 'maths',
      teachers: [
        { id: 'ada', restricted: true, windows: [{ day: 'MONDAY', start: 480, end: 510 }] },
      ],
    },
  ]);

  it('a restricted teacher whose window covers only part of the period is unavailable', () => {
    const available = teacherAvailable(limits, GRID, 'ada', 'MONDAY', 0);
    expect(available).toBe(false);
    const warning = teacherWarning(available, NO_COMMITMENTS, 'ada', 'MONDAY', 0);
    expect(teacherWarningText(warning)).toMatch(/^This teacher isn't available at this time\. /);
    expect(teacherAvailable(limits, GRID, 'ben', 'MONDAY', 0)).toBe(true);
  });

  it('offline, a commitment from the last sync names the class and subject, marked stale', () => {
    const book = storedCommitments(
      [
        {
          teacherId: 'ben',
          updatedAt: ago(10),
          fixedSchedules: [
            { day: 'MONDAY', period: 1, sourceTimetable: 'other', class: 'sec-b', subject: 'phy' },
            { day: 'MONDAY', period: 0, sourceTimetable: 'mine', class: 'sec-a', subject: 'phy' },
          ],
        },
      ],
      'mine',
      (id) => (id === 'sec-b' ? 'B' : null),
      (id) => (id === 'phy' ? 'Physics' : null),
    );
    expect(book).toMatchObject({ verified: false, asOf: ago(10) });
    expect(teacherWarningText(teacherWarning(true, book, 'ben', 'MONDAY', 1))).toBe(
      'Already committed to B (Physics) for this slot — from last sync. You can still pick them, but approval will be blocked if the conflict is real.',
    );
    // The timetable's own lesson is no commitment; offline the slot is only unverified.
    expect(teacherWarning(true, book, 'ben', 'MONDAY', 0)).toEqual({ kind: 'unverified' });
  });

  const lab = (extra: Partial<FacilityOption>): FacilityOption => ({
    id: 'lab',
    name: 'Lab',
    bookings: [],
    ...extra,
  });

  it.each([
    [
      'a booking without times in the same period',
      lab({ bookings: [{ day: 'MONDAY', period: 0, classLabel: 'JSS 1 B' }] }),
      'lab',
      { kind: 'booked', classLabel: 'JSS 1 B' },
    ],
    [
      'a booking whose times only touch the period edge',
      lab({
        bookings: [
          { day: 'MONDAY', period: 1, start: '08:40 AM', end: '09:20 AM', classLabel: 'JSS 1 B' },
        ],
      }),
      'lab',
      null,
    ],
    [
      'a booking overlapping the period by time',
      lab({
        bookings: [
          { day: 'MONDAY', period: 5, start: '08:30 AM', end: '09:00 AM', classLabel: 'JSS 2 A' },
        ],
      }),
      'lab',
      { kind: 'booked', classLabel: 'JSS 2 A' },
    ],
    [
      'a restricted facility outside its windows',
      lab({ restricted: true, windows: [{ day: 'MONDAY', start: 600, end: 700 }] }),
      'lab',
      { kind: 'closed' },
    ],
    ['a facility not among the options', lab({}), 'hall', { kind: 'unverified' }],
    ['no facility', lab({}), null, null],
  ])('%s', (_name, option, facility, expected) => {
    expect(facilityWarning([option], true, GRID, facility, 'MONDAY', 0)).toEqual(expected);
  });

  it('a free facility is unverified when the options were not checked online', () => {
    const warning = facilityWarning([lab({})], false, GRID, 'lab', 'MONDAY', 0);
    expect(facilityWarningText(warning)).toBe(
      "Couldn't check this facility's bookings just now. They are checked again when you submit.",
    );
  });
});

describe('editing the week', () => {
  it('sets and removes lessons and serialises references as ids', () => {
    const one = withLesson(GRID, 'MONDAY', 0, {
      type: 'lecture',
      subject: { id: 'maths', name: 'Mathematics' },
      teacher: { id: 'ada' },
    });
    const two = withLesson(one, 'MONDAY', 0, { type: 'lecture', subject: { id: 'phy' } }, 1);
    expect(serialiseWeek(two)[0].periods[0].events).toEqual([
      {
        event: null,
        type: 'lecture',
        note: null,
        subject: 'maths',
        teacher: 'ada',
        facility: null,
      },
      { event: null, type: 'lecture', note: null, subject: 'phy', teacher: null, facility: null },
    ]);
    const cleared = withLesson(two, 'MONDAY', 0, null, 0);
    expect(cleared[0].periods[0].events.map((e) => e.subject?.id)).toEqual(['phy']);
  });
});
