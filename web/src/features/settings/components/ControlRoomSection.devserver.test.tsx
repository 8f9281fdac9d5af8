// @vitest-environment page
import { fireEvent, screen, waitFor } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { settingsServer, settingsWorld } from '@test/support/settingsWorld';
import { loadCoverRules } from '../coverRulesForm';
import { ControlRoomSection } from './ControlRoomSection';

const ctx = settingsServer();
const LONG = { timeout: 20_000 };
const MAIN = 'Show the Control Room on the home page and track items';

async function open(
  options: {
    set?: Record<string, unknown>;
    recovery?: Record<string, boolean>;
    online?: boolean;
  } = {},
) {
  const id = ctx.seeded.school.id;
  if (options.set)
    await ctx.server.control('POST', '/edit', { store: 'schools', id, set: options.set });
  if (options.recovery)
    await ctx.server.control('POST', '/timetable-recovery', { schoolId: id, ...options.recovery });
  const school = { id, name: 'Hill Top School', email: 'admin@school.test' };
  const online = options.online ?? true;
  const world = settingsWorld({ handle: ctx.client({ offline: !online }), school, online });
  world.show(<ControlRoomSection />);
  if (online) await screen.findByRole('switch', { name: new RegExp(`^${MAIN}`) }, LONG);
  return world;
}

const toggle = (label: string) =>
  screen.getByRole('switch', { name: new RegExp(`^${label}`) }) as HTMLInputElement;
const field = (label: string) =>
  screen.getByLabelText(label, { exact: false, selector: 'input' }) as HTMLInputElement;
const button = (name: string) => screen.getByRole('button', { name }) as HTMLButtonElement;

async function stored() {
  const { records } = await ctx.server.control<{ records: Record<string, unknown>[] }>(
    'GET',
    '/records?store=schools',
  );
  return records.find((r) => r.id === ctx.seeded.school.id)!;
}

describe('Control Room settings', { timeout: 60_000 }, () => {
  it('needs a connection, and asks nothing of the server offline', async () => {
    await open({ online: false });
    expect(screen.getByText('Control Room settings need an internet connection.')).toBeTruthy();
    expect(screen.queryByText('Cover rules')).toBeNull();
    expect(await ctx.server.requests('OpsRoomSettings')).toHaveLength(0);
  });

  it('switches the Control Room and single kinds at once', async () => {
    const world = await open();
    fireEvent.click(toggle('Register not taken'));
    await waitFor(
      () => expect(world.toasts).toContainEqual(['success', 'Register not taken off']),
      LONG,
    );
    expect(await stored()).toMatchObject({ opsRoomKinds: { REGISTER_LATE: { enabled: false } } });
    fireEvent.click(toggle(MAIN));
    await waitFor(
      () => expect(world.toasts).toContainEqual(['success', 'Control Room switched off']),
      LONG,
    );
    expect(await stored()).toMatchObject({ opsRoomEnabled: false });
    await waitFor(() => expect(toggle('Lesson without a teacher').disabled).toBe(true));
  });

  it('shows a fixed deadline in words and no field for it', async () => {
    await open({ set: { opsRoomKinds: { REGISTER_LATE: { dueFixed: '09:30' } } } });
    const row = toggle('Register not taken').closest('label')!;
    expect(row.textContent).toMatch(/ Deadline: The attendance cut-off\.$/);
    expect(screen.queryByLabelText('Deadline: minutes after The attendance cut-off')).toBeNull();
    expect(field('Deadline: minutes after The start of the lesson')).toBeTruthy();
  });

  it('saves the edited waits of two kinds in one call, within bounds, and undoes edits', async () => {
    const world = await open();
    const escalate = 'Then tell attendance monitors after (minutes)';
    fireEvent.change(field('Deadline: minutes after The attendance cut-off'), {
      target: { value: '500' },
    });
    // Approvals come before late reports, and both wait in days for the head of year.
    fireEvent.change(screen.getAllByLabelText('Then tell head of year after (days)')[0], {
      target: { value: '4' },
    });
    expect(button('Save times').disabled).toBe(false);
    fireEvent.click(button('Save times'));
    await waitFor(
      () => expect(world.toasts).toContainEqual(['success', 'Control Room times saved']),
      LONG,
    );
    const [sent] = await ctx.server.requests('UpdateOpsRoomSettings');
    expect(sent.variables).toEqual({
      kinds: [
        { kind: 'REGISTER_LATE', dueAfter: 240 },
        { kind: 'APPROVAL_WAITING', escalateAfter: 4 },
      ],
    });
    await waitFor(() => expect(button('Save times').disabled).toBe(true));
    expect(field('Deadline: minutes after The attendance cut-off').value).toBe('240');

    fireEvent.change(screen.getAllByLabelText(escalate, { exact: false })[0], {
      target: { value: '7' },
    });
    fireEvent.click(button('Undo changes'));
    expect(
      (screen.getAllByLabelText(escalate, { exact: false })[0] as HTMLInputElement).value,
    ).toBe('30');
    expect(button('Save times').disabled).toBe(true);
  });

  it('asks for no cover rules while timetable recovery is off', async () => {
    const id = ctx.seeded.school.id;
    await ctx.server.control('POST', '/timetable-recovery', { schoolId: id, enabled: false });
    expect(await loadCoverRules(ctx.client().client)).toEqual({ rules: null, canEditRules: false });
    expect(await ctx.server.requests('CoverRules')).toHaveLength(0);
    await ctx.server.control('POST', '/timetable-recovery', { schoolId: id, enabled: true });
    expect(await loadCoverRules(ctx.client().client)).toMatchObject({
      rules: { maxCoversPerDay: 2 },
      canEditRules: true,
    });
  });

  it('keeps the cover rules read-only without the right to edit them', async () => {
    await open({ recovery: { enabled: true, canEditRules: false } });
    await screen.findByText('Cover rules', {}, LONG);
    expect(screen.queryByRole('button', { name: 'Save cover rules' })).toBeNull();
    expect(
      screen.queryByLabelText('Most covers for one teacher in a day', {
        exact: false,
        selector: 'input',
      }),
    ).toBeNull();
  });

  it('saves the cover rules', async () => {
    const world = await open();
    await screen.findByText('Cover rules', {}, LONG);
    fireEvent.change(field('Most covers for one teacher in a week'), { target: { value: '99' } });
    fireEvent.click(toggle("Teachers who don't teach the subject may cover it"));
    fireEvent.click(button('Save cover rules'));
    await waitFor(
      () => expect(world.toasts).toContainEqual(['success', 'Cover rules saved']),
      LONG,
    );
    expect(await stored()).toMatchObject({
      coverRules: {
        maxCoversPerDay: 2,
        maxCoversPerWeek: 40,
        minFreePeriods: 1,
        allowOtherSubjects: false,
      },
    });
  });
});
