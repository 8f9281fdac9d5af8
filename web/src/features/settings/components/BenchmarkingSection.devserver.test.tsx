// @vitest-environment page
import { fireEvent, screen, waitFor } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { settingsServer, settingsWorld } from '@test/support/settingsWorld';
import { DB } from '@/db';
import { formatDate } from '@tvh/common/dates/formatDate';
import { BenchmarkingSection } from './BenchmarkingSection';

const ctx = settingsServer();
const LONG = { timeout: 20_000 };
const OPT_IN = /^Opt in to cross-school benchmarking/;

async function open() {
  const id = ctx.seeded.school.id;
  const school = {
    id,
    name: 'Hill Top School',
    email: 'admin@school.test',
    reportPreferences: { reportCardSettings: { style: 'COMPACT' } },
  };
  await DB._getDb()!.execute('DELETE FROM schools');
  await DB.put('school', school, { queue: false });
  const world = settingsWorld({ handle: ctx.client(), school });
  world.show(<BenchmarkingSection />);
  return world;
}

const tick = () => screen.getByRole('switch', { name: OPT_IN }) as HTMLInputElement;

describe('cross-school benchmarking card', { timeout: 60_000 }, () => {
  it('opts in and out at once, keeping the other report preferences', async () => {
    const world = await open();
    expect(tick().checked).toBe(false);
    expect(screen.queryByText(/^Opted in since /)).toBeNull();
    fireEvent.click(tick());
    await waitFor(
      () =>
        expect(world.toasts).toContainEqual(['success', 'Opted in to cross-school benchmarking.']),
      LONG,
    );
    const prefs = world.store.getState().school.school.reportPreferences as Record<
      string,
      { optedInAt?: string }
    >;
    expect(prefs.reportCardSettings).toEqual({ style: 'COMPACT' });
    const since = prefs.crossSchoolBenchmarking.optedInAt!;
    expect(screen.getByText(`Opted in since ${formatDate(since)}`)).toBeTruthy();
    expect(tick().checked).toBe(true);
    await waitFor(async () =>
      expect(await DB.get('school', ctx.seeded.school.id)).toMatchObject({
        reportPreferences: { crossSchoolBenchmarking: { optedIn: true, optedInAt: since } },
      }),
    );

    await waitFor(() => expect(tick().disabled).toBe(false));
    fireEvent.click(tick());
    await waitFor(
      () =>
        expect(world.toasts).toContainEqual(['success', 'Opted out of cross-school benchmarking.']),
      LONG,
    );
    expect(tick().checked).toBe(false);
    expect(screen.queryByText(/^Opted in since /)).toBeNull();
  });

  it('tells a refused change and leaves the tick as it was', async () => {
    const world = await open();
    await ctx.server.control('POST', '/fail', {
      operation: 'UpdateCrossSchoolBenchmarkingOptIn',
      code: 'FORBIDDEN',
      message: 'Benchmarking is not offered in this country yet.',
    });
    fireEvent.click(tick());
    await waitFor(
      () =>
        expect(world.toasts).toContainEqual([
          'error',
          'Benchmarking is not offered in this country yet.',
        ]),
      LONG,
    );
    expect(tick().checked).toBe(false);
  });
});
