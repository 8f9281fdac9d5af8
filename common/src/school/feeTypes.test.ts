import { describe, expect, it } from 'vitest';
import { feeTypesIn, visibleFeeTypes } from './feeTypes';

describe('fee types of the school record', () => {
  const school = {
    feeTypes: [
      { name: 'Uniform', isVisible: true, order: 2 },
      { name: 'Tuition', isVisible: true, order: 1 },
      { name: 'Bus', isVisible: false, order: 0 },
      { name: '', order: 3 },
      'Lab',
    ],
  };

  it('one input per visible fee type, in order; a hidden type has none', () => {
    expect(visibleFeeTypes(school).map((t) => t.name)).toEqual(['Tuition', 'Uniform']);
  });

  it('keeps hidden types in the whole list and drops entries without a name', () => {
    expect(feeTypesIn(school.feeTypes)).toEqual([
      { name: 'Bus', isVisible: false, order: 0 },
      { name: 'Tuition', isVisible: true, order: 1 },
      { name: 'Uniform', isVisible: true, order: 2 },
    ]);
    expect(feeTypesIn(undefined)).toEqual([]);
  });
});
