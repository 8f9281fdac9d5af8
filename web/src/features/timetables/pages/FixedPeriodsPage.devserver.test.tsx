// @vitest-environment page
import { ApolloProvider } from '@apollo/client';
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router-dom';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { DB } from '@/db';
import { setSchool } from '@/ui/store';
import { devserverSuite } from '@test/support/devserverSuite';
import { hookWorld, openPageDb, type HookWorld } from '@test/support/hookHarness';
import { MemoryStorage } from '@test/support/memoryStorage';
import { until } from '@test/support/serverPageWorld';
import type { SqlBridge } from '@test/sqlbridge';
import { APPLY_NOW_KEY, DRAFT_KEY, SAVED_KEY, periodStorage } from '../periodStorage';
import { newWeek, prepareWeek } from '../periodWeek';
import { FixedPeriodsPage } from './FixedPeriodsPage';

const suite = devserverSuite();
let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
});
afterAll(async () => {
  await bridge?.stop();
});
afterEach(() => cleanup());

let storage: MemoryStorage;
beforeEach(async () => {
  storage = new MemoryStorage();
  const page = await DB.getPage('timetable_constraints', 100, 0);
  for (const r of page.items as Array<{ id: string }>)
    await DB.remove('timetable_constraints', r.id);
});

function mount(token: string, schoolId: string, categories: string[] = ['Junior']): HookWorld {
  const handle = suite.client(token);
  const world = hookWorld({ online: true });
  world.store.dispatch(
    setSchool({
      id: schoolId,
      educationSystem: { categories: categories.map((name) => ({ name, classes: [] })) },
    }),
  );
  render(
    <ApolloProvider client={handle.client}>
      {world.wrapAll(
        <MemoryRouter>
          <FixedPeriodsPage storage={periodStorage(storage as unknown as Storage)} />
        </MemoryRouter>,
      )}
    </ApolloProvider>,
  );
  return world;
}

const period = (dayName: string, n: number) =>
  screen.getByRole('group', { name: `${dayName} period ${n}` });
const lastToast = (world: HookWorld) => world.toasts[world.toasts.length - 1];

describe('Fixed Periods', { timeout: 90_000 }, () => {
  it('edits times, adds and deletes periods with their messages', async () => {
    const seed = await suite.server.seed();
    const world = mount(seed.school.token, seed.school.id);
    await screen.findByRole('button', { name: 'Add to Thursday' });

    fireEvent.click(screen.getByRole('button', { name: 'Add to Thursday' }));
    expect(within(period('Thursday', 3)).getByText('09:00 am -')).toBeTruthy();
    // The new period has no end, so the one after it can't be timed yet.
    fireEvent.click(screen.getByRole('button', { name: 'Add to Thursday' }));
    fireEvent.click(within(period('Thursday', 4)).getByRole('button', { name: 'Edit time' }));
    expect(lastToast(world)).toEqual(['error', 'Set the time for the previous period first']);

    fireEvent.click(within(period('Monday', 2)).getByRole('button', { name: 'Delete period' }));
    fireEvent.click(within(period('Monday', 1)).getByRole('button', { name: 'Delete period' }));
    expect(lastToast(world)).toEqual(['error', 'Cannot delete the last period of the day']);

    // The first period's start and end: an end before the start becomes one hour later.
    fireEvent.click(within(period('Tuesday', 1)).getByRole('button', { name: 'Edit time' }));
    const picker = screen.getByRole('group', { name: 'Period time' });
    const [, , , endHour] = within(picker).getAllByRole('combobox');
    fireEvent.change(endHour, { target: { value: '07' } });
    fireEvent.click(within(picker).getByRole('button', { name: 'Set time' }));
    expect(lastToast(world)).toEqual(['error', 'End time must be greater than start time']);
    expect(within(period('Tuesday', 1)).getByText('08:00 am - 09:00 am')).toBeTruthy();
    expect(within(period('Tuesday', 2)).getByText('09:00 am - 10:00 am')).toBeTruthy();

    fireEvent.click(screen.getByRole('button', { name: 'Save Category' }));
    expect(lastToast(world)).toEqual(['error', 'Please fill in the time for Thursday Period 3']);
    expect(await suite.server.requests('modifyTimetableConstraint')).toHaveLength(0);
    expect(JSON.parse(storage.getItem(DRAFT_KEY)!)[0].category).toBe('Junior');
  });

  it('names the category in Save All and sends a subject-only event as fixed', async () => {
    const seed = await suite.server.seed({ records: { subjects: [{ name: 'Mathematics' }] } });
    const subject = seed.records.subjects[0];
    await DB.put('subjects', { id: subject, name: 'Mathematics' } as never, { queue: false });
    const world = mount(seed.school.token, seed.school.id, ['Junior', 'Senior']);
    await screen.findByRole('button', { name: 'Add to Tuesday' });
    fireEvent.click(within(period('Monday', 2)).getByRole('button', { name: 'Add event' }));
    const form = await screen.findByRole('dialog', { name: 'Add event' });
    fireEvent.change(within(form).getByLabelText('Type'), { target: { value: 'lecture' } });
    await until(
      () =>
        within(form).queryByRole('option', { name: 'MATHEMATICS' }) !== null ||
        within(form).queryByRole('option', { name: 'Mathematics' }) !== null,
    );
    fireEvent.change(within(form).getByLabelText('Subject'), { target: { value: subject } });
    fireEvent.click(within(form).getByRole('button', { name: 'Add Event' }));

    fireEvent.change(screen.getByLabelText('Select Category'), { target: { value: 'Senior' } });
    fireEvent.click(screen.getByRole('button', { name: 'Add to Tuesday' }));
    fireEvent.click(screen.getByRole('button', { name: 'Save All' }));
    expect(lastToast(world)).toEqual([
      'error',
      'Please fill in the time for Tuesday Period 3 of Senior category constraints',
    ]);
    fireEvent.click(within(period('Tuesday', 3)).getByRole('button', { name: 'Delete period' }));
    // Until saved, the page says its week is only a start: the other screens see no periods.
    expect(screen.getByRole('note').textContent).toMatch(/^No periods are saved for this category/);
    fireEvent.click(screen.getByRole('button', { name: 'Save All' }));
    await until(() => lastToast(world)?.[0] === 'success');
    await until(() => screen.queryByRole('note') === null);
    const [sent] = await suite.server.requests('modifyTimetableConstraints');
    const input = (
      sent.variables as { input: { constraints: Array<{ category: string; constraints: never }> } }
    ).input;
    expect(input.constraints.map((c) => c.category)).toEqual(['Junior', 'Senior']);
    const monday = (input.constraints[0].constraints as Array<{ periods: unknown[] }>)[0];
    expect(monday.periods[1]).toMatchObject({ fixed: true, events: [{ event: '', subject }] });
    expect(storage.getItem(DRAFT_KEY)).toBeNull();
  });

  it('offers the draft, and keeps it while another category has unsaved edits', async () => {
    const seed = await suite.server.seed();
    const junior = { category: 'Junior', constraints: prepareWeek(newWeek()) };
    const edited = newWeek();
    edited[0].periods[1].timeEnd = '09:15 AM';
    storage.setItem(SAVED_KEY, JSON.stringify([junior]));
    storage.setItem(
      DRAFT_KEY,
      JSON.stringify([junior, { category: 'Senior', constraints: edited }]),
    );
    const world = mount(seed.school.token, seed.school.id, ['Junior', 'Senior']);
    await screen.findByText('Found a draft in your storage. Do you want to load it?');
    fireEvent.click(screen.getByRole('button', { name: 'Load draft' }));
    expect(lastToast(world)).toEqual(['info', 'Draft loaded successfully']);

    fireEvent.click(screen.getByRole('button', { name: 'Save Category' }));
    expect(lastToast(world)).toEqual(['success', 'No changes made to this timetable']);
    expect(storage.getItem(DRAFT_KEY)).not.toBeNull();

    fireEvent.change(screen.getByLabelText('Select Category'), { target: { value: 'Senior' } });
    expect(within(period('Monday', 2)).getByText('08:30 am - 09:15 am')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Save Category' }));
    await until(() => lastToast(world)?.[0] === 'success' && world.toasts.length === 3);
    expect(lastToast(world)).toEqual([
      'success',
      'Periods saved. Class teachers have been asked to accept the changes.',
    ]);
    expect(storage.getItem(DRAFT_KEY)).toBeNull();
    expect(
      JSON.parse(storage.getItem(SAVED_KEY)!).map((r: { category: string }) => r.category),
    ).toEqual(['Junior', 'Senior']);
  });

  it('with one category an unchanged save removes the draft; discarding says so', async () => {
    const seed = await suite.server.seed();
    storage.setItem(
      SAVED_KEY,
      JSON.stringify([{ category: 'Junior', constraints: prepareWeek(newWeek()) }]),
    );
    storage.setItem(DRAFT_KEY, JSON.stringify([{ category: 'Junior', constraints: newWeek() }]));
    const world = mount(seed.school.token, seed.school.id);
    fireEvent.click(await screen.findByRole('button', { name: 'Discard draft' }));
    expect(lastToast(world)).toEqual(['info', 'Draft discarded successfully']);
    expect(storage.getItem(DRAFT_KEY)).toBeNull();
    storage.setItem(DRAFT_KEY, '[]');
    fireEvent.click(screen.getByRole('button', { name: 'Save Category' }));
    expect(lastToast(world)).toEqual(['success', 'No changes made to this timetable']);
    expect(storage.getItem(DRAFT_KEY)).toBeNull();
  });

  it('keeps the apply-now choice across visits', async () => {
    const seed = await suite.server.seed();
    mount(seed.school.token, seed.school.id);
    const choice = await screen.findByLabelText('When I save changes');
    expect((choice as HTMLSelectElement).value).toBe('false');
    fireEvent.change(choice, { target: { value: 'true' } });
    expect(storage.getItem(APPLY_NOW_KEY)).toBe('true');
    cleanup();
    mount(seed.school.token, seed.school.id);
    expect(((await screen.findByLabelText('When I save changes')) as HTMLSelectElement).value).toBe(
      'true',
    );
  });

  it.each([
    [true, 'Periods saved. Class timetables built on them have been updated.'],
    [false, 'Periods saved. Class teachers have been asked to accept the changes.'],
  ])(
    'saving with apply-now %s carries the class timetables along as chosen',
    async (applyNow, text) => {
      const seed = await suite.server.seed({ teachers: [{ email: 'ada@school.test' }] });
      const constraintId = 'c0ffee00000000000000000a';
      const week = prepareWeek(newWeek());
      week[0].periods.push({
        ...week[0].periods[1],
        number: 2,
        timeStart: '09:00 AM',
        timeEnd: '09:40 AM',
      });
      await suite.server.control('POST', '/seed', {
        schoolId: seed.school.id,
        records: {
          timetable_constraints: [{ id: constraintId, category: 'Junior', constraints: week }],
          timetables: [
            {
              basedOn: constraintId,
              class: 'c1',
              status: 'APPROVED',
              syncStatus: 'SYNCED',
              constraints: week.map((d) => ({
                ...d,
                periods: d.periods.map((p, i) =>
                  i === 2 ? { ...p, events: [{ event: '', teacher: seed.teachers[0].id }] } : p,
                ),
              })),
            },
          ],
        },
      });
      await DB.put(
        'timetable_constraints',
        { id: constraintId, category: 'Junior', constraints: week } as never,
        { queue: false },
      );
      storage.setItem(APPLY_NOW_KEY, String(applyNow));
      const world = mount(seed.school.token, seed.school.id);
      // The stored week shows, not the week a new category starts from.
      await screen.findByText('09:00 am - 09:40 am');
      // Monday loses a period: the lesson of its last period goes once applied.
      fireEvent.click(within(period('Monday', 2)).getByRole('button', { name: 'Delete period' }));
      fireEvent.click(screen.getByRole('button', { name: 'Save Category' }));
      await until(() => lastToast(world)?.[0] === 'success');
      expect(lastToast(world)).toEqual(['success', text]);
      const answer = await fetch(`${suite.server.url}/graphql`, {
        method: 'POST',
        headers: {
          'content-type': 'application/json',
          authorization: `Bearer ${seed.school.token}`,
        },
        body: JSON.stringify({
          query: `query { getTimetableChanges(input: {storeName: "timetables", since: null, cursor: null, limit: 10, auth: {id: "${seed.school.id}", type: "admin"}}) { items { syncStatus pendingConstraintChanges { changes { day kind previousPeriod lessonRemoved } } constraints { day periods { number events { teacher { id } } } } } } }`,
        }),
      }).then((r) => r.json());
      const [timetable] = answer.data.getTimetableChanges.items;
      const monday = timetable.constraints.find((d: { day: string }) => d.day === 'MONDAY');
      if (applyNow) {
        expect(timetable.syncStatus).toBe('SYNCED');
        expect(monday.periods).toHaveLength(2);
        expect(monday.periods[1].events).toEqual([]);
      } else {
        expect(timetable.syncStatus).toBe('ADMIN_UPDATED');
        expect(monday.periods).toHaveLength(3);
        expect(timetable.pendingConstraintChanges.changes).toEqual([
          expect.objectContaining({
            day: 'MONDAY',
            kind: 'PERIOD_REMOVED',
            previousPeriod: 2,
            lessonRemoved: true,
          }),
        ]);
      }
    },
  );
});
