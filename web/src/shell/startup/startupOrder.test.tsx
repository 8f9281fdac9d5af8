// @vitest-environment page
// `App` registers its start-up effects in one fixed order.
import '../../../test/support/matchMedia';
import { cleanup, render } from '@testing-library/react';
import { useEffect } from 'react';
import { Provider } from 'react-redux';
import { createMemoryRouter } from 'react-router-dom';
import { afterEach, expect, it, vi } from 'vitest';
import { closeSockets, idleSocket } from '../../../test/support/socketClients';
import { SocketProvider } from '../../sync/socket';
import { createAppStore } from '../../ui/store';
import { App } from '../App';

const ran = vi.hoisted(() => [] as string[]);

/** The real hook, preceded by an effect that notes when effects of its kind are registered. */
function noting<A extends unknown[], R>(name: string, hook: (...args: A) => R) {
  return (...args: A): R => {
    useEffect(() => void ran.push(name), []);
    return hook(...args);
  };
}

vi.mock('./useReconnectWhenOnline', async (real) => {
  const m = await real<typeof import('./useReconnectWhenOnline')>();
  return { ...m, useReconnectWhenOnline: noting('connectivity', m.useReconnectWhenOnline) };
});
vi.mock('../activity', async (real) => {
  const m = await real<typeof import('../activity')>();
  return {
    ...m,
    useActivityReporting: noting('activity', m.useActivityReporting),
    useNoContextMenu: noting('context menu', m.useNoContextMenu),
  };
});
vi.mock('./useSchoolRoom', async (real) => {
  const m = await real<typeof import('./useSchoolRoom')>();
  return { ...m, useSchoolRoom: noting('school room', m.useSchoolRoom) };
});
vi.mock('./useDesktopNotificationPermission', async (real) => {
  const m = await real<typeof import('./useDesktopNotificationPermission')>();
  return {
    ...m,
    useDesktopNotificationPermission: noting(
      'notification permission',
      m.useDesktopNotificationPermission,
    ),
  };
});
vi.mock('./useWebPush', async (real) => {
  const m = await real<typeof import('./useWebPush')>();
  return { ...m, useWebPush: noting('web push', m.useWebPush) };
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
