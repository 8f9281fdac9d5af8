import { describe, expect, it } from 'vitest';
import {
  reportSettingsForm,
  reportSettingsSection,
  savedReportPreferences,
} from './reportSettings';

const stored = {
  __typename: 'ReportPreferences',
  grading: { showGradingSystem: true, showRatingKey: false, __typename: 'G' },
  gradeSystem: [['70-100', 'A', 'Excellent']],
  ratingKeys: [['5', 'Excellent']],
  remarksSettings: { showBehaviouralNote: true, defaultAcademicSummary: 'Good' },
  reportCardSettings: {
    showReportCardTitle: false,
    showReportCardDate: true,
    showWatermark: true,
    reportCardTitle: 'Report',
    style: 'CLASSIC',
  },
};

describe('report settings', () => {
  it('a record without analyticsSettings opens with students off and the three parts on', () => {
    expect(reportSettingsForm(undefined)).toEqual({
      analyticsSettings: {
        showToStudents: false,
        showClassComparison: true,
        showTrends: true,
        showStatistics: true,
      },
      disciplinarySettings: { showToStudents: false, showToParents: true },
      style: 'CLASSIC',
    });
  });

  it('sends the whole section: every stored preference, the three groups, the chosen style', () => {
    const form = { ...reportSettingsForm(stored), style: 'COMPACT' as const };
    expect(reportSettingsSection(stored, form)).toEqual({
      grading: { showGradingSystem: true, showRatingKey: false },
      gradeSystem: [['70-100', 'A', 'Excellent']],
      ratingKeys: [['5', 'Excellent']],
      remarksSettings: { showBehavioralNote: true, defaultAcademicSummary: 'Good' },
      reportCardSettings: { ...stored.reportCardSettings, style: 'COMPACT' },
      analyticsSettings: form.analyticsSettings,
      disciplinarySettings: form.disciplinarySettings,
    });
  });

  it('keeps the section sent, with the answer over its three groups only', () => {
    const sent = { grading: { showGradingSystem: true }, reportCardSettings: { style: 'MODERN' } };
    expect(
      savedReportPreferences(sent, {
        __typename: 'R',
        reportCardSettings: { style: 'MODERN', showWatermark: false, __typename: 'C' },
      }),
    ).toEqual({
      grading: { showGradingSystem: true },
      reportCardSettings: { style: 'MODERN', showWatermark: false },
    });
  });
});
