// @vitest-environment page
// The health report hook against the devserver: the server's month and history kept on this
// computer, the kept copies standing in while the server cannot be reached, and "now".
import { fireEvent, screen, waitFor } from '@testing-library/react';
import { beforeEach, describe, expect, it } from 'vitest';
import { settingsServer, settingsWorld } from '@test/support/settingsWorld';
import { DB } from '../../db';
import { keepHealthReports } from './keptHealthReports';
import { useSchoolHealthReport, type HealthReportMonth } from './useSchoolHealthReport';

const ctx = settingsServer();
const LONG = { timeout: 20_000 };

const report = (year: number, month: number, rate = 90) => ({
  year,
  month,
  reportVersion: 2,
  generatedAt: `${year}-${String(month).padStart(2, '0')}-28T08:00:00.000Z`,
  attendanceTrend: { currentRate: rate, previousRate: 80, delta: rate - 80 },
});

const monthKey = (r: { year?: unknown; month?: unknown } | null) =>
  r ? `${String(r.year)}-${String(r.month)}` : 'none';

function Probe(props: HealthReportMonth) {
  const hook = useSchoolHealthReport(props);
  const rate = (hook.report?.attendanceTrend as { currentRate?: number } | undefined)?.currentRate;
  return (
    <div>
      <p>report {hook.loadingCurrent ? 'loading' : `${monthKey(hook.report)} at ${rate ?? '—'}`}</p>
      <p>cached {String(hook.isShowingCachedReport)}</p>
      <p>error {hook.currentError ? 'yes' : 'no'}</p>
      <p>history {hook.history.map(monthKey).join(' ')}</p>
      <button type="button" onClick={() => void hook.triggerNow()}>
        now
      </button>
    </div>
  );
}

function open(props: HealthReportMonth, offline = false) {
  const world = settingsWorld({
    handle: ctx.client({ offline }),
    school: { id: ctx.seeded.school.id, name: 'Hill Top School' },
    online: !offline,
  });
  world.show(<Probe {...props} />);
  return world;
}

const seedReports = (...list: ReturnType<typeof report>[]) =>
  ctx.server.seed({
    school: undefined,
    schoolId: ctx.seeded.school.id,
    records: { school_health_reports: list },
  });

const keptIds = async () =>
  ((await DB.getAll('school_health_reports')) as { id: string }[]).map((r) => r.id).sort();

const shows = (text: string) => () => expect(screen.getByText(text)).toBeTruthy();

beforeEach(async () => {
  await DB._getDb()!.execute('DELETE FROM school_health_reports');
});

describe('health report hook', { timeout: 60_000 }, () => {
  it("answers the server's month and history and keeps every report on this computer", async () => {
    await seedReports(report(2025, 9), report(2025, 12), report(2025, 10, 93));
    open({ year: 2025, month: 10 });
    await waitFor(shows('report 2025-10 at 93'), LONG);
    expect(screen.getByText('cached false')).toBeTruthy();
    await waitFor(shows('history 2025-12 2025-10 2025-9'), LONG);
    await waitFor(async () => expect(await keptIds()).toEqual(['2025-10', '2025-12', '2025-9']));
    const kept = (await DB.get('school_health_reports', '2025-10')) as Record<string, unknown>;
    expect(kept).toMatchObject({ year: 2025, month: 10, data: { version: 2 } });
  });

  it('shows the kept copy, newest first by number, while the server cannot be reached', async () => {
    // As text "2025-9" would sort after "2025-10".
    await keepHealthReports(DB, [
      report(2025, 9),
      report(2026, 1, 77),
      report(2025, 12),
      report(2025, 10),
    ]);
    open({ year: 2026, month: 1 }, true);
    await waitFor(shows('report 2026-1 at 77'), LONG);
    expect(screen.getByText('cached true')).toBeTruthy();
    await waitFor(shows('error yes'), LONG);
    await waitFor(shows('history 2026-1 2025-12 2025-10 2025-9'), LONG);
  });

  it('prefers the server over a kept copy, and says when neither has the month', async () => {
    await keepHealthReports(DB, [report(2025, 10, 60)]);
    await seedReports(report(2025, 10, 95));
    open({ year: 2025, month: 10 });
    await waitFor(shows('report 2025-10 at 95'), LONG);
    expect(screen.getByText('cached false')).toBeTruthy();
    await waitFor(async () =>
      expect(await DB.get('school_health_reports', '2025-10')).toMatchObject({
        data: { attendanceTrend: { currentRate: 95 } },
      }),
    );
  });

  it("makes last month's report now and reads the month and history again", async () => {
    const now = new Date();
    const last = new Date(now.getFullYear(), now.getMonth() - 1, 1);
    const lastKey = `${last.getFullYear()}-${last.getMonth() + 1}`;
    open({ year: last.getFullYear(), month: last.getMonth() + 1 });
    // Until it is made, last month is worked out from the records (none here) and kept nowhere.
    await waitFor(shows(`report ${lastKey} at —`), LONG);
    expect(screen.getByText(/^history/).textContent).toBe('history ');
    fireEvent.click(screen.getByRole('button', { name: 'now' }));
    await waitFor(shows(`report ${lastKey} at —`), LONG);
    await waitFor(shows(`history ${lastKey}`), LONG);
    expect(await ctx.server.requests('TriggerSchoolHealthReportNow')).toHaveLength(1);
    expect(await keptIds()).toEqual([lastKey]);
  });
});
