import { describe, expect, it } from 'vitest';
import {
  overallScore,
  performanceFileName,
  performanceLetter,
  performanceRow,
} from './studentPerformance';

describe('student performance', () => {
  it.each([
    [
      [
        [90, 20],
        [30, 30],
      ],
      54,
      'C',
    ],
    [
      [
        [80, 40],
        [50, 60],
      ],
      62,
      'B',
    ],
    [[[70, 10]], 70, 'A'],
    [[[44, 10]], 44, 'F'],
    [[], 0, 'F'],
  ])('results %j score %j with the letter %s', (pairs, score, letter) => {
    const results = pairs.map(([percentage, totalPoints], i) => ({
      id: String(i),
      percentage,
      totalPoints,
    }));
    expect(overallScore(results)).toBe(score);
    expect(performanceLetter(overallScore(results))).toBe(letter);
  });

  it('names the document after the student, or "student" without a name', () => {
    expect(performanceFileName('Ada Obi')).toBe('Ada_Obi_performance.pdf');
    expect(performanceFileName('  ')).toBe('student_performance.pdf');
  });

  it('shows missing values and marks a record still awaiting review', () => {
    expect(performanceRow({ id: 'x', reviewStatus: 'PENDING' })).toEqual({
      subject: 'Unknown',
      paper: '—',
      questions: '—',
      points: '—',
      score: '—',
      grade: '—',
      pending: true,
    });
  });
});
