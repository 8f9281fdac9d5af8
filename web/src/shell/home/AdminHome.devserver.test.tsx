// @vitest-environment page
import { ApolloProvider } from '@apollo/client';
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { createMemoryRouter, RouterProvider } from 'react-router-dom';
import { afterEach, describe, expect, it } from 'vitest';
import { storeHarness } from '@test/support/appStore';
import { devserverSuite } from '@test/support/devserverSuite';
import { setSchool } from '../../ui/store';
import { AdminHome } from './AdminHome';

const suite = devserverSuite();
afterEach(cleanup);

async function openHome(feed: Record<string, unknown>[] = []) {
  const seeded = await suite.server.seed({
    school: { email: 'head@school.test', password: 'secret1', name: 'Hilltop Academy' },
    records: feed.length ? { social_feed: feed } : {},
  });
  const handle = suite.client(seeded.school.token);
  const harness = storeHarness();
  harness.store.dispatch(setSchool({ id: seeded.school.id, name: 'Hilltop Academy' }));
  const router = createMemoryRouter([{ path: '*', element: <AdminHome /> }], {
    initialEntries: ['/admin'],
  });
  render(
    <ApolloProvider client={handle.client}>
      {harness.wrap(<RouterProvider router={router} />)}
    </ApolloProvider>,
  );
  return router;
}

const social = () => screen.getByRole('region', { name: "What's Happening in TVH Social" });

describe("the administrator's home", () => {
  it('opens the fees tab of finance from the "Finance" tile', async () => {
    const router = await openHome();
    expect(screen.getByRole('heading', { name: 'Welcome to Tarvenhall' })).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Finance' }));
    expect(router.state.location.pathname).toBe('/admin/finance');
    expect(router.state.location.search).toBe('?tab=fees');
  });

  it('shows the sections in order', async () => {
    await openHome();
    expect(screen.getAllByRole('heading', { level: 2 }).map((h) => h.textContent)).toEqual([
      'At a glance',
      'Control Room',
      'Create New',
      'Waiting for You',
      'People & Welfare',
      'Teaching & Learning',
      'Money & Facilities',
      'Student Life',
      'School Office',
      "What's Happening in TVH Social",
    ]);
  });

  it('reads an empty feed as nothing new', async () => {
    await openHome();
    expect(social().textContent).toContain('Loading...');
    await screen.findByText('Nothing new right now.');
  });

  it('shows boosted posts and events from the feed, each opening its page', async () => {
    const router = await openHome([
      {
        kind: 'POST',
        createdAt: '2026-12-01T10:00:00Z',
        post: {
          id: 'p1',
          title: 'Science fair',
          isBoosted: true,
          school: { name: 'Hilltop Academy' },
        },
      },
      {
        kind: 'POST',
        createdAt: '2026-11-30T10:00:00Z',
        post: { id: 'p2', title: 'Choir', isBoosted: false, school: { name: 'Riverside' } },
      },
      {
        kind: 'INTERNAL_EVENT',
        createdAt: '2026-11-29T10:00:00Z',
        event: { id: 'e4', title: 'Open day', image: null },
      },
    ]);
    await screen.findByText('Boosted • Hilltop Academy');
    expect(social().textContent).toContain('Riverside');
    expect(social().textContent).not.toContain('Boosted • Riverside');
    fireEvent.click(screen.getByRole('button', { name: /Open day/ }));
    expect(router.state.location.pathname).toBe('/admin/events/e4');
    fireEvent.click(screen.getByRole('button', { name: /Science fair/ }));
    expect(router.state.location.pathname).toBe('/admin/social/p1');
  });
});
