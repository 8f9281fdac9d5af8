import { expect, test } from 'vitest';
import { pageTitle } from './PagePlaceholder';

test.each([
  ['student-directory', 'Student directory'],
  ['facility-new', 'New facility'],
  ['equipment-edit', 'Edit equipment'],
  ['vehicle-form', 'Vehicle'],
  ['facility-list', 'Facility list'],
  ['library', 'Library'],
])('the page key %s is titled "%s"', (key, title) => {
  expect(pageTitle(key)).toBe(title);
});
