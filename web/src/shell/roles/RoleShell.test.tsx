// @vitest-environment page
// The role areas over the page's own database service (on the real SQL plugin) and the local
// school server: who may enter, what happens when the own record is missing, unreadable or
// locked, and that a refused visitor starts nothing.
import '@test/support/matchMedia';
import { ApolloProvider } from '@apollo/client';
import { act, cleanup, render, screen, waitFor } from '@testing-library/react';
import { readdir } from 'node:fs/promises';
import { Provider } from 'react-redux';
import { createMemoryRouter } from 'react-router-dom';
import WebSocket from 'ws';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { installSqlBridge, type SqlBridge } from '@test/sqlbridge';
import { Devserver } from '@test/support/devserverProcess';
import { closeSockets, socketTo } from '@test/support/socketClients';
import { roleDatabaseName, type RoleKey } from '@tvh/common/config/roles';
import { DB } from '../../db';
import { openRoleDatabase } from '../../db/roleDatabase';
import { createGraphQLClient, type GraphQLClientHandle } from '../../sync/graphqlClient';
import { serverSettingsFrom } from '../../sync/serverSettings';
import { SocketProvider } from '../../sync/socket';
import { createAppStore, type AppStore } from '../../ui/store';
import { App } from '../App';
import { PAGE_REGISTRY } from '../pageRegistry';
import { pageQueue } from '../../ui/downloads/pageQueue';
import { notificationPayload, setNotification } from '../../ui/store/notificationSlice';
import { OWN_RECORD_SPECS } from '../layouts/ownRecordSpecs';
import * as ownRecord from '../layouts/useOwnRecord';

let server: Devserver;
// The download tray is one list for the whole page, and a worker keeps the page between test
// files: a save an earlier file left failed would be announced as an error by the tray of every
// area opened here. The tray shows only what this file downloads, as on a page opened afresh.
let earlierDownloads = new Set<string>();
beforeAll(async () => {
  server = await Devserver.shared();
  // The tray hands its list over at once and is left straight away.
  pageQueue.subscribeDownloads((items) => {
    earlierDownloads = new Set(items.map((item) => item.id));
  })();
});

let bridge: SqlBridge;
let handle: GraphQLClientHandle | null = null;
let router: ReturnType<typeof createMemoryRouter>;

beforeEach(async () => {
  await server.reset();
  bridge = await installSqlBridge();
  localStorage.clear();
  sessionStorage.clear();
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  const subscribe = pageQueue.subscribeDownloads;
  vi.spyOn(pageQueue, 'subscribeDownloads').mockImplementation((listener) =>
    subscribe((items) => listener(items.filter((item) => !earlierDownloads.has(item.id)))),
  );
});
afterEach(async () => {
  cleanup();
  closeSockets();
  await handle?.dispose();
  handle = null;
  DB.clearSession();
  await DB.close();
  await bridge.stop();
  vi.restoreAllMocks();
});

function signIn(role: RoleKey, id: string, name = 'Ada') {
  localStorage.setItem('auth', JSON.stringify({ id, name, type: role }));
}

/** A role database with its key, as online sign-in leaves it. */
async function unlockedDatabase(role: RoleKey, id: string, password = 'right horse') {
  await openRoleDatabase(DB, role, id);
  DB.setPassword(password);
  await DB.deriveKey(id);
}

function openApp(path: string): AppStore {
  handle = createGraphQLClient({
    settings: serverSettingsFrom({ VITE_SERVER_ORIGIN: server.url }),
    webSocketImpl: WebSocket,
    callbacks: {
      stopTokenRefresh: () => undefined,
      alert: () => undefined,
      navigate: () => undefined,
    },
  });
  const store = createAppStore(DB, { warn: () => undefined, error: () => undefined });
  render(
    <ApolloProvider client={handle.client}>
      <Provider store={store}>
        <SocketProvider client={socketTo(server.url)}>
          <App
            // Every page at once: the first draw of a role area would otherwise wait for the
            // registry's chunk (startupPages.test.tsx covers that wait).
            registry={PAGE_REGISTRY}
            createRouter={(routes) =>
              (router = createMemoryRouter(routes, { initialEntries: [path] }))
            }
          />
        </SocketProvider>
      </Provider>
    </ApolloProvider>,
  );
  return store;
}

const path = () => router.state.location.pathname;
const sent = (store: AppStore) => store.getState().notification;

describe('entering a role area', () => {
  it.each([
    ['/admin', '/login/admin', 'Admin Login', 'You are not an admin?'],
    ['/teacher', '/login/teacher', 'Teacher Login', 'You are not a teacher?'],
    [
      '/non-teaching-staff/duties',
      '/login/non-teaching-staff',
      'Non-Teaching Staff Login',
      'You are not non-teaching staff?',
    ],
    ['/signup/non-teaching', '/signup/non-teaching', null, 'You are not non-teaching staff?'],
    ['/signup', '/login/admin', 'Admin Login', 'You are not an admin?'],
  ])(
    'signed out, %s shows %s in its own words, without an error',
    async (from, to, heading, line) => {
      const store = openApp(from);
      await waitFor(() => expect(path()).toBe(to));
      if (heading) expect(await screen.findByRole('heading', { name: heading })).toBeTruthy();
      expect(await screen.findByText(line)).toBeTruthy();
      expect(sent(store).result).not.toBe('error');
    },
  );

  it('sends a teacher whose record is not on this computer to sign-in', async () => {
    await unlockedDatabase('teacher', 't-absent');
    signIn('teacher', 't-absent');
    const store = openApp('/teacher');
    await waitFor(() => expect(path()).toBe('/login/teacher'));
    expect(sent(store)).toMatchObject({ result: 'error', message: 'Teacher data not found' });
  });

  it('sends an administrator whose school cannot be decrypted to sign-in', async () => {
    const id = 'sch-1';
    await unlockedDatabase('admin', id);
    await DB.put(
      'schools',
      { id, email: 'office@hill.test', name: 'Hill School' },
      { queue: false },
    );
    DB.clearSession();
    DB.setPassword('wrong horse');
    await DB.deriveKey(id);
    signIn('admin', id);
    const store = openApp('/admin');
    await waitFor(() => expect(path()).toBe('/login/admin'));
    expect(sent(store)).toMatchObject({
      result: 'error',
      message: 'Could not decrypt school data — please log in again',
    });
  });

  it('reopens the database after a reload and waits for the password instead of leaving', async () => {
    const id = 'sch-2';
    await unlockedDatabase('admin', id);
    await DB.put(
      'schools',
      { id, email: 'office@vale.test', name: 'Vale School' },
      { queue: false },
    );
    // A reload: the page starts with no database open and no key.
    DB.clearSession();
    await DB.close();
    signIn('admin', id);
    const store = openApp('/admin/students');
    await waitFor(() => expect(DB._getDb()?.path ?? '').toContain(roleDatabaseName('admin', id)));
    await waitFor(() => expect(document.querySelector('[data-slot=lock-screen]')).not.toBeNull());
    // Give the layout's read time to fail with the lock.
    await new Promise((r) => setTimeout(r, 500));
    expect(path()).toBe('/admin/students');
    expect(sent(store).notify).toBe(false);
    expect(DB.isLocked()).toBe(true);
  });

  it('keeps another role out: no database, no engine, no request', async () => {
    signIn('teacher', 't-1');
    const store = openApp('/admin');
    await waitFor(() => expect(path()).toBe('/login/admin'));
    expect(sent(store)).toMatchObject({ result: 'error', message: 'school data not found' });
    // The message is on the screen, not only in the store.
    expect(await screen.findByText('school data not found')).toBeTruthy();
    expect(DB._getDb()).toBeNull();
    const files = await readdir(bridge.configDir).catch(() => [] as string[]);
    expect(files.filter((f) => f.startsWith('tarven-admin-'))).toEqual([]);
    await new Promise((r) => setTimeout(r, 300));
    const { requests } = await server.control<{ requests: unknown[] }>('GET', '/requests');
    expect(requests).toEqual([]);
  });

  it.each([['{broken'], [JSON.stringify({ name: 'No id', type: 'admin' })]])(
    'counts stored sign-in %s as nobody',
    async (stored) => {
      localStorage.setItem('auth', stored);
      openApp('/admin');
      await waitFor(() => expect(path()).toBe('/login/admin'));
      expect(DB._getDb()).toBeNull();
    },
  );

  it('loads the signed-in school into the store and draws the frame', async () => {
    const seeded = await server.seed();
    const id = seeded.school.id;
    await unlockedDatabase('admin', id, 'adminpass');
    await DB.put(
      'schools',
      { id, email: 'admin@school.test', name: 'Hill Top School' },
      { queue: false },
    );
    sessionStorage.setItem('token', seeded.school.token);
    signIn('admin', id, 'hill top');
    // The administrator's layout reads its own record once each time it is drawn, and it is
    // drawn whenever its role shell is; the layout takes the hook from its module when it draws,
    // so a spy there (put back by `restoreAllMocks` after each test) counts the draws.
    const reads = vi.spyOn(ownRecord, 'useOwnRecord');
    const adminDraws = () =>
      reads.mock.calls.filter(([spec]) => spec === OWN_RECORD_SPECS.admin).length;
    const store = openApp('/admin');
    await waitFor(() => expect(store.getState().school.school.name).toBe('Hill Top School'));
    expect(path()).toBe('/admin');
    expect(screen.getByTestId('avatar-initial').textContent).toBe('H');
    expect(screen.getByRole('link', { name: 'Settings' }).getAttribute('href')).toBe(
      '/admin/settings',
    );
    expect(screen.getByRole('link', { name: 'Help' }).getAttribute('href')).toBe('/admin/help');

    // A notice (or any other change of the store that leaves the school as it is) does not draw
    // the whole area again.
    const before = adminDraws();
    expect(before).toBeGreaterThan(0);
    for (const text of ['Saved', 'Saved again', 'Saved once more'])
      act(() => {
        store.dispatch(setNotification(notificationPayload('success', text)));
      });
    expect(sent(store).message).toBe('Saved once more');
    expect(adminDraws()).toBe(before);
  });
});
