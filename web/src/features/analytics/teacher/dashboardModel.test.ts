import { describe, expect, it } from 'vitest';
import {
  attendanceFigures,
  attendancePill,
  classNameByLevel,
  clockMinutes,
  draftsLine,
  greeting,
  periodState,
  questionSetTitle,
  recentActivity,
  relativeAgo,
  signInChip,
  sortedPeriods,
  subjectLabel,
  weekdayName,
} from './dashboardModel';

const at = (h: number, m: number, day = 4) => new Date(2026, 2, day, h, m);
const DAY = 86_400_000;

describe('the teacher dashboard rules', () => {
  it.each([
    [at(0, 0), 'Good morning'],
    [at(11, 59), 'Good morning'],
    [at(12, 0), 'Good afternoon'],
    [at(16, 59), 'Good afternoon'],
    [at(17, 0), 'Good evening'],
  ])('greets at %s with "%s"', (when, text) => {
    expect(greeting(when)).toBe(text);
  });

  it.each([
    ['9:05 am', 9 * 60 + 5],
    ['9:05 AM', 9 * 60 + 5],
    ['09:05AM', 9 * 60 + 5],
    ['12:00 PM', 12 * 60],
    ['12:10 AM', 10],
    ['1:30 pm', 13 * 60 + 30],
    ['11:59 PM', 23 * 60 + 59],
    ['13:00', null],
    ['13:00 PM', null],
    ['9:75 AM', null],
    ['', null],
    [null, null],
  ])('reads "%s" as minute %s of the day', (text, minutes) => {
    expect(clockMinutes(text)).toBe(minutes);
  });

  it('orders the day by start time with an unreadable start first', () => {
    const periods = [
      { period: 2, timeStart: '12:00 PM' },
      { period: 9, timeStart: 'after lunch' },
      { period: 1, timeStart: '9:05 am' },
      { period: 3, timeStart: '12:10 AM' },
    ];
    expect(sortedPeriods(periods).map((p) => p.period)).toEqual([9, 3, 1, 2]);
  });

  it.each([
    [at(13, 29), 'LATER'],
    [at(13, 30), 'NOW'],
    [at(14, 0), 'NOW'],
    [at(14, 20), 'DONE'],
  ] as const)('marks the 1:30 PM to 2:15 PM lesson at %s as %s', (when, state) => {
    expect(periodState({ timeStart: '1:30 PM', timeEnd: '2:15 PM' }, when)).toBe(state);
  });

  it('names school weekdays only', () => {
    expect(weekdayName(at(10, 0, 4))).toBe('WEDNESDAY');
    expect(weekdayName(at(10, 0, 7))).toBeNull();
    expect(weekdayName(at(10, 0, 8))).toBeNull();
  });

  it('counts a late arrival as not present, so it lowers the rate', () => {
    const onTime = attendanceFigures([{ status: 'PRESENT' }, { status: 'PRESENT' }]);
    const late = attendanceFigures([
      { status: 'PRESENT' },
      { status: 'LATE' },
      { status: 'PRESENT', late: 1 },
      { status: 'ABSENT' },
      { status: 'NOT_MARKED' },
    ]);
    expect(onTime.rate).toBe(100);
    expect(late).toEqual({ marked: 4, present: 2, late: 2, absent: 1, rate: 50 });
    expect(attendanceFigures([{ status: 'NOT_MARKED' }]).rate).toBeNull();
  });

  it('words the sign-in chip and the history pills', () => {
    expect(signInChip({ status: 'LATE' })).toBe('Late');
    expect(signInChip({ status: 'ON_LEAVE' })).toBe('On Leave');
    expect(signInChip({ status: 'PRESENT' })).toBe('Signed in');
    expect(signInChip({ status: 'PRESENT', signInTime: at(8, 5).toISOString() })).toBe(
      'Signed in · 08:05 AM',
    );
    expect(signInChip(null)).toBeNull();
    expect(attendancePill('ON_LEAVE')).toEqual({ label: 'Leave', tone: 'purple' });
    expect(attendancePill('NOT_MARKED')).toEqual({ label: '—', tone: 'grey' });
    expect(attendancePill('HALF_DAY')).toEqual({ label: 'HALF_DAY', tone: 'grey' });
  });

  it.each([
    [0, null],
    [1, '1 draft not yet published'],
    [2, '2 drafts not yet published'],
  ])('words %s drafts as %s', (n, text) => {
    expect(draftsLine(n)).toBe(text);
  });

  it('names a question set by its paper and class, and keeps short subject names whole', () => {
    const names = classNameByLevel([{ classNum: 0, name: 'JSS 1' }]);
    expect(questionSetTitle({ paper: null, classNum: 0 }, names)).toBe('General paper - JSS 1');
    expect(questionSetTitle({ paper: 'GENERAL_PAPER', classNum: 0 }, names)).toBe(
      'General paper - JSS 1',
    );
    expect(questionSetTitle({ paper: 'PAPER_2', classNum: 4 }, names)).toBe('Paper 2 - Class 4');
    expect(subjectLabel('ict')).toBe('ICT');
    expect(subjectLabel('basic science')).toBe('Basic Science');
  });

  it('lists the last 30 days of work, newest first, eight at most', () => {
    const now = at(12, 0).getTime();
    const ago = (ms: number) => new Date(now - ms).toISOString();
    const items = recentActivity(
      [
        { id: 'a1', title: 'Old essay', status: 'PUBLISHED', updatedAt: ago(31 * DAY) },
        { id: 'a2', title: 'Fractions', status: 'DRAFT', updatedAt: ago(29 * DAY) },
        { id: 'a3', title: 'No time', status: 'DRAFT' },
      ],
      [
        { id: 'l1', description: 'Created a question set', createdAt: ago(5 * 60_000) },
        { id: 'l2', description: '', createdAt: ago(2 * 3_600_000) },
      ],
      now,
    );
    expect(items.map((i) => [i.label, i.sub])).toEqual([
      ['Created a question set', 'Question bank'],
      ['Question set', 'Question bank'],
      ['Fractions', 'Draft'],
    ]);
    const many = Array.from({ length: 12 }, (_, i) => ({
      id: `x${i}`,
      title: `T${i}`,
      updatedAt: ago(i * DAY),
    }));
    expect(recentActivity(many, [], now)).toHaveLength(8);
  });

  it.each([
    [30_000, 'just now'],
    [5 * 60_000, '5m ago'],
    [3 * 3_600_000, '3h ago'],
    [2 * DAY + 5, '2d ago'],
  ])('says %s ms ago as "%s"', (gap, text) => {
    expect(relativeAgo(1_000_000_000_000 - gap, 1_000_000_000_000)).toBe(text);
  });
});
