import { describe, expect, it } from 'vitest';
import { withoutTypenames } from '../data/withoutTypenames';
import { normaliseReportPreferences } from './reportPreferences';

describe('report preferences normaliser', () => {
  it('removes __typename at every depth, inside lists too', () => {
    const prefs = {
      __typename: 'ReportPreferences',
      grading: { __typename: 'Grading', showGradingSystem: true },
      reportCardSettings: { style: 'MODERN', nested: { __typename: 'X', deep: 1 } },
      gradeSystem: [{ __typename: 'Band', range: '70-100' }],
    };
    expect(normaliseReportPreferences(prefs)).toEqual({
      grading: { showGradingSystem: true },
      reportCardSettings: { style: 'MODERN', nested: { deep: 1 } },
      gradeSystem: [{ range: '70-100' }],
    });
    expect(prefs.grading.__typename).toBe('Grading');
  });

  it.each([
    [
      'the old keys become the new ones',
      { showBehaviouralNote: false, defaultBehaviouralNote: 'Calm' },
      { showBehavioralNote: false, defaultBehavioralNote: 'Calm' },
    ],
    [
      'where both exist the new value stays and the old key goes',
      { showBehaviouralNote: false, showBehavioralNote: true, defaultBehaviouralNote: 'Old' },
      { showBehavioralNote: true, defaultBehavioralNote: 'Old' },
    ],
    [
      'new keys alone are left as they are',
      { showBehavioralNote: true },
      { showBehavioralNote: true },
    ],
  ])('%s', (_name, remarks, expected) => {
    expect(normaliseReportPreferences({ remarksSettings: remarks }).remarksSettings).toEqual(
      expected,
    );
  });

  it('reads a missing section as an empty one', () => {
    expect(normaliseReportPreferences(undefined)).toEqual({});
    expect(withoutTypenames(null)).toBeNull();
  });
});
