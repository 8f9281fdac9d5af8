import { expect, test } from 'vitest';
import { isItemActive, SECTIONS } from './sectionItems';

const spec = SECTIONS['curriculum-layout'];
const active = (pathname: string) =>
  spec.items.filter((item) => isItemActive(spec.base, item, pathname)).map((item) => item.name);

test('the seven tabs of "Curriculum Management", in order', () => {
  expect(spec.header).toBe('Curriculum Management');
  expect(spec.items.map((i) => i.name)).toEqual([
    'Curriculum Library',
    'Scheme of Work Review',
    'Scheme of Work Conflicts',
    'Import Scheme of Work',
    'Lesson Notes',
    'Teaching Quality',
    'Learning Centre',
  ]);
});

test.each([
  ['/admin/curriculum', ['Curriculum Library']],
  ['/admin/curriculum/scheme-of-work-review', ['Scheme of Work Review']],
  ['/admin/curriculum/scheme-of-work-conflicts', ['Scheme of Work Conflicts']],
  ['/admin/curriculum/scheme-of-work-import', ['Import Scheme of Work']],
  ['/admin/curriculum/lesson-notes', ['Lesson Notes']],
  ['/admin/curriculum/quality', ['Teaching Quality']],
  ['/admin/curriculum/learning-content', ['Learning Centre']],
])('on %s the side navigation marks %j', (pathname, names) => {
  expect(active(pathname)).toEqual(names);
});
