/** @vitest-environment page */
import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { Provider } from 'react-redux';
import { createMemoryRouter, RouterProvider } from 'react-router-dom';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { setSchool } from '@/ui/store';
import { createAppStore } from '@/ui/store/createAppStore';
import { FakeTimers, settle } from '@test/support/fakeTimers';
import { hookWorld, pageDbPerTest } from '@test/support/hookHarness';
import { until } from '@test/support/serverPageWorld';
import { insert, SCHOOL } from '../engine/testRows';
import { DashboardStats } from './DashboardStats';
import { loadHomeStats, type HomeStatsInput } from './homeStats';
import { termLabel, toneOf } from './homeStatTiles';
import { HOME_STATS_REFRESH_MS, type HomeStatsLoader } from './useHomeStats';

pageDbPerTest();
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const TODAY = '2026-03-04';
const TERM = 'term-2';

/** The real count, on a fixed day, with every call kept. */
function countedLoad() {
  return vi.fn<HomeStatsLoader>((input: HomeStatsInput) =>
    loadHomeStats({ ...input, today: TODAY }),
  );
}

function routerFor(element: JSX.Element) {
  return createMemoryRouter([{ path: '*', element }], { initialEntries: ['/admin'] });
}

function mount(load: HomeStatsLoader, school: Record<string, unknown> = { id: SCHOOL }) {
  const world = hookWorld({ online: true });
  const timers = new FakeTimers();
  world.store.dispatch(setSchool(school));
  const router = routerFor(<DashboardStats timers={timers} load={load} />);
  render(world.wrapAll(<RouterProvider router={router} />));
  return { world, timers, router };
}

const panel = () => screen.getByRole('region', { name: 'At a glance' });
const tile = (label: string) =>
  within(panel()).getByRole('button', { name: new RegExp(`^${label}`) });
const tileText = (label: string) =>
  within(panel()).queryByRole('button', { name: new RegExp(`^${label}`) })?.textContent ?? '';

const syncOf = (store: string, pushed: number, pulled: number) => ({
  store,
  pushed,
  pulled,
  pages: 1,
  wentOffline: false,
  skipped: 0,
});

const payment = (id: string, fields: Record<string, unknown> = {}) => ({
  id,
  student_id: 'ada',
  status: 'SUCCESSFUL',
  amount: 1000,
  date: '2026-02-10',
  term_id: TERM,
  ...fields,
});

async function seedSession() {
  await insert('sessions', { id: 'ses', year: 2025, current_term: 1 });
  await insert(
    'terms',
    { id: 'term-1', session_id: 'ses', name: 'First', start: '2025-09-08', end: '2025-12-12' },
    { id: TERM, session_id: 'ses', name: 'Second', start: '2026-01-05', end: '2026-04-02' },
  );
}

describe('"At a glance" on the home page', { timeout: 60_000 }, () => {
  it('says "Counting…" first, then without a current term counts no term fees but all the debt', async () => {
    await insert('invoices', { id: 'i1', student_id: 'ada', term_id: 'old', total_amount: 800 });
    await insert('payments', payment('p1', { invoice_id: 'i1', amount: 300, term_id: 'old' }));
    mount(countedLoad());
    expect(panel().textContent).toContain('Counting…');
    await until(() => !!within(panel()).queryByRole('region', { name: 'Fees' }));

    expect(panel().textContent).toContain("Wednesday 4 March · from this computer's records");
    const fees = within(panel()).getByRole('region', { name: 'Fees' });
    expect(fees.textContent).toContain('No current term set');
    expect(tileText('Collected this term')).toBe('Collected this term₦00 payments');
    expect(tileText('Collection rate')).toBe('Collection rate—Nothing billed this term');
    expect(tileText('Outstanding fees')).toBe('Outstanding fees₦5001 student owing · all terms');
    expect(tile('Outstanding fees').dataset.tone).toBe('Warn');
    expect(tileText('Student attendance')).toContain('No register taken yet today');
    expect(tileText('Staff attendance')).toContain('No staff sign-ins yet today');
  });

  it("counts the current term's payments, words them, and opens a tile's page", async () => {
    await seedSession();
    await insert(
      'payments',
      payment('p1'),
      payment('p2', { term_id: null, date: '2026-03-01' }),
      payment('p3', { date: `${TODAY}T09:00:00.000Z`, amount: 250.5 }),
      payment('p4', { term_id: 'term-1', date: '2026-01-20' }),
    );
    await insert('attendance', {
      id: 'a1',
      student_id: 's1',
      status: 'LATE',
      date: `${TODAY}T00:00:00.000Z`,
    });
    const { router } = mount(countedLoad(), { id: SCHOOL, sessionId: 'ses' });
    await until(() => !!within(panel()).queryByRole('region', { name: 'Fees' }));

    expect(panel().textContent).toContain(
      "Wednesday 4 March · Second term · from this computer's records",
    );
    expect(within(panel()).getByRole('region', { name: 'Fees' }).textContent).toContain(
      'Second term',
    );
    expect(tileText('Collected this term')).toBe('Collected this term₦2,2513 payments');
    expect(tileText('Collected today')).toBe('Collected today₦2511 payment');
    expect(tileText('Student attendance')).toBe(
      'Student attendance100%1 present of 1 marked · 1 late · 0 on roll',
    );
    expect(tile('Student attendance').dataset.tone).toBe('Ok');

    expect(tile('Overdue library books').title).toBe('Open Overdue library books');
    fireEvent.click(tile('Collection rate'));
    expect(router.state.location.pathname).toBe('/admin/finance');
    expect(router.state.location.search).toBe('?tab=invoices');
  });

  it.each([
    [90, 90, 75, 'Ok'],
    [75, 90, 75, 'Warn'],
    [74.6, 90, 75, 'Bad'],
    [80, 80, 50, 'Ok'],
    [50, 80, 50, 'Warn'],
    [49.9, 80, 50, 'Bad'],
    [null, 90, 75, ''],
  ] as const)('tones %s against %s and %s as "%s"', (value, good, fair, tone) => {
    expect(toneOf(value, good, fair)).toBe(tone);
  });

  it.each([
    ['Second', 'Second term'],
    ['second term', 'second term'],
    ['FIRST TERM', 'FIRST TERM'],
    ['Third  Term ', 'Third  Term'],
    ['Summer', 'Summer term'],
  ])('names the term "%s" as "%s"', (name, label) => {
    expect(termLabel(name)).toBe(label);
  });

  it('counts again every minute and after a sync that moved records it counts from', async () => {
    const load = countedLoad();
    const { world, timers } = mount(load);
    await until(() => !!within(panel()).queryByRole('region', { name: 'Fees' }));
    expect(load).toHaveBeenCalledTimes(1);

    await act(() => timers.advance(HOME_STATS_REFRESH_MS - 1));
    expect(load).toHaveBeenCalledTimes(1);
    await act(() => timers.advance(1));
    expect(load).toHaveBeenCalledTimes(2);
    await act(() => timers.advance(HOME_STATS_REFRESH_MS));
    expect(load).toHaveBeenCalledTimes(3);

    await act(() => world.emit('syncSuccess', syncOf('subjects', 0, 2)));
    await act(() => world.emit('syncSuccess', syncOf('payments', 0, 0)));
    await settle();
    expect(load).toHaveBeenCalledTimes(3);

    await insert('payments', payment('p9', { date: `${TODAY}T11:00:00.000Z`, amount: 4000 }));
    await act(() => world.emit('syncSuccess', syncOf('payments', 0, 2)));
    expect(load).toHaveBeenCalledTimes(4);
    await until(() => tileText('Collected today') === 'Collected today₦4,0001 payment');
    await act(() => world.emit('syncSuccess', syncOf('attendance', 1, 0)));
    expect(load).toHaveBeenCalledTimes(5);
  });

  it('outside a role shell it counts without listening for syncs', async () => {
    await insert('payments', payment('p1', { date: TODAY }));
    const store = createAppStore(
      {
        put: async () => undefined,
        bulkPut: async () => undefined,
        putTeacher: async () => undefined,
      },
      { warn: () => undefined, error: () => undefined },
    );
    store.dispatch(setSchool({ id: SCHOOL }));
    const load = countedLoad();
    render(
      <Provider store={store}>
        <RouterProvider
          router={routerFor(<DashboardStats timers={new FakeTimers()} load={load} />)}
        />
      </Provider>,
    );
    await until(() => tileText('Collected today') === 'Collected today₦1,0001 payment');
    expect(load).toHaveBeenCalledTimes(1);
  });

  it('logs a failing count and keeps the figures it showed', async () => {
    await insert('payments', payment('p1', { date: TODAY }));
    const errors = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const real = countedLoad();
    let fail = false;
    const load = vi.fn<HomeStatsLoader>((input) =>
      fail ? Promise.reject(new Error('database went away')) : real(input),
    );
    const { timers } = mount(load);
    await until(() => tileText('Collected today') === 'Collected today₦1,0001 payment');

    fail = true;
    await act(() => timers.advance(HOME_STATS_REFRESH_MS));
    expect(load).toHaveBeenCalledTimes(2);
    await until(() => errors.mock.calls.length > 0);
    expect(errors).toHaveBeenCalledWith('[DashboardStats] could not load:', 'database went away');
    expect(tileText('Collected today')).toBe('Collected today₦1,0001 payment');
  });
});
