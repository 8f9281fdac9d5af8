// @vitest-environment jsdom
import '../../../../test/support/matchMedia';
import { fireEvent, screen, waitFor } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { DB } from '../../../db';
import {
  settingsServer,
  settingsWorld,
  type SettingsWorld,
} from '../../../../test/support/settingsWorld';
import { AdminReportSettings } from './AdminReportSettings';

let world: SettingsWorld | null = null;
const ctx = settingsServer();

const stored = {
  grading: { showGradingSystem: true, showRatingKey: false },
  gradeSystem: [['70-100', 'A', 'Excellent']],
  ratingKeys: [['5', 'Excellent']],
  remarksSettings: { showBehaviouralNote: true, defaultAcademicSummary: 'Keep it up' },
  reportCardSettings: {
    showReportCardTitle: false,
    showReportCardDate: true,
    showWatermark: true,
    reportCardTitle: 'Termly Report',
    style: 'CLASSIC',
  },
  disciplinarySettings: { showToStudents: true, showToParents: false },
};

function open(offline = false) {
  world = settingsWorld({
    handle: ctx.client({ offline }),
    school: { id: ctx.seeded.school.id, name: 'Hill Top School', reportPreferences: stored },
  });
  world.show(<AdminReportSettings />);
  return world;
}

const toasts = () => world!.toasts.map(([kind, text]) => `${kind}: ${text}`);

describe('report settings', { timeout: 60_000 }, () => {
  it('no analyticsSettings: students off, the three parts hidden but sent on', async () => {
    open();
    const students = screen.getByRole('switch', { name: 'Show analytics section to students' });
    expect((students as HTMLInputElement).checked).toBe(false);
    expect(screen.queryByRole('switch', { name: 'Performance trends' })).toBeNull();
    fireEvent.click(students);
    expect(
      (screen.getByRole('switch', { name: 'Performance trends' }) as HTMLInputElement).checked,
    ).toBe(true);
    fireEvent.click(students);
    fireEvent.click(screen.getByRole('button', { name: 'Save changes' }));
    await waitFor(() => expect(toasts()).toContain('success: Report settings saved'), {
      timeout: 30_000,
    });
    const [sent] = await ctx.server.requests('ReportPreferencesSetup');
    expect(sent.variables).toMatchObject({
      input: {
        reportPreferences: {
          analyticsSettings: {
            showToStudents: false,
            showClassComparison: true,
            showTrends: true,
            showStatistics: true,
          },
        },
      },
    });
  });

  it('COMPACT sends the whole section and keeps every other preference as stored', async () => {
    const w = open();
    fireEvent.click(screen.getByRole('radio', { name: 'Compact' }));
    expect(screen.getByRole('radio', { name: 'Compact' }).getAttribute('aria-checked')).toBe(
      'true',
    );
    fireEvent.click(screen.getByRole('button', { name: 'Save changes' }));
    await waitFor(() => expect(toasts()).toContain('success: Report settings saved'), {
      timeout: 30_000,
    });
    const [sent] = await ctx.server.requests('ReportPreferencesSetup');
    const expected = {
      ...stored,
      remarksSettings: { showBehavioralNote: true, defaultAcademicSummary: 'Keep it up' },
      reportCardSettings: { ...stored.reportCardSettings, style: 'COMPACT' },
      analyticsSettings: {
        showToStudents: false,
        showClassComparison: true,
        showTrends: true,
        showStatistics: true,
      },
    };
    expect(sent.variables).toEqual({
      input: { id: ctx.seeded.school.id, reportPreferences: expected },
    });
    // The record on hand follows, so a later save of the whole section keeps COMPACT.
    expect(w.store.getState().school.school.reportPreferences).toEqual(expected);
  });

  it('offline: an error toast, nothing queued, nothing changed', async () => {
    const w = open(true);
    fireEvent.click(screen.getByRole('radio', { name: 'Modern' }));
    fireEvent.click(screen.getByRole('button', { name: 'Save changes' }));
    await waitFor(() => expect(world!.toasts.map(([k]) => k)).toEqual(['error']), {
      timeout: 30_000,
    });
    expect(await DB.getPendingChanges('school', 100)).toEqual([]);
    expect(w.store.getState().school.school.reportPreferences).toEqual(stored);
  });
});
