import { describe, expect, it } from 'vitest';
import {
  afterMark,
  emptyBoardText,
  groupByTeacher,
  lessonPlace,
  lessonTitle,
  type BoardLesson,
} from './boardLessons';

const ada = { id: 't-ada', firstName: 'Ada', lastName: 'Obi' };
const ben = { id: 't-ben', firstName: 'Ben', lastName: 'Eze' };
const row = (
  id: string,
  teacher: typeof ada,
  period: number,
  status = 'SCHEDULED',
): BoardLesson => ({
  id,
  teacher,
  period,
  status,
});

describe('the period board', () => {
  it('groups lessons by teacher name, each by period', () => {
    const groups = groupByTeacher([
      row('1', ben, 3),
      row('2', ada, 4),
      row('3', ben, 1),
      row('4', ada, 2),
    ]);
    expect(groups.map((g) => [g.name, g.lessons.map((l) => l.period)])).toEqual([
      ['Ada Obi', [2, 4]],
      ['Ben Eze', [1, 3]],
    ]);
  });

  it('replaces a marked lesson, or drops it when it leaves the status filter', () => {
    const list = [row('1', ada, 1), row('2', ada, 2)];
    const marked = row('1', ada, 1, 'PRESENT');
    expect(afterMark(list, marked, '').map((l) => l.status)).toEqual(['PRESENT', 'SCHEDULED']);
    expect(afterMark(list, marked, 'SCHEDULED').map((l) => l.id)).toEqual(['2']);
    expect(afterMark(list, marked, 'PRESENT').map((l) => l.status)).toEqual([
      'PRESENT',
      'SCHEDULED',
    ]);
  });

  it.each([
    [{ subject: { id: 's', name: 'Mathematics' }, event: 'Assembly' }, 'Mathematics'],
    [{ event: 'Assembly' }, 'Assembly'],
    [{}, 'Class'],
  ])('titles a lesson %o as %s', (fields, title) => {
    expect(lessonTitle({ id: 'x', ...fields })).toBe(title);
  });

  it('shows the section with the start time when known', () => {
    expect(
      lessonPlace({ id: 'x', classSection: { id: 'c', section: 'A' }, timeStart: '9:00 AM' }),
    ).toBe('A · 9:00 AM');
    expect(lessonPlace({ id: 'x', classSection: { id: 'c', section: 'A' } })).toBe('A');
  });

  it('says why the board is empty', () => {
    expect(emptyBoardText('')).toBe('No scheduled periods for this day.');
    expect(emptyBoardText('ABSENT')).toBe(
      'No scheduled periods for this day matching that status.',
    );
  });
});
