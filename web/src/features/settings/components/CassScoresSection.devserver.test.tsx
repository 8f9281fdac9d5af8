// @vitest-environment page
import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { queryOrThrow } from '@/ui/data/serverCall';
import { DEFAULT_CASS_SCORE_RULES } from '@tvh/common/grades/cassScoreRules';
import { CASS_SCORE_RULES } from '@/sync/operations/cassDocuments';
import { settingsServer, settingsWorld } from '@test/support/settingsWorld';
import { CassScoresSection } from './CassScoresSection';

const ctx = settingsServer();
const LONG = { timeout: 20_000 };

async function open(stored?: Record<string, unknown>, offline = false) {
  const id = ctx.seeded.school.id;
  if (stored)
    await ctx.server.control('POST', '/edit', {
      store: 'schools',
      id,
      set: { cassScoreRules: stored },
    });
  const school = { id, name: 'Hill Top School', email: 'admin@school.test' };
  const handle = ctx.client({ offline });
  const world = settingsWorld({ handle, school });
  world.show(<CassScoresSection />);
  return world;
}

const group = (name: string) => screen.getByRole('group', { name });
const chosen = (name: string) =>
  (within(group(name)).getAllByRole('radio') as HTMLInputElement[]).find((r) => r.checked)
    ?.parentElement?.textContent;
const saveButton = () => screen.getByRole('button', { name: 'Save' }) as HTMLButtonElement;

describe('CASS scores panel', { timeout: 60_000 }, () => {
  it('opens at the normalised stored rules and cannot save them unchanged', async () => {
    await open({ missing: 'LEAVE_OUT', absent: 'leave_out', publishWhenMissing: 'BLOCK' });
    await screen.findByRole('group', { name: "A score that isn't entered" }, LONG);
    expect(chosen("A score that isn't entered")).toBe(
      'Left out (total worked out from the other scores)',
    );
    expect(chosen('A score marked Absent (ABS)')).toBe('Counts as 0');
    expect(chosen('A score marked Excused (EX)')).toBe(
      'Left out (total worked out from the other scores)',
    );
    expect(chosen('Publishing a report with scores not entered')).toBe(
      'Stop it unless a reason is given (the reason is kept in the Ledger)',
    );
    expect(saveButton().disabled).toBe(true);
  });

  it('saves a changed form and the server answers the new rules', async () => {
    const world = await open();
    await screen.findByRole('group', { name: 'A score marked Excused (EX)' }, LONG);
    fireEvent.click(within(group('A score marked Excused (EX)')).getByLabelText('Counts as 0'));
    expect(saveButton().disabled).toBe(false);
    fireEvent.click(saveButton());
    await waitFor(
      () =>
        expect(world.toasts).toContainEqual([
          'success',
          'Saved. Generate the terminal reports again for the new totals.',
        ]),
      LONG,
    );
    const read = await queryOrThrow(world.handle.client, CASS_SCORE_RULES, {
      school: ctx.seeded.school.id,
    });
    expect(read.cassScoreRules).toMatchObject({ ...DEFAULT_CASS_SCORE_RULES, excused: 'ZERO' });
    // The form is now what the server holds: nothing left to save.
    await waitFor(() => expect(saveButton().disabled).toBe(true));
  });

  it('"Use the defaults" changes the form only', async () => {
    await open({ missing: 'LEAVE_OUT', absent: 'LEAVE_OUT', excused: 'ZERO' });
    await screen.findByRole('group', { name: 'A score marked Absent (ABS)' }, LONG);
    fireEvent.click(screen.getByRole('button', { name: 'Use the defaults' }));
    expect(chosen("A score that isn't entered")).toBe('Counts as 0');
    expect(chosen('A score marked Absent (ABS)')).toBe('Counts as 0');
    expect(chosen('A score marked Excused (EX)')).toBe(
      'Left out (total worked out from the other scores)',
    );
    expect(chosen('Publishing a report with scores not entered')).toBe(
      'Allow it and show the missing scores',
    );
    expect(saveButton().disabled).toBe(false);
    expect(await ctx.server.requests('UpdateCassScoreRules')).toEqual([]);
  });

  it('keeps the form after a refusal, with the server’s words', async () => {
    const world = await open();
    await screen.findByRole('group', { name: "A score that isn't entered" }, LONG);
    await ctx.server.control('POST', '/fail', {
      operation: 'UpdateCassScoreRules',
      code: 'BAD_USER_INPUT',
      message: 'The rules are locked for this term.',
    });
    fireEvent.click(
      within(group("A score that isn't entered")).getByLabelText(
        'Left out (total worked out from the other scores)',
      ),
    );
    fireEvent.click(saveButton());
    await waitFor(
      () => expect(world.toasts).toContainEqual(['error', 'The rules are locked for this term.']),
      LONG,
    );
    expect(chosen("A score that isn't entered")).toBe(
      'Left out (total worked out from the other scores)',
    );
    expect(saveButton().disabled).toBe(false);
  });

  it('says so when the server is out of reach, and offers no save', async () => {
    await open(undefined, true);
    await screen.findByText("Couldn't load these settings. Check your connection.", {}, LONG);
    expect(screen.queryByRole('button', { name: 'Save' })).toBeNull();
    expect(screen.queryByRole('radio')).toBeNull();
  });
});
