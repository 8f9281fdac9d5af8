import { describe, expect, test } from 'vitest';
import {
  EMPTY_FORM,
  adminNote,
  cardActions,
  contentInputOf,
  formGradeRange,
  gradeRangeProblem,
  gradeRangeText,
  itemChoices,
  moveItem,
  saveBlock,
  stateBadge,
  subjectOptions,
  type ContentForm,
  type LearningContent,
  type ModuleItem,
} from './contentModel';

const item = (id: string, isPublished = true): ModuleItem => ({
  id,
  type: 'FACT',
  title: `Item ${id}`,
  isPublished,
});
const form = (over: Partial<ContentForm> = {}): ContentForm => ({
  ...EMPTY_FORM,
  title: 'Stars',
  ...over,
});

describe('grade range text', () => {
  test.each([
    [null, null, 'All grades'],
    [2, 2, 'Grade 2'],
    [0, 0, 'Early years'],
    [3, 9, 'Grade 3 to grade 9'],
    [null, 7, 'Early years to grade 7'],
    [4, null, 'Grade 4 to grade 12'],
    [0, 6, 'Early years to grade 6'],
  ])('%s and %s → %s', (from, to, text) => {
    expect(gradeRangeText(from, to)).toBe(text);
  });

  test('an inverted range is named and blocks saving; "Any" at either end never is', () => {
    const inverted = form({ gradeFrom: '8', gradeTo: '5' });
    expect(gradeRangeProblem(inverted)).toBe("'From grade' must not be above 'To grade'.");
    expect(saveBlock(inverted).blocked).toBe(true);
    expect(gradeRangeProblem(form({ gradeFrom: '8' }))).toBeNull();
    expect(formGradeRange(form({ gradeTo: '4' }))).toBe('Early years to grade 4');
    expect(saveBlock(form({ gradeFrom: '3', gradeTo: '3' })).blocked).toBe(false);
  });
});

describe('state badge and actions', () => {
  type Shown = Pick<LearningContent, 'isPublished' | 'reviewStatus' | 'reviewNote'>;
  const content = (over: Partial<Shown>): Shown => ({
    isPublished: false,
    reviewStatus: null,
    reviewNote: null,
    ...over,
  });
  test.each([
    ['teacher', { isPublished: true }, 'Published', ['Take down']],
    ['teacher', { reviewStatus: 'PENDING' }, 'Awaiting approval', []],
    ['teacher', { reviewStatus: 'REJECTED' }, 'Changes asked', ['Submit for approval']],
    ['teacher', {}, 'Draft', ['Submit for approval']],
    ['admin', { reviewStatus: 'PENDING' }, 'Awaiting approval', ['Publish', 'Send back']],
    ['admin', { isPublished: true }, 'Published', ['Unpublish']],
    ['admin', {}, 'Draft', ['Publish']],
    ['admin', { reviewStatus: 'REJECTED' }, 'Changes asked', ['Publish']],
  ] as const)('%s, %j → %s with %j', (role, over, badge, actions) => {
    const c = content(over as Partial<Shown>);
    expect(stateBadge(c)).toBe(badge);
    expect(cardActions(c, role === 'teacher')).toEqual(actions);
  });

  test('the note shows only on unpublished content sent back with one', () => {
    expect(adminNote(content({ reviewStatus: 'REJECTED', reviewNote: 'Add a picture' }))).toBe(
      "Admin's note: Add a picture",
    );
    expect(adminNote(content({ reviewStatus: 'REJECTED', reviewNote: '' }))).toBeNull();
    expect(
      adminNote(content({ isPublished: true, reviewStatus: 'REJECTED', reviewNote: 'Old' })),
    ).toBeNull();
  });
});

describe('the form as the server input', () => {
  test('trims, splits tags, leaves out empties and sends "Any" as null', () => {
    expect(
      contentInputOf(
        form({
          title: '  Octopuses  ',
          tags: ' marine biology, ,ocean ',
          duration: '  ',
          pages: '',
          author: ' Ada ',
        }),
      ),
    ).toEqual({
      type: 'FACT',
      title: 'Octopuses',
      author: 'Ada',
      gradeFrom: null,
      gradeTo: null,
      tags: ['marine biology', 'ocean'],
    });
    expect(
      contentInputOf(form({ type: 'BOOK', pages: '0', gradeFrom: '0', readingLevel: 'Advanced' })),
    ).toMatchObject({ pages: 0, gradeFrom: 0, gradeTo: null, readingLevel: 'Advanced' });
  });

  test('a module sends its item ids in order and cannot be saved empty', () => {
    const mod = form({ type: 'MODULE', moduleItems: [item('b'), item('a')] });
    expect(contentInputOf(mod).items).toEqual(['b', 'a']);
    expect(contentInputOf(form()).items).toBeUndefined();
    expect(saveBlock(form({ type: 'MODULE' }))).toEqual({
      blocked: true,
      title: 'Add at least one item to the module',
    });
    expect(saveBlock(form({ title: ' ' })).blocked).toBe(true);
  });

  test('a stored subject not offered any more stays choosable, named as old', () => {
    const subjects = [{ key: 'science', label: 'Science' }];
    expect(subjectOptions(subjects, 'marine')).toEqual([
      ['marine', 'marine (old category, pick a subject)'],
      ['science', 'Science'],
    ]);
    expect(subjectOptions(subjects, 'science')).toEqual([['science', 'Science']]);
    expect(subjectOptions(subjects, '')).toEqual([['science', 'Science']]);
  });

  test('item choices leave out the module and its items and show at most 8', () => {
    const options = ['self', 'a', ...'bcdefghij'].map((id) => item(id));
    const chosen = itemChoices(options, form({ moduleItems: [item('a')] }), 'self');
    expect(chosen.map((i) => i.id)).toEqual([...'bcdefghi']);
  });

  test('items move within the list and never past its ends', () => {
    const items = [item('a'), item('b'), item('c')];
    expect(moveItem(items, 1, -1).map((i) => i.id)).toEqual(['b', 'a', 'c']);
    expect(moveItem(items, 2, 1)).toBe(items);
    expect(moveItem(items, 0, -1)).toBe(items);
  });
});
