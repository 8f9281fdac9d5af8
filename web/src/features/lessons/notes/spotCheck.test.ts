import { describe, expect, test } from 'vitest';
import {
  afterFlagCleared,
  afterReview,
  approvedToast,
  approveSelectedQuestion,
  modeOf,
  reviewLabel,
  type NoteFilter,
} from './spotCheck';

describe('the lesson-note spot check', () => {
  test.each<[NoteFilter, string]>([
    [{ reviewStatus: 'PENDING' }, 'To Approve'],
    [{ hasOpenFlag: true }, 'Open Flags'],
    [{}, 'Browse'],
    [{ reviewStatus: 'PENDING', subject: 's1' }, 'Browse'],
    [{ reviewStatus: 'APPROVED' }, 'Browse'],
    [{ hasOpenFlag: false }, 'Browse'],
    [{ reviewStatus: 'PENDING', teacher: '' }, 'To Approve'],
  ])('the filter %o is %s', (filter, mode) => {
    expect(modeOf(filter)).toBe(mode);
  });

  test('approving removes notes in "To Approve" and replaces them elsewhere', () => {
    const list = [
      { id: 'a', reviewStatus: 'PENDING' },
      { id: 'b', reviewStatus: 'PENDING' },
    ];
    const answer = [{ id: 'a', reviewStatus: 'APPROVED' }];
    expect(afterReview(list, answer, { reviewStatus: 'PENDING' }).map((n) => n.id)).toEqual(['b']);
    expect(afterReview(list, answer, {}).map(reviewLabel)).toEqual([
      'Approved',
      'Waiting for approval',
    ]);
  });

  test('clearing the only flag takes the note off the open flags, not off other lists', () => {
    const list = [
      { id: 'a', hasOpenFlag: true },
      { id: 'b', hasOpenFlag: true },
    ];
    const cleared = { id: 'a', hasOpenFlag: false };
    expect(afterFlagCleared(list, cleared, { hasOpenFlag: true }).map((n) => n.id)).toEqual(['b']);
    expect(afterFlagCleared(list, cleared, {})).toEqual([cleared, list[1]]);
  });

  test('labels and counted texts', () => {
    expect(reviewLabel({})).toBe('Waiting for approval');
    expect(reviewLabel({ reviewStatus: 'RETURNED' })).toBe('Sent back');
    expect(approvedToast(1)).toBe('Approved. Students can see it now.');
    expect(approvedToast(3)).toBe('3 lesson notes approved.');
    expect(approveSelectedQuestion(1)).toBe(
      'Approve 1 lesson note? Students and parents will see it.',
    );
    expect(approveSelectedQuestion(2)).toBe(
      'Approve 2 lesson notes? Students and parents will see them.',
    );
  });
});
