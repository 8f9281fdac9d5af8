// @vitest-environment page
// The incident list on the administrator's computer, offline, on a real local database.
import { ApolloProvider } from '@apollo/client';
import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router-dom';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, test } from 'vitest';
import { DB } from '@/db';
import { createGraphQLClient, type GraphQLClientHandle } from '@/sync/graphqlClient';
import { serverSettingsFrom } from '@/sync/serverSettings';
import type { SqlBridge } from '@test/sqlbridge';
import { Devserver } from '@test/support/devserverProcess';
import { freshPageDb, hookWorld, openPageDb } from '@test/support/hookHarness';
import { MemoryStorage } from '@test/support/memoryStorage';
import { ContinuityListPage } from './ContinuityListPage';

let bridge: SqlBridge;
let server: Devserver;
let handle: GraphQLClientHandle | null = null;
beforeAll(async () => {
  bridge = await openPageDb();
  server = await Devserver.shared();
});
afterAll(async () => {
  await bridge?.stop();
});
beforeEach(async () => {
  await freshPageDb();
});
afterEach(async () => {
  cleanup();
  await handle?.dispose();
  handle = null;
});

function Address() {
  const location = useLocation();
  return <output data-testid="address">{`${location.pathname}${location.search}`}</output>;
}

function mount(path: string) {
  handle = createGraphQLClient({
    settings: serverSettingsFrom({ VITE_SERVER_ORIGIN: server.url }),
    storages: { session: new MemoryStorage(), local: new MemoryStorage() },
    callbacks: { stopTokenRefresh: () => {}, alert: () => {}, navigate: () => {} },
  });
  const world = hookWorld({ online: false });
  render(
    <ApolloProvider client={handle.client}>
      {world.wrapAll(
        <MemoryRouter initialEntries={[path]}>
          <Routes>
            <Route
              path="/admin/continuity"
              element={<ContinuityListPage local base="/admin/continuity" />}
            />
            <Route path="/admin/continuity/:id" element={<p>Incident page</p>} />
          </Routes>
          <Address />
        </MemoryRouter>,
      )}
    </ApolloProvider>,
  );
  return world;
}

const address = () => screen.getByTestId('address').textContent;

describe('School Continuity list, offline', () => {
  test('?start=INTERNET opens the dialog with "No internet" ticked and leaves the address clean', async () => {
    const world = mount('/admin/continuity?start=INTERNET');
    const dialog = await screen.findByRole('dialog');
    // Named by its own label alone, not also by the group's title.
    expect(
      (within(dialog).getByRole('checkbox', { name: 'No internet' }) as HTMLInputElement).checked,
    ).toBe(true);
    expect((within(dialog).getByLabelText('Power cut') as HTMLInputElement).checked).toBe(false);
    await waitFor(() => expect(address()).toBe('/admin/continuity'));

    fireEvent.change(within(dialog).getByLabelText(/Devices affected/), {
      target: { value: 'Gate phone, , Office PC ' },
    });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Start' }));
    await waitFor(() => expect(address()).toMatch(/^\/admin\/continuity\/.+/));
    const id = address()!.split('/').at(-1)!;
    expect(await DB.get('continuity_incidents', id)).toMatchObject({
      title: 'No internet',
      isDirty: 1,
      affected: { devices: ['Gate phone', 'Office PC'] },
    });
    expect(world.toasts).toEqual([
      [
        'success',
        'Incident started. Saved on this computer. It is sent to the server with the next sync.',
      ],
    ]);
  });

  test('?start=FLOOD ticks nothing, and Start waits for a kind', async () => {
    mount('/admin/continuity?start=FLOOD');
    const dialog = await screen.findByRole('dialog');
    const boxes = within(dialog).getAllByRole('checkbox') as HTMLInputElement[];
    expect(boxes.map((b) => b.checked)).toEqual([false, false, false, false, false]);
    expect(
      (within(dialog).getByRole('button', { name: 'Start' }) as HTMLButtonElement).disabled,
    ).toBe(true);
    await waitFor(() => expect(address()).toBe('/admin/continuity'));
  });

  test('shows going-on cards and closed incidents in the history', async () => {
    const base = {
      kinds: ['POWER'],
      startedAt: '2026-03-02T09:00:00.000Z',
      startedByName: 'Admin',
      affected: { classSections: [], staff: [], devices: [] },
      log: [],
    };
    await DB.bulkPut(
      'continuity_incidents',
      [
        {
          ...base,
          id: 'i-1',
          title: 'Storm',
          status: 'RECOVERING',
          checklist: [
            { key: 'a', label: 'A', phase: 'RECOVERY', done: false },
            { key: 'b', label: 'B', phase: 'RECOVERY', done: true },
          ],
        },
        {
          ...base,
          id: 'i-2',
          title: 'Generator',
          status: 'CLOSED',
          closedAt: '2026-03-02T12:00:00.000Z',
          closedByName: 'Admin',
          checklist: [],
        },
      ] as never,
      { queue: false },
    );
    mount('/admin/continuity');
    expect((await screen.findByText('Storm')).textContent).toBeTruthy();
    expect(screen.getByText('1 recovery item left').textContent).toBeTruthy();
    expect(screen.getByText('Recovering').textContent).toBeTruthy();
    const row = screen.getByRole('button', { name: 'Generator' }).closest('tr')!;
    expect(within(row).getByText('Power cut').textContent).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Generator' }));
    await waitFor(() => expect(address()).toBe('/admin/continuity/i-2'));
  });

  test('with nothing stored says so in both sections', async () => {
    mount('/admin/continuity');
    expect((await screen.findByText('Nothing is going on.')).textContent).toBeTruthy();
    expect((await screen.findByText('No closed incidents yet.')).textContent).toBeTruthy();
  });
});
