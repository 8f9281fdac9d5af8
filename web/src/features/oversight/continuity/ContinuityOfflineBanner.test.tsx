// @vitest-environment page
// The no-internet offer above the administrator's pages, on a real local database and a clock
// the test moves.
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { useState } from 'react';
import { Link, MemoryRouter, Outlet, Route, Routes, useLocation } from 'react-router-dom';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, test } from 'vitest';
import { DB } from '@/db';
import type { SqlBridge } from '@test/sqlbridge';
import { FakeTimers } from '@test/support/fakeTimers';
import { freshPageDb, hookWorld, openPageDb } from '@test/support/hookHarness';
import { OnlineFlagProvider } from '@/ui/data/onlineFlag';
import { ContinuityOfflineBanner, NO_INTERNET_PROMPT_MS } from './ContinuityOfflineBanner';

let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
});
afterAll(async () => {
  await bridge?.stop();
});
beforeEach(async () => {
  await freshPageDb();
});
afterEach(() => cleanup());

const PROMPT = 'No internet for 15 minutes or more.';

function Address() {
  const location = useLocation();
  return <output data-testid="address">{`${location.pathname}${location.search}`}</output>;
}

function mount(path = '/admin/a') {
  const timers = new FakeTimers();
  const world = hookWorld({ online: true });
  let setOnline: (v: boolean) => void = () => undefined;
  function Flag({ children }: { children: React.ReactNode }) {
    const [online, set] = useState(true);
    setOnline = set;
    return <OnlineFlagProvider online={online}>{children}</OnlineFlagProvider>;
  }
  function Layout() {
    return (
      <>
        <ContinuityOfflineBanner timers={timers} now={() => timers.now} />
        <Outlet />
      </>
    );
  }
  render(
    world.wrapAll(
      <Flag>
        <MemoryRouter initialEntries={[path]}>
          <Routes>
            <Route path="/admin" element={<Layout />}>
              <Route path="a" element={<Link to="/admin/b">Page A</Link>} />
              <Route path="b" element={<Link to="/admin/a">Page B</Link>} />
              <Route path="continuity" element={<Link to="/admin/a">Continuity</Link>} />
            </Route>
          </Routes>
          <Address />
        </MemoryRouter>
      </Flag>,
    ),
  );
  return {
    timers,
    async online(v: boolean) {
      await act(async () => setOnline(v));
    },
    async advance(ms: number) {
      await act(() => timers.advance(ms));
    },
  };
}

const shown = () => screen.queryByText(PROMPT) !== null;

async function storeActive(status = 'ACTIVE') {
  await DB.put(
    'continuity_incidents',
    {
      id: 'i-1',
      kinds: ['POWER'],
      title: 'Storm',
      status,
      startedAt: '2026-03-02T09:00:00.000Z',
      affected: {},
      checklist: [],
      log: [],
    } as never,
    { queue: false },
  );
}

describe('the no-internet offer', () => {
  test('shows 900,000 ms after the connection went, across a move between pages', async () => {
    const page = mount();
    await page.online(false);
    await page.advance(400_000);
    fireEvent.click(screen.getByText('Page A'));
    await screen.findByText('Page B');
    await page.advance(NO_INTERNET_PROMPT_MS - 400_000 - 1);
    expect(shown()).toBe(false);
    await page.advance(1);
    await waitFor(() => expect(shown()).toBe(true));
    expect(screen.getByText(PROMPT).closest('[role="status"]')?.textContent).toContain(
      'TVH keeps working on this computer. Start a "No internet" incident to follow its checklist and keep a record?',
    );
  });

  test('is not shown while an incident is going on here; a closed one does not count', async () => {
    await storeActive();
    const page = mount();
    await page.online(false);
    await page.advance(NO_INTERNET_PROMPT_MS);
    fireEvent.click(screen.getByText('Page A'));
    await screen.findByText('Page B');
    await page.advance(10);
    expect(shown()).toBe(false);

    cleanup();
    await freshPageDb();
    await storeActive('CLOSED');
    const again = mount();
    await again.online(false);
    await again.advance(NO_INTERNET_PROMPT_MS);
    await waitFor(() => expect(shown()).toBe(true));
  });

  test('is not shown on the continuity pages', async () => {
    const page = mount('/admin/continuity');
    await page.online(false);
    await page.advance(NO_INTERNET_PROMPT_MS);
    expect(shown()).toBe(false);
    fireEvent.click(screen.getByText('Continuity'));
    await waitFor(() => expect(shown()).toBe(true));
  });

  test('"Not now" hides it until the connection comes back and goes again', async () => {
    const page = mount();
    await page.online(false);
    await page.advance(NO_INTERNET_PROMPT_MS);
    fireEvent.click(await screen.findByRole('button', { name: 'Not now' }));
    expect(shown()).toBe(false);
    await page.advance(NO_INTERNET_PROMPT_MS * 2);
    expect(shown()).toBe(false);

    await page.online(true);
    expect(page.timers.pendingDelays()).toEqual([]);
    await page.online(false);
    await page.advance(NO_INTERNET_PROMPT_MS - 1);
    expect(shown()).toBe(false);
    await page.advance(1);
    await waitFor(() => expect(shown()).toBe(true));
  });

  test('a return of the connection before the time is up starts the count again', async () => {
    const page = mount();
    await page.online(false);
    await page.advance(NO_INTERNET_PROMPT_MS - 10);
    await page.online(true);
    await page.online(false);
    await page.advance(NO_INTERNET_PROMPT_MS - 10);
    expect(shown()).toBe(false);
    await page.advance(10);
    await waitFor(() => expect(shown()).toBe(true));
  });

  test('"Start an incident" opens the continuity list asking for a "No internet" incident', async () => {
    const page = mount();
    await page.online(false);
    await page.advance(NO_INTERNET_PROMPT_MS);
    fireEvent.click(await screen.findByRole('button', { name: 'Start an incident' }));
    await waitFor(() =>
      expect(screen.getByTestId('address').textContent).toBe('/admin/continuity?start=INTERNET'),
    );
    expect(shown()).toBe(false);
  });
});
