// @vitest-environment page
import '@test/support/matchMedia';
import { fireEvent, screen, waitFor } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { DB } from '@/db';
import { settingsServer, settingsWorld, type SettingsWorld } from '@test/support/settingsWorld';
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

async function open(offline = false) {
  const school = {
    id: ctx.seeded.school.id,
    name: 'Hill Top School',
    email: 'admin@school.test',
    reportPreferences: stored,
  };
  // Each test's school is a new one under the same e-mail: the last one's row goes.
  await DB._getDb()!.execute('DELETE FROM schools');
  await DB.put('school', school, { queue: false });
  world = settingsWorld({ handle: ctx.client({ offline }), school });
  world.show(<AdminReportSettings />);
  return world;
}

/** The report preferences of the school's local copy. */
const storedPreferences = async () =>
  ((await DB.get('school', ctx.seeded.school.id)) as Record<string, unknown> | null)
    ?.reportPreferences;

const toasts = () => world!.toasts.map(([kind, text]) => `${kind}: ${text}`);

describe('report settings', { timeout: 60_000 }, () => {
  it('no analyticsSettings: students off, the three parts hidden but sent on', async () => {
    await open();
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
    const w = await open();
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
    // The record on hand and the local copy follow, so a later save of the whole section
    // keeps COMPACT, even from a record read again from this computer.
    expect(w.store.getState().school.school.reportPreferences).toEqual(expected);
    // The engine may already have pulled the server's copy over it, which carries more fields.
    expect(await storedPreferences()).toMatchObject(expected);
    expect(await DB.getPendingChanges('school', 100)).toEqual([]);
  });

  it('offline: an error toast, nothing queued, nothing changed', async () => {
    const w = await open(true);
    fireEvent.click(screen.getByRole('radio', { name: 'Modern' }));
    fireEvent.click(screen.getByRole('button', { name: 'Save changes' }));
    await waitFor(() => expect(world!.toasts.map(([k]) => k)).toEqual(['error']), {
      timeout: 30_000,
    });
    expect(await DB.getPendingChanges('school', 100)).toEqual([]);
    expect(w.store.getState().school.school.reportPreferences).toEqual(stored);
    expect(await storedPreferences()).toEqual(stored);
  });
});
