import { expect, test } from 'vitest';
import { isItemActive, SECTIONS } from './sectionItems';

const spec = SECTIONS['timetables-layout'];
const active = (pathname: string) =>
  spec.items.filter((item) => isItemActive(spec.base, item, pathname)).map((item) => item.name);

test.each([
  ['/admin/timetables', ['Fixed Periods']],
  ['/admin/timetables/availability', ['Teacher Availability']],
  ['/admin/timetables/facilities', ['Shared Facilities']],
  ['/admin/timetables/validate', ['Validate Timetables']],
])('on %s the side navigation marks %j', (pathname, names) => {
  expect(spec.header).toBe('Timetables');
  expect(active(pathname)).toEqual(names);
});
