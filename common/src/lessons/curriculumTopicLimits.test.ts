import { describe, expect, it } from 'vitest';
import { importProblem, topicTextProblem } from './curriculumTopicLimits';

describe('curriculum topic limits', () => {
  it.each([
    ['x'.repeat(200), '', null],
    ['x'.repeat(201), '', 'A topic title is at most 200 characters; this one has 201.'],
    ['Area', 'y'.repeat(1000), null],
    [
      'Area',
      'y'.repeat(1001),
      'A topic objective is at most 1,000 characters; this one has 1,001.',
    ],
    ['  ', '', 'A topic needs a title.'],
  ])('a title of %#', (title, objective, problem) => {
    expect(topicTextProblem(title, objective)).toBe(problem);
  });

  it('takes 5,000 rows and refuses one more, naming the first row at fault otherwise', () => {
    const rows = (n: number) => Array.from({ length: n }, (_, i) => ({ title: `Topic ${i}` }));
    expect(importProblem(rows(5000))).toBeNull();
    expect(importProblem(rows(5001))).toBe(
      'An import takes at most 5,000 topics; this one has 5,001. Split the file and import each part.',
    );
    expect(
      importProblem([{ title: 'Area' }, { title: 'Volume', objective: 'y'.repeat(1001) }]),
    ).toBe('Row 2: A topic objective is at most 1,000 characters; this one has 1,001.');
  });
});
