import { expect, test } from 'vitest';
import { isItemActive, itemTarget, SECTIONS } from './sectionItems';

const spec = SECTIONS['engagement-layout'];
const active = (pathname: string) =>
  spec.items.filter((item) => isItemActive(spec.base, item, pathname)).map((item) => item.name);

test.each([
  ['/admin/engagement', ['Overview']],
  ['/admin/engagement/overview', ['Overview']],
  ['/admin/engagement/challenges', ['Challenges']],
  ['/admin/engagement/houses', ['Houses']],
  ['/admin/engagement/events', ['Double-XP Events']],
  ['/admin/engagement/badges', ['Badges']],
  ['/admin/engagement/prizes', ['Prizes']],
  ['/admin/engagement/facts', ['Fact or Fiction']],
])('on %s the side navigation marks %j', (pathname, names) => {
  expect(spec.header).toBe('STUDENT ENGAGEMENT');
  expect(active(pathname)).toEqual(names);
});

test('each tab opens its own page under the section', () => {
  expect(spec.items.map((item) => itemTarget(spec.base, item))).toEqual(
    ['overview', 'challenges', 'houses', 'events', 'badges', 'prizes', 'facts'].map(
      (tab) => `/admin/engagement/${tab}`,
    ),
  );
});
