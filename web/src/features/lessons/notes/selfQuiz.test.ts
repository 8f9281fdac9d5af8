import { describe, expect, test } from 'vitest';
import { answerLine, attemptLine, scoreLine } from './selfQuiz';

describe('self-quiz results', () => {
  test.each([
    [5, 8, '5/8 (63%)'],
    [7, 9, '7/9 (78%)'],
    [0, 0, '0/0 (0%)'],
    [null, undefined, '0/0 (0%)'],
  ])('%s of %s reads %s', (score, total, line) => {
    expect(scoreLine(score, total)).toBe(line);
  });

  test('the line of an attempt names its week, source and time', () => {
    expect(attemptLine({ weekNumber: 2, source: 'KEY_POINTS', completedAt: null })).toBe(
      'Week 2 · from Key Points · —',
    );
    expect(
      attemptLine({ weekNumber: 3, source: 'LESSON_NOTE', completedAt: '2027-01-05T10:30:00Z' }),
    ).toMatch(/^Week 3 · from Lesson Note · \d{1,2} Jan 2027, \d{2}:\d{2}$/);
  });

  test.each([
    [{ studentAnswer: '3', correctAnswer: '2', isCorrect: false }, 'Answer: 3 (correct: 2)'],
    [{ studentAnswer: '2', correctAnswer: '2', isCorrect: true }, 'Answer: 2'],
    [{ studentAnswer: null, correctAnswer: '2', isCorrect: false }, 'Answer: — (correct: 2)'],
  ])('an answer reads %o', (q, line) => {
    expect(answerLine(q)).toBe(line);
  });
});
