// @vitest-environment page
import { fireEvent, screen, waitFor } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { settingsServer, settingsWorld } from '@test/support/settingsWorld';
import { formatDate } from '@tvh/common/dates/formatDate';
import { SchoolAlertsSection } from './SchoolAlertsSection';

const ctx = settingsServer();
const LONG = { timeout: 20_000 };
const MAIN = 'Check my school every day';

async function open(options: { set?: Record<string, unknown>; online?: boolean } = {}) {
  const id = ctx.seeded.school.id;
  if (options.set)
    await ctx.server.control('POST', '/edit', { store: 'schools', id, set: options.set });
  const online = options.online ?? true;
  const school = { id, name: 'Hill Top School', email: 'admin@school.test' };
  const world = settingsWorld({ handle: ctx.client({ offline: !online }), school, online });
  world.show(<SchoolAlertsSection />);
  if (online) await screen.findByRole('switch', { name: new RegExp(`^${MAIN}`) }, LONG);
  return world;
}

const toggle = (label: string) =>
  screen.getByRole('switch', { name: new RegExp(`^${label}`) }) as HTMLInputElement;

async function flip(world: { toasts: unknown[] }, label: string) {
  const before = world.toasts.length;
  await waitFor(() => expect(toggle(label).disabled).toBe(false), LONG);
  fireEvent.click(toggle(label));
  await waitFor(() => expect(world.toasts.length).toBe(before + 1), LONG);
  expect(world.toasts.at(-1)).toEqual(['success', 'Saved.']);
}

describe('early-warning alerts card', { timeout: 60_000 }, () => {
  it('needs a connection', async () => {
    await open({ online: false });
    expect(screen.getByText('Needs a connection.')).toBeTruthy();
    expect(screen.queryByRole('switch')).toBeNull();
  });

  it('sends every rule now off when one is turned off or on again', async () => {
    const world = await open({
      set: { schoolAlertSettings: { disabledRules: ['SCORES_NOT_ENTERED'] } },
    });
    expect(screen.getByText('Not checked yet.')).toBeTruthy();
    expect(toggle('Scores not entered').checked).toBe(false);
    await flip(world, 'Fee collection behind');
    await flip(world, 'Fee collection behind');
    const sent = (await ctx.server.requests('UpdateSchoolAlertSettings')).map((r) => r.variables);
    expect(sent).toEqual([
      { disabledRules: ['SCORES_NOT_ENTERED', 'FEE_COLLECTION_BEHIND'] },
      { disabledRules: ['SCORES_NOT_ENTERED'] },
    ]);
    expect(toggle('Fee collection behind').checked).toBe(true);
  });

  it('turns the whole check off and holds the rules still while it is off', async () => {
    const checked = '2026-03-02T06:00:00.000Z';
    const world = await open({ set: { schoolAlertsCheckedAt: checked } });
    expect(screen.getByText(`Last checked ${formatDate(checked, true)}.`)).toBeTruthy();
    await flip(world, MAIN);
    const [sent] = await ctx.server.requests('UpdateSchoolAlertSettings');
    expect(sent.variables).toEqual({ enabled: false });
    await waitFor(() => expect(toggle('Class attendance falling').disabled).toBe(true));
    const { records } = await ctx.server.control<{ records: Record<string, unknown>[] }>(
      'GET',
      '/records?store=schools',
    );
    expect(records.find((r) => r.id === ctx.seeded.school.id)).toMatchObject({
      schoolAlertSettings: { enabled: false },
    });
  });
});
