// @vitest-environment page
import { fireEvent, screen, waitFor } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { settingsServer, settingsWorld } from '@test/support/settingsWorld';
import { StudentPointsSection } from './StudentPointsSection';

const ctx = settingsServer();
const LONG = { timeout: 20_000 };
const SAVE = 'Save points settings';

async function open(options: { set?: Record<string, unknown>; online?: boolean } = {}) {
  const id = ctx.seeded.school.id;
  if (options.set)
    await ctx.server.control('POST', '/edit', { store: 'schools', id, set: options.set });
  const online = options.online ?? true;
  const world = settingsWorld({
    handle: ctx.client({ offline: !online }),
    school: { id, name: 'Hill Top School', email: 'admin@school.test' },
    online,
  });
  world.show(<StudentPointsSection />);
  return world;
}

const field = (label: string) => screen.getByLabelText(label) as HTMLInputElement;
const type = (label: string, value: string) =>
  fireEvent.change(field(label), { target: { value } });

async function save(world: { toasts: unknown[] }) {
  const before = world.toasts.length;
  fireEvent.click(screen.getByRole('button', { name: SAVE }));
  await waitFor(() => expect(world.toasts.length).toBe(before + 1), LONG);
  return world.toasts.at(-1);
}

const sentInputs = async () =>
  (await ctx.server.requests('UpdateGamificationSettings')).map(
    (r) => (r.variables as { input: Record<string, unknown> }).input,
  );

describe('student points card', { timeout: 60_000 }, () => {
  it('shows a changed rule with its default, and "—" where a rule has no daily cap', async () => {
    await open({
      set: {
        gamificationSettings: {
          enabled: true,
          rules: [{ rule: 'BOOK_COMPLETED', points: 30, dailyCap: 5 }],
          updatedAt: '2026-03-02T09:00:00.000Z',
        },
      },
    });
    expect(
      await screen.findByText('Finishing a Learning Centre book (default 20)', {}, LONG),
    ).toBeTruthy();
    expect(screen.getByText('Late to school')).toBeTruthy();
    const lateRow = screen.getByText('Late to school').closest('tr')!;
    expect(lateRow.textContent).toContain('—');
    expect(field('Late to school points').min).toBe('-20');
    expect(field('Late to school points').max).toBe('0');
    expect(field('Finishing a Learning Centre book points').max).toBe('100');
    expect(screen.getByRole('switch', { name: /^Student points/ })).toHaveProperty('checked', true);
    expect(screen.getByText(/^Last updated /)).toBeTruthy();
  });

  it('sends the nine switches and only changed rules, held to their bounds', async () => {
    const world = await open();
    await screen.findByLabelText('Late to school points', {}, LONG);
    type('Late to school points', '-30');
    type('Finishing a Learning Centre book points', '150');
    type('Opening a fact, picture or video max per day', '60');
    type('Present at school points', '');
    fireEvent.click(screen.getByRole('switch', { name: /^Leaderboards/ }));
    expect(await save(world)).toEqual(['success', 'Points settings saved.']);
    const [input] = await sentInputs();
    expect(input).toEqual({
      enabled: false,
      attendancePointsEnabled: false,
      leaderboardEnabled: true,
      allowDisplayNames: false,
      disciplinaryHousePointsEnabled: false,
      shopEnabled: false,
      stakesEnabled: false,
      shareFlashcards: true,
      shareRevisionQuestions: true,
      rules: [
        { rule: 'BOOK_COMPLETED', points: 100, dailyCap: 5 },
        { rule: 'CONTENT_VIEWED', points: 2, dailyCap: 50 },
        { rule: 'ATTENDANCE_LATE', points: -20, dailyCap: null },
      ],
    });
    // The form shows what the server kept.
    await waitFor(() => expect(field('Late to school points').value).toBe('-20'));
    expect(screen.getByText('Late to school (default -2)')).toBeTruthy();
    expect(field('Present at school points').value).toBe('5');
  });

  it('puts the defaults back without saving, and then saves no rule', async () => {
    const world = await open({
      set: { gamificationSettings: { rules: [{ rule: 'ATTENDANCE_LATE', points: -10 }] } },
    });
    await waitFor(() => expect(field('Late to school points').value).toBe('-10'), LONG);
    fireEvent.click(screen.getByRole('button', { name: 'Reset values to defaults' }));
    expect(field('Late to school points').value).toBe('-2');
    expect(await sentInputs()).toEqual([]);
    expect(await save(world)).toEqual(['success', 'Points settings saved.']);
    const [input] = await sentInputs();
    expect(input.rules).toEqual([]);
  });

  it('tells when the settings cannot be read', async () => {
    await open({ online: false });
    expect(
      await screen.findByText("Couldn't load points settings. Check your connection.", {}, LONG),
    ).toBeTruthy();
    expect(screen.queryByRole('button', { name: SAVE })).toBeNull();
  });
});
