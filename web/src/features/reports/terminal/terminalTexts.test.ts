import { describe, expect, it } from 'vitest';
import {
  attendanceLine,
  averageText,
  byPosition,
  missingScoreQuestion,
  notEnteredText,
  publishAllQuestion,
  publishResult,
  reportSectionOptions,
  statsLine,
  subjectLines,
  type NotEnteredItem,
} from './terminalTexts';

const MATHS: NotEnteredItem = {
  subjectName: 'MATHEMATICS',
  cassName: 'Second test',
  pending: false,
};
const ENGLISH: NotEnteredItem = { subjectName: 'english', cassName: 'Project', pending: true };
const flags: Record<string, NotEnteredItem[]> = { r1: [MATHS], r2: [MATHS, ENGLISH], r3: [] };
const notEnteredOf = (id: string) => flags[id] ?? [];

describe('terminal report texts', () => {
  it('lists not-entered scores with the subject in title case and pending ones marked', () => {
    expect(notEnteredText([MATHS, ENGLISH])).toBe(
      'Mathematics: Second test, English: Project (waiting for review)',
    );
  });

  it.each([
    [
      'one report with gaps, WARN',
      'WARN',
      ['r1'],
      "This report has scores not entered: Mathematics: Second test. They count as the school's rules say. Publish it anyway?",
    ],
    [
      'several reports, two with gaps, WARN',
      'WARN',
      ['r1', 'r2', 'r3'],
      "2 of these reports have scores not entered. They count as the school's rules say. Publish anyway?",
    ],
    [
      'several reports, one with gaps, WARN',
      'WARN',
      ['r1', 'r3'],
      "1 of these reports have scores not entered. They count as the school's rules say. Publish anyway?",
    ],
    ['nothing missing', 'WARN', ['r3'], null],
    ['BLOCK asks nothing', 'BLOCK', ['r1', 'r2'], null],
  ] as const)('missing-score question: %s', (_name, rule, ids, expected) => {
    expect(
      missingScoreQuestion(
        rule,
        ids.map((id) => ({ id })),
        notEnteredOf,
      ),
    ).toBe(expected);
  });

  it.each([
    [4, 0, 'success', '4 reports published'],
    [1, 0, 'success', '1 report published'],
    [1, 3, 'error', '1 report published, 3 not published'],
    [0, 2, 'error', '0 reports published, 2 not published'],
  ] as const)('publishing %i with %i refused reads as %s', (p, f, tone, text) => {
    expect(publishResult(p, f)).toEqual({ tone, text });
  });

  it('asks before publishing all, counting the reports', () => {
    expect(publishAllQuestion(4)).toBe(
      'Publish 4 submitted reports? Students and parents will be able to see them.',
    );
    expect(publishAllQuestion(1)).toBe(
      'Publish 1 submitted report? Students and parents will be able to see them.',
    );
  });

  it('words a subject, the statistics and attendance as the card shows them', () => {
    expect(
      subjectLines({
        subjectName: 'MATHEMATICS',
        cumulativeAverage: 64,
        grade: 'B',
        trend: 'IMPROVING',
        classComparison: { classAverage: 61, rank: 4, classSize: 32 },
        comparedToPreviousTerm: { previousAverage: 58, difference: 6, direction: 'IMPROVED' },
      }),
    ).toEqual({
      name: 'Mathematics',
      lines: [
        '64% (B) · Improving',
        'Class average 61% · Rank 4/32',
        'vs. last term (58%): +6 points',
      ],
    });
    expect(
      subjectLines({
        subjectName: 'English',
        cumulativeAverage: null,
        trend: 'INSUFFICIENT_DATA',
        comparedToPreviousTerm: {
          previousAverage: null,
          difference: null,
          direction: 'NO_PRIOR_DATA',
        },
      }).lines,
    ).toEqual(['—']);
    expect(
      statsLine({
        classAverage: 61,
        passRate: 75,
        subjectsAboveClassAverage: 3,
        subjectsBelowClassAverage: 2,
      }),
    ).toBe('Class average 61% · Pass rate 75% · 3 above / 2 below class average');
    expect(statsLine(null)).toBeNull();
    expect(attendanceLine({ daysPresent: 40, totalDays: 45 })).toBe(
      'Attendance: 40 of 45 days present (89%)',
    );
    expect(attendanceLine({ daysPresent: 12 })).toBe('Attendance: 12 days present');
    expect(attendanceLine({})).toBeNull();
  });

  it('orders staff rows by position with the unpositioned last, and rounds averages', () => {
    const rows = [
      { id: 'a', position: 2 },
      { id: 'b', position: null },
      { id: 'c', position: 1 },
    ];
    expect(byPosition(rows).map((r) => r.id)).toEqual(['c', 'a', 'b']);
    expect(averageText(62.449)).toBe('62.4%');
    expect(averageText(null)).toBe('—');
  });

  it('offers class sections in natural order, a retired class marked graduated', () => {
    expect(
      reportSectionOptions([
        { id: 's10', section: 'A', class: { name: 'JSS 10', status: 'ACTIVE' } },
        { id: 's2', section: 'B', class: { name: 'JSS 2' } },
        { id: 'old', section: 'A', class: { name: 'JSS 3', status: 'RETIRED' } },
      ]),
    ).toEqual([
      ['s2', 'JSS 2 B'],
      ['old', 'JSS 3 A (graduated)'],
      ['s10', 'JSS 10 A'],
    ]);
  });
});
