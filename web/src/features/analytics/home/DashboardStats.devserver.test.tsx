// @vitest-environment page
// The home's figures on a first sign-in: this computer holds nothing yet, so until the first
// download lands the panel says it is downloading, never 0 students, and then counts.
import { ApolloProvider } from '@apollo/client';
import { cleanup, render, screen, within } from '@testing-library/react';
import { createMemoryRouter, RouterProvider } from 'react-router-dom';
import { afterEach, expect, test, vi } from 'vitest';
import { adminSyncConfigs } from '@/sync/operations/library';
import { setSchool } from '@/ui/store';
import { devserverSuite } from '@test/support/devserverSuite';
import { hookWorld, pageDbPerTest } from '@test/support/hookHarness';
import { until } from '@test/support/serverPageWorld';
import { DashboardStats } from './DashboardStats';
import { HOME_STATS_STORES } from './homeStats';

vi.setConfig({ testTimeout: 60_000 });

const suite = devserverSuite();
afterEach(cleanup);
pageDbPerTest();

/** A fetch that holds every request until the test lets them go. */
function heldFetch() {
  let release!: () => void;
  const released = new Promise<void>((r) => (release = r));
  let held = 0;
  const fetchHeld: typeof fetch = async (input, init) => {
    held += 1;
    await released;
    return fetch(input, init);
  };
  return { fetch: fetchHeld, release, held: () => held };
}

/** Every text the panel has shown, kept as it changes. */
function recordTexts(node: Element): string[] {
  const seen = [node.textContent ?? ''];
  const observer = new MutationObserver(() => seen.push(node.textContent ?? ''));
  observer.observe(node, { subtree: true, childList: true, characterData: true });
  afterEach(() => observer.disconnect());
  return seen;
}

test('a first sign-in shows the download under way, never a 0, then the counted figures', async () => {
  const seed = await suite.server.seed({
    school: { email: 'head@school.test', password: 'secret1' },
    records: {
      students: ['ada', 'bayo', 'chi'].map((firstName, i) => ({
        firstName,
        lastName: 'obi',
        studentId: `js00${i}`,
        status: 'ACTIVE',
        isActive: true,
      })),
    },
  });
  const gate = heldFetch();
  const handle = suite.client(seed.school.token, { fetch: gate.fetch });
  const world = hookWorld({
    online: true,
    client: handle.client as never,
    configs: adminSyncConfigs().filter((c) => HOME_STATS_STORES.includes(c.storeName)),
    auth: { id: seed.school.id, type: 'admin' },
  });
  world.store.dispatch(setSchool({ id: seed.school.id }));
  const router = createMemoryRouter([{ path: '*', element: <DashboardStats /> }], {
    initialEntries: ['/admin'],
  });
  render(
    <ApolloProvider client={handle.client}>
      {world.wrapAll(<RouterProvider router={router} />)}
    </ApolloProvider>,
  );
  const panel = screen.getByRole('region', { name: 'At a glance' });
  const texts = recordTexts(panel);

  // The engine has asked the server and waits for its answer.
  await until(
    () => gate.held() > 0 && /^At a glanceDownloading [a-z ]+…$/.test(panel.textContent ?? ''),
  );
  expect(within(panel).queryByRole('button')).toBeNull();

  gate.release();
  const students = () =>
    within(panel).queryByRole('button', { name: /^Students/ })?.textContent ?? '';
  await until(() => students() === 'Students3Current, on roll');
  expect(texts.filter((t) => t.includes('Students0'))).toEqual([]);
});
