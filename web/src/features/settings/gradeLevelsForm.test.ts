import { describe, expect, it } from 'vitest';
import { automaticLabel, gradeLevelLabel, levelsToSend, startChoices } from './gradeLevelsForm';

const row = (automatic: number | null, gradeLevel: number | null, corrected: boolean) => ({
  index: 0,
  className: 'Class',
  gradeLevel,
  automatic,
  corrected,
});

describe('grade levels form', () => {
  it.each([
    [0, 'Early years'],
    [-1, 'Early years'],
    [1, 'Grade 1'],
    [12, 'Grade 12'],
  ])('labels level %s "%s"', (level, label) => expect(gradeLevelLabel(level)).toBe(label));

  it('starts a corrected class at its level and the others at automatic, sent as null', () => {
    const rows = [row(4, 4, false), row(7, 8, true), row(null, null, false)];
    expect(rows.map(automaticLabel)).toEqual([
      'Automatic (Grade 4)',
      'Automatic (Grade 7)',
      'Automatic (not known)',
    ]);
    const choices = startChoices(rows);
    expect(choices).toEqual(['', '8', '']);
    expect(levelsToSend(choices)).toEqual([null, 8, null]);
    expect(levelsToSend(['0', ''])).toEqual([0, null]);
  });
});
