// @vitest-environment page
// `App` registers its start-up effects in one fixed order.
import '@test/support/matchMedia';
import { cleanup, render } from '@testing-library/react';
import { useEffect } from 'react';
import { Provider } from 'react-redux';
import { createMemoryRouter } from 'react-router-dom';
import { afterAll, afterEach, beforeAll, expect, it, vi } from 'vitest';
import { closeSockets, idleSocket } from '@test/support/socketClients';
import { SocketProvider } from '../../sync/socket';
import { createAppStore } from '../../ui/store';
import { App } from '../App';
import * as activity from '../activity';
import * as desktopNotificationPermission from './useDesktopNotificationPermission';
import * as reconnectWhenOnline from './useReconnectWhenOnline';
import * as schoolRoom from './useSchoolRoom';
import * as webPush from './useWebPush';

const ran: string[] = [];

/** The real hook, preceded by an effect that notes when effects of its kind are registered. */
function noting<A extends unknown[], R>(name: string, hook: (...args: A) => R) {
  return (...args: A): R => {
    useEffect(() => void ran.push(name), []);
    return hook(...args);
  };
}

// The start-up code reads each hook from its module when `App` renders, so a spy on the export
// is what runs. The real hooks are taken before the spies replace them, and the spies go when
// the file ends: the worker's later files use the same modules.
const spies: { mockRestore(): void }[] = [];
beforeAll(() => {
  const { useReconnectWhenOnline } = reconnectWhenOnline;
  const { useActivityReporting, useNoContextMenu } = activity;
  const { useSchoolRoom } = schoolRoom;
  const { useDesktopNotificationPermission } = desktopNotificationPermission;
  const { useWebPush } = webPush;
  spies.push(
    vi
      .spyOn(reconnectWhenOnline, 'useReconnectWhenOnline')
      .mockImplementation(noting('connectivity', useReconnectWhenOnline)),
    vi
      .spyOn(activity, 'useActivityReporting')
      .mockImplementation(noting('activity', useActivityReporting)),
    vi
      .spyOn(activity, 'useNoContextMenu')
      .mockImplementation(noting('context menu', useNoContextMenu)),
    vi.spyOn(schoolRoom, 'useSchoolRoom').mockImplementation(noting('school room', useSchoolRoom)),
    vi
      .spyOn(desktopNotificationPermission, 'useDesktopNotificationPermission')
      .mockImplementation(noting('notification permission', useDesktopNotificationPermission)),
    vi.spyOn(webPush, 'useWebPush').mockImplementation(noting('web push', useWebPush)),
  );
});
afterAll(() => {
  for (const spy of spies.splice(0)) spy.mockRestore();
});

afterEach(() => {
  cleanup();
  closeSockets();
});

it('runs the six start-up effects in their order, once', () => {
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  const store = createAppStore(
    { put: async () => null, bulkPut: async () => null, putTeacher: async () => null },
    { warn: () => undefined, error: () => undefined },
  );
  render(
    <Provider store={store}>
      <SocketProvider client={idleSocket()}>
        <App
          createRouter={(routes) => createMemoryRouter(routes, { initialEntries: ['/nowhere'] })}
          startup={{ activity: { touchActivity: () => undefined, now: () => 0 } }}
        />
      </SocketProvider>
    </Provider>,
  );
  expect(ran).toEqual([
    'connectivity',
    'activity',
    'school room',
    'notification permission',
    'context menu',
    'web push',
  ]);
});
