// @vitest-environment page
// The bell and the notifications page against the local school server, with desktop notices
// going through the host's notification shim.
import { ApolloProvider } from '@apollo/client';
import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { createMemoryRouter, RouterProvider } from 'react-router-dom';
import WebSocket from 'ws';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { storeHarness, type StoreHarness } from '@test/support/appStore';
import type { Seeded } from '@test/support/devserverProcess';
import { devserverSuite } from '@test/support/devserverSuite';
import { MemoryStorage } from '@test/support/memoryStorage';
import { RecordedHost } from '@test/support/recordedHost';
import { installNotificationShim } from '../../platform/notification';
import { GET_NOTIFICATIONS } from '../../sync/operations/notificationDocuments';
import { createGraphQLClient, type GraphQLClientHandle } from '../../sync/graphqlClient';
import { serverSettingsFrom } from '../../sync/serverSettings';
import { setSchool } from '../store';
import { NotificationHub } from './notificationHub';
import { NotificationsBell } from './NotificationsBell';
import { NotificationsPage } from './NotificationsPage';
import { MARK_READ_FAILED } from './useNotifications';

const live = devserverSuite();

let handle: GraphQLClientHandle | null = null;
const realNotification = globalThis.Notification;

beforeEach(async () => {
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
});
afterEach(async () => {
  cleanup();
  await handle?.dispose();
  handle = null;
  RecordedHost.uninstall();
  Object.defineProperty(globalThis, 'Notification', {
    value: realNotification,
    configurable: true,
    writable: true,
  });
  vi.restoreAllMocks();
});

interface Opened {
  seeded: Seeded;
  host: RecordedHost;
  harness: StoreHarness;
  router: ReturnType<typeof createMemoryRouter>;
}

const notify = (seeded: Seeded, fields: Record<string, unknown>) =>
  live.server.control<{ notification: { id: string } }>('POST', '/publish', {
    channel: 'notification',
    recipient: seeded.school.id,
    ...fields,
  });

/** An administrator's bell and notifications page side by side, as the frame shows them. */
async function open(
  path: string,
  before: (seeded: Seeded) => Promise<unknown> = async () => undefined,
  show: 'both' | 'page' = 'both',
): Promise<Opened> {
  const seeded = await live.server.seed();
  await before(seeded);
  const host = new RecordedHost().install();
  installNotificationShim();
  const session = new MemoryStorage();
  session.setItem('token', seeded.school.token);
  handle = createGraphQLClient({
    settings: serverSettingsFrom({ VITE_SERVER_ORIGIN: live.server.url }),
    storages: { session, local: new MemoryStorage() },
    webSocketImpl: WebSocket,
    callbacks: {
      stopTokenRefresh: () => undefined,
      alert: () => undefined,
      navigate: () => undefined,
    },
  });
  const harness = storeHarness();
  harness.store.dispatch(setSchool({ id: seeded.school.id, name: 'Hill Top School' }));
  const hub = new NotificationHub();
  const router = createMemoryRouter(
    [
      {
        path: '*',
        element: (
          <>
            {show === 'both' && <NotificationsBell onViewAll={() => undefined} options={{ hub }} />}
            <NotificationsPage options={{ hub }} />
          </>
        ),
      },
    ],
    { initialEntries: [path] },
  );
  render(
    <ApolloProvider client={handle.client}>
      {harness.wrap(<RouterProvider router={router} />)}
    </ApolloProvider>,
  );
  return { seeded, host, harness, router };
}

const bellButton = () => screen.getByRole('button', { name: /^Notifications/ });
const pageList = () =>
  within(screen.getByRole('heading', { name: 'Notifications' }).closest('section')!);

/** The server holds the live subscription (the lists of one page share it). */
async function subscribed() {
  await waitFor(async () =>
    expect((await live.server.requests('OnNotificationCreated')).length).toBeGreaterThan(0),
  );
}

/** The page alone, opened on two unread notifications, "One" and "Two". */
const openPageWithOneAndTwo = () =>
  open(
    '/admin',
    async (s) => {
      await notify(s, { title: 'One' });
      await notify(s, { title: 'Two' });
    },
    'page',
  );

describe('notifications', () => {
  it('shows a new notification once on the desktop and counts it once, though two lists hear it', async () => {
    const { seeded, host } = await open('/admin');
    await waitFor(() => expect(screen.getByText('No notifications yet.')).toBeTruthy());
    expect(bellButton().getAttribute('aria-label')).toBe('Notifications');
    await subscribed();

    await notify(seeded, { title: 'Timetable published', message: 'Term two is ready.' });
    await waitFor(() =>
      expect(bellButton().getAttribute('aria-label')).toBe('Notifications, 1 unread'),
    );
    expect(host.callsOf('plugin:notification|notify')).toEqual([
      { title: 'Timetable published', body: 'Term two is ready.' },
    ]);
    // The page's list hears the same notice on its own; it may draw after the bell.
    await waitFor(() => expect(pageList().getByText('Timetable published')).toBeTruthy());
    fireEvent.click(bellButton());
    const dropdown = within(screen.getByRole('dialog', { name: 'Notifications' }));
    expect(dropdown.getByText('Timetable published')).toBeTruthy();
    expect(dropdown.getByText('just now')).toBeTruthy();
    // The count is the server's as well as the page's.
    await waitFor(() => expect(screen.getByText('1 unread')).toBeTruthy());
  });

  it('puts an item back to unread when the server refuses to mark it read', async () => {
    const { harness } = await open('/admin', (seeded) =>
      notify(seeded, { title: 'Fees reminder', message: 'Due Friday', type: 'REMINDER' }),
    );
    await waitFor(() => expect(pageList().getByText('Fees reminder')).toBeTruthy());
    await live.server.control('POST', '/fail', {
      operation: 'MarkNotificationRead',
      code: 'INTERNAL_SERVER_ERROR',
    });
    fireEvent.click(pageList().getByText('Fees reminder'));
    await waitFor(() => expect(harness.toasts).toContainEqual(['error', MARK_READ_FAILED]));
    expect(pageList().getByRole('img', { name: 'Unread' })).toBeTruthy();
    await waitFor(() => expect(screen.getByText('1 unread')).toBeTruthy());
  });

  it('empties the "Unread" list at once on "Mark all read", and the server agrees', async () => {
    await openPageWithOneAndTwo();
    await waitFor(() => expect(screen.getByText('2 unread')).toBeTruthy());
    fireEvent.click(screen.getByRole('tab', { name: 'Unread' }));
    await waitFor(() => {
      expect(pageList().getByText('One')).toBeTruthy();
      expect(pageList().getByText('Two')).toBeTruthy();
    });
    act(() => fireEvent.click(screen.getByRole('button', { name: 'Mark all read' })));
    // Emptied in the same turn, before the server has answered.
    expect(pageList().queryByText('One')).toBeNull();
    expect(pageList().queryByText('Two')).toBeNull();
    // A reload started by the server's own notice may still be showing its loading line.
    await waitFor(() => expect(screen.getByText('No unread notifications.')).toBeTruthy());
    await waitFor(async () =>
      expect(await live.server.requests('MarkAllNotificationsRead')).toHaveLength(1),
    );
    fireEvent.click(screen.getByRole('tab', { name: 'All' }));
    await waitFor(() => expect(pageList().getByText('One')).toBeTruthy());
    expect(pageList().queryByRole('img', { name: 'Unread' })).toBeNull();
    expect(screen.queryByText(/unread$/)).toBeNull();
  });

  it('shows the whole list on "All" pressed while "Mark all read" is on its way, all read', async () => {
    await openPageWithOneAndTwo();
    fireEvent.click(screen.getByRole('tab', { name: 'Unread' }));
    await waitFor(() => expect(pageList().getByText('Two')).toBeTruthy());

    // The marking's answer lands while the "All" tab's first read is still out.
    const client = handle!.client;
    const mutate = client.mutate.bind(client);
    const query = client.query.bind(client);
    let answerMarking = () => undefined as void;
    let answerRead = () => undefined as void;
    const marking = new Promise<void>((r) => (answerMarking = r));
    const reading = new Promise<void>((r) => (answerRead = r));
    let marked: Promise<unknown> = Promise.resolve();
    let readsOut = 0;
    vi.spyOn(client, 'mutate').mockImplementation((options) => {
      marked = marking.then(() => mutate(options));
      return marked as never;
    });
    vi.spyOn(client, 'query').mockImplementation((options) => {
      if (options.query !== GET_NOTIFICATIONS) return query(options);
      readsOut += 1;
      return reading.then(() => query(options)) as never;
    });
    act(() => fireEvent.click(screen.getByRole('button', { name: 'Mark all read' })));
    fireEvent.click(screen.getByRole('tab', { name: 'All' }));
    await waitFor(() => expect(readsOut).toBe(1));
    await act(async () => {
      answerMarking();
      await marked;
      await new Promise((r) => setTimeout(r, 0));
    });
    expect(await live.server.requests('MarkAllNotificationsRead')).toHaveLength(1);
    act(() => answerRead());

    await waitFor(() => expect(pageList().getByText('One')).toBeTruthy());
    expect(pageList().getByText('Two')).toBeTruthy();
    expect(pageList().queryByRole('img', { name: 'Unread' })).toBeNull();
  });

  it('marks a notification about a record without a screen read, and opens nothing', async () => {
    let id = '';
    const { router } = await open(
      '/admin/notifications',
      async (s) => {
        ({
          notification: { id },
        } = await notify(s, {
          title: 'Invoice paid',
          entity: { model: 'Invoice', id: 'inv-1' },
        }));
        await notify(s, { title: 'Question flagged', entity: { model: 'Question', id: 'q7' } });
      },
      'page',
    );
    await waitFor(() => expect(pageList().getByText('Invoice paid')).toBeTruthy());
    fireEvent.click(pageList().getByText('Invoice paid'));
    await waitFor(async () => {
      const [call] = await live.server.requests('MarkNotificationRead');
      expect(call?.variables).toEqual({ id });
    });
    expect(router.state.location.pathname).toBe('/admin/notifications');
    await waitFor(() => expect(screen.getByText('1 unread')).toBeTruthy());

    fireEvent.keyDown(pageList().getByText('Question flagged').closest('li')!, { key: 'Enter' });
    await waitFor(() => expect(router.state.location.pathname).toBe('/admin/questions/q7'));
  });

  it('reports a list that does not load, and loads it again on "Retry"', async () => {
    const { harness } = await open(
      '/admin',
      async (s) => {
        await notify(s, { title: 'Back again' });
        await live.server.control('POST', '/fail', {
          operation: 'GetNotifications',
          code: 'INTERNAL_SERVER_ERROR',
          message: 'The list is not available.',
        });
      },
      'page',
    );
    await waitFor(() => expect(screen.getByText('The list is not available.')).toBeTruthy());
    expect(harness.toasts).toContainEqual(['error', 'The list is not available.']);
    fireEvent.click(screen.getByRole('button', { name: 'Retry' }));
    await waitFor(() => expect(pageList().getByText('Back again')).toBeTruthy());
  });
});
