import { describe, expect, it } from 'vitest';
import { INITIAL_FILTER, sortRows, storeFilterOf, withinRanges } from './directoryFilter';

const rows = [
  { id: 'a', studentRatings: null, teachingLoad: undefined, attendanceRate: null },
  { id: 'b', studentRatings: 4, teachingLoad: 30, attendanceRate: 100 },
  { id: 'c', studentRatings: 0, teachingLoad: 0, attendanceRate: 55 },
];

describe('directory filter', () => {
  it('lists records without ratings, load or attendance under the initial filter', () => {
    expect(withinRanges(rows, INITIAL_FILTER).map((r) => r.id)).toEqual(['a', 'b', 'c']);
  });

  it('attendance 0–99 hides the one at 100', () => {
    const narrowed = { ...INITIAL_FILTER, attendanceRate: { min: 0, max: 99 } };
    expect(withinRanges(rows, narrowed).map((r) => r.id)).toEqual(['a', 'c']);
  });

  it('filters the store only on the choices that are not "all"', () => {
    expect(
      storeFilterOf({ ...INITIAL_FILTER, sex: 'FEMALE' }, ['employmentType', 'status', 'sex']),
    ).toEqual({
      sex: 'FEMALE',
    });
    expect(
      storeFilterOf({ ...INITIAL_FILTER, employmentType: 'CONTRACT' }, ['status', 'sex']),
    ).toEqual({});
  });

  it('sorts by a text column with missing values as empty text, and flips', () => {
    const staff = [{ d: 'SCIENCES' }, { d: null }, { d: 'ARTS' }];
    expect(sortRows(staff, (r) => r.d, false, true).map((r) => r.d)).toEqual([
      null,
      'ARTS',
      'SCIENCES',
    ]);
    expect(sortRows(staff, (r) => r.d, false, false).map((r) => r.d)).toEqual([
      'SCIENCES',
      'ARTS',
      null,
    ]);
  });
});
