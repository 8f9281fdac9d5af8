import { describe, expect, it } from 'vitest';
import {
  attendanceLineOf,
  attendancePercentOf,
  INSUFFICIENT_TREND,
  subjectLinesOf,
} from './midTermCardLines';

const maths = {
  subjectName: 'Mathematics',
  cumulativeAverage: 64,
  performance: 'GOOD',
  trend: 'IMPROVING',
  comparedToPreviousTerm: { previousAverage: 58, difference: 6, direction: 'IMPROVED' },
  classComparison: { classAverage: 61, rank: 4, classSize: 32 },
  cass: [
    { name: 'First test', score: 15, weight: 20 },
    { score: 70, weight: 0 },
  ],
  homework: { totalAssigned: 4, totalSubmitted: 3, completionRate: 75 },
};

describe('a mid-term card body', () => {
  it('shows a subject with every figure it has', () => {
    expect(subjectLinesOf(maths)).toEqual({
      name: 'Mathematics',
      figures: '64% · Good · Improving',
      trendNote: null,
      previousTerm: { text: 'vs. last term (58%): +6 points', direction: 'IMPROVED' },
      classLine: 'Class average 61% · Rank 4/32',
      cassTags: ['First test: 15% / 20%', 'CASS: 70%'],
      homework: 'Homework: 3/4 submitted (75%)',
    });
  });

  it('gives a note and no trend word while the weekly reports are too few', () => {
    const lines = subjectLinesOf({ ...maths, trend: 'INSUFFICIENT_DATA' });
    expect(lines.figures).toBe('64% · Good');
    expect(lines.trendNote).toBe(INSUFFICIENT_TREND);
  });

  const previous: [string, Record<string, unknown>, string | null][] = [
    [
      'a fall',
      { previousAverage: 70, difference: -6, direction: 'DECLINED' },
      'vs. last term (70%): -6 points',
    ],
    [
      'no earlier term',
      { previousAverage: null, difference: null, direction: 'NO_PRIOR_DATA' },
      null,
    ],
    [
      'the same',
      { previousAverage: 64, difference: 0, direction: 'SAME' },
      'vs. last term (64%): 0 points',
    ],
  ];
  it.each(previous)('shows the last term after %s', (_what, comparedToPreviousTerm, text) => {
    expect(subjectLinesOf({ ...maths, comparedToPreviousTerm }).previousTerm?.text ?? null).toBe(
      text,
    );
  });

  it('leaves out what a bare subject does not have', () => {
    expect(subjectLinesOf({ subjectName: 'Art' })).toMatchObject({
      figures: '—',
      previousTerm: null,
      classLine: null,
      cassTags: [],
      homework: null,
    });
  });

  const attendance: [Record<string, unknown>, string, number][] = [
    [
      { totalDaysPresent: 40, totalSchoolDays: 45, attendanceRate: 89 },
      'Attendance: 40/45 days (89%)',
      89,
    ],
    [{ totalDaysPresent: 40, totalSchoolDays: 45 }, 'Attendance: 40/45 days', 89],
    [{}, 'Attendance: 0/0 days', 0],
  ];
  it.each(attendance)('reads the attendance of %o', (a, line, percent) => {
    expect(attendanceLineOf({ attendance: a })).toBe(line);
    expect(attendancePercentOf(JSON.stringify({ attendance: a }))).toBe(percent);
  });
});
