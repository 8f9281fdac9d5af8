// @vitest-environment page
import '../../test/support/matchMedia';
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { Provider } from 'react-redux';
import { createMemoryRouter } from 'react-router-dom';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { closeSockets, idleSocket } from '../../test/support/socketClients';
import { SocketProvider } from '../sync/socket';
import { createAppStore } from '../ui/store';
import { ACTIVITY_REPORT_GAP_MS, reportActivity } from './activity';
import { App } from './App';
import { PAGE_REGISTRY } from './pageRegistry';

const VERSION = /project\(\s*\S+\s+VERSION\s+([0-9.]+)/.exec(
  readFileSync(resolve(__dirname, '../../../native/CMakeLists.txt'), 'utf8'),
)![1];

let router: ReturnType<typeof createMemoryRouter>;

function renderApp(path: string, registry = PAGE_REGISTRY) {
  const store = createAppStore(
    { put: async () => null, bulkPut: async () => null, putTeacher: async () => null },
    { warn: () => undefined, error: () => undefined },
  );
  render(
    <Provider store={store}>
      <SocketProvider client={idleSocket()}>
        <App
          registry={registry}
          createRouter={(routes) =>
            (router = createMemoryRouter(routes, { initialEntries: [path] }))
          }
        />
      </SocketProvider>
    </Provider>,
  );
  return store;
}

beforeEach(() => localStorage.clear());
afterEach(() => {
  cleanup();
  closeSockets();
  vi.restoreAllMocks();
});

describe('the page', () => {
  it('holds the mount points in their order', () => {
    const html = readFileSync(resolve(__dirname, '../../index.html'), 'utf8');
    const ids = [...html.matchAll(/<div id="([a-z]+)"><\/div>/g)].map((m) => m[1]);
    expect(ids).toEqual(['notification', 'message', 'form', 'alert', 'root']);
    expect(html).toContain('<html lang="en">');
    expect(html).toContain('<title>TVH Admin</title>');
  });
});

describe('the start page', () => {
  it('sends a computer without a stored user to sign-in', async () => {
    renderApp('/');
    await waitFor(() => expect(router.state.location.pathname).toBe('/login'));
  });

  it.each([
    ['teacher', 'teacher'],
    ['non-teaching-staff', 'non-teaching-staff'],
    ['admin', 'admin'],
  ])('offers a stored %s the offline sign-in of the role', (type, role) => {
    localStorage.setItem('auth', JSON.stringify({ id: 'u1', name: 'Ada', type }));
    renderApp('/');
    expect(screen.getByRole('heading', { level: 1 }).textContent).toBe('Your school deserves more');
    expect(screen.getByText('Tarvenhall')).toBeTruthy();
    expect(screen.getByText(`v${VERSION}`)).toBeTruthy();
    expect(screen.getByAltText('app logo')).toBeTruthy();
    expect(document.querySelector('[data-slot=offline-sign-in]')?.getAttribute('data-role')).toBe(
      role,
    );
    expect(router.state.location.pathname).toBe('/');
  });

  it('counts stored text that does not parse as nobody', async () => {
    localStorage.setItem('auth', '{not json');
    renderApp('/');
    await waitFor(() => expect(router.state.location.pathname).toBe('/login'));
  });
});

describe('the error screen of a role area', () => {
  function Broken(): never {
    throw new Error('the register could not be drawn');
  }

  it('shows what failed and offers the two ways out', async () => {
    const logged = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    renderApp('/admin', { ...PAGE_REGISTRY, 'admin-area': Broken });
    expect(await screen.findByText('Something went wrong')).toBeTruthy();
    expect(screen.getByText('An unexpected error occurred in the application.')).toBeTruthy();
    expect(screen.getByText(/^Error:/).textContent).toBe('Error: the register could not be drawn');
    expect(screen.getByRole('button', { name: 'Go to Homepage' })).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Go Back' })).toBeTruthy();
    expect(logged).toHaveBeenCalledWith('App Error:', expect.any(Error));
  });
});

describe('page-wide behaviour', () => {
  it('prevents the context menu everywhere', () => {
    renderApp('/nowhere');
    const event = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
    screen.getByRole('heading').dispatchEvent(event);
    expect(event.defaultPrevented).toBe(true);
  });

  it('reports activity at most once every 30 seconds', () => {
    let now = 1_000_000;
    const touchActivity = vi.fn();
    const target = new EventTarget() as unknown as Window;
    const stop = reportActivity({ touchActivity, now: () => now, target });
    fireEvent(target as unknown as EventTarget & Element, new Event('mousemove'));
    expect(touchActivity).toHaveBeenCalledTimes(1);
    for (const step of [10_000, 10_000, 9_000]) {
      now += step;
      target.dispatchEvent(new Event('mousemove'));
    }
    target.dispatchEvent(new Event('keydown'));
    expect(touchActivity).toHaveBeenCalledTimes(1);
    now = 1_000_000 + ACTIVITY_REPORT_GAP_MS;
    target.dispatchEvent(new Event('scroll'));
    expect(touchActivity).toHaveBeenCalledTimes(2);
    stop();
    now += 60_000;
    target.dispatchEvent(new Event('mousedown'));
    expect(touchActivity).toHaveBeenCalledTimes(2);
  });
});
