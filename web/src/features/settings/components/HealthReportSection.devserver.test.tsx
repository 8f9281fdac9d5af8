// @vitest-environment page
import { fireEvent, screen, waitFor } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { settingsServer, settingsWorld } from '@test/support/settingsWorld';
import { DB } from '@/db';
import { formatDate } from '@tvh/common/dates/formatDate';
import { INVALID_SCHEDULE } from '../healthReportForm';
import { HealthReportSection } from './HealthReportSection';

const ctx = settingsServer();
const LONG = { timeout: 20_000 };
const SAVE = 'Save settings';

async function open(reportPreferences: Record<string, unknown> = {}) {
  const school = {
    id: ctx.seeded.school.id,
    name: 'Hill Top School',
    email: 'admin@school.test',
    reportPreferences,
  };
  await DB._getDb()!.execute('DELETE FROM schools');
  await DB.put('school', school, { queue: false });
  const world = settingsWorld({ handle: ctx.client(), school });
  world.show(<HealthReportSection school={school} />);
  return world;
}

const field = (label: string) =>
  screen.getByLabelText(label, { exact: false, selector: 'input' }) as HTMLInputElement;
const button = () => screen.getByRole('button', { name: SAVE }) as HTMLButtonElement;
const type = (label: string, value: string) =>
  fireEvent.change(field(label), { target: { value } });

describe('health report card', { timeout: 60_000 }, () => {
  it.each([
    ['0', '08:00'],
    ['29', '08:00'],
    ['1', '24:00'],
    ['1', '7:30'],
  ])('refuses day %s at %s', async (day, time) => {
    await open();
    type('Day of month', day);
    type('Time (24-hour)', time);
    expect(screen.getByText(INVALID_SCHEDULE)).toBeTruthy();
    expect(button().disabled).toBe(true);
  });

  it('saves the schedule and merges it into the school record on hand', async () => {
    const world = await open({
      healthReportSettings: { dayOfMonth: 5 },
      weeklyReportDay: 'FRIDAY',
    });
    expect(field('Day of month').value).toBe('5');
    expect(field('Time (24-hour)').value).toBe('08:00');
    type('Day of month', '28');
    type('Time (24-hour)', '23:59');
    fireEvent.click(
      field("Include individual staff names in the emailed report's punctuality section"),
    );
    expect(screen.queryByText(INVALID_SCHEDULE)).toBeNull();
    fireEvent.click(button());
    await waitFor(
      () =>
        expect(world.toasts).toContainEqual(['success', 'School health report settings updated.']),
      LONG,
    );
    const settings = { enabled: true, dayOfMonth: 28, time: '23:59', includeStaffNames: true };
    const [sent] = await ctx.server.requests('UpdateHealthReportSettings');
    expect(sent.variables).toEqual(settings);
    expect(world.store.getState().school.school.reportPreferences).toEqual({
      healthReportSettings: settings,
      weeklyReportDay: 'FRIDAY',
    });
    // Kept on this computer too, so the next read of the local school does not undo it. The
    // engine's own pull may land after the save and bring the server's copy of the other
    // preferences (this test's local school differs from the server's there): only the schedule
    // is this save's.
    await waitFor(
      async () =>
        expect(await DB.get('school', ctx.seeded.school.id)).toMatchObject({
          reportPreferences: { healthReportSettings: settings },
        }),
      LONG,
    );
  });

  it("tells when the current month's figures were last worked out", async () => {
    const now = new Date();
    const generatedAt = new Date(now.getFullYear(), now.getMonth(), 1, 9, 30).toISOString();
    await ctx.server.seed({
      school: undefined,
      schoolId: ctx.seeded.school.id,
      records: {
        school_health_reports: [
          { year: now.getFullYear(), month: now.getMonth() + 1, reportVersion: 2, generatedAt },
        ],
      },
    });
    await open();
    await waitFor(
      () =>
        expect(
          screen.getByText(`Current month last computed ${formatDate(generatedAt, true)}`),
        ).toBeTruthy(),
      LONG,
    );
  });
});
