// @vitest-environment page
import { MockedProvider } from '@apollo/client/testing';
import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { Provider } from 'react-redux';
import { createMemoryRouter, RouterProvider } from 'react-router-dom';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createAppStore } from '../../ui/store';
import { NavigationFrame, type NavigationFrameProps } from './NavigationFrame';

beforeEach(() => {
  localStorage.setItem('auth', JSON.stringify({ id: 'u1', name: 'esi', type: 'admin' }));
  // The bell's lists have no server here; their failures are not what these tests look at.
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
});
afterEach(() => {
  cleanup();
  localStorage.clear();
  vi.restoreAllMocks();
});

function openFrame(path: string, props: Partial<NavigationFrameProps> = {}) {
  const store = createAppStore(
    { put: async () => null, bulkPut: async () => null, putTeacher: async () => null },
    { warn: () => undefined, error: () => undefined },
  );
  const router = createMemoryRouter(
    [
      {
        path: '*',
        element: (
          <NavigationFrame
            nav={[{ to: '/admin/students', label: 'Students' }]}
            root="/admin"
            withNotificationsAndHelp
            {...props}
          />
        ),
        children: [{ path: '*', element: <p>screen</p> }],
      },
    ],
    { initialEntries: ['/start', path], initialIndex: 1 },
  );
  render(
    <MockedProvider>
      <Provider store={store}>
        <RouterProvider router={router} />
      </Provider>
    </MockedProvider>,
  );
  return router;
}

describe('the navigation frame', () => {
  it.each([
    '/admin/classes',
    '/admin/classes/c1',
    '/teacher/class/c1/attendance',
    '/admin/students',
  ])('on %s shows the whole top bar', (path) => {
    openFrame(path);
    const bar = within(screen.getByTestId('top-bar'));
    expect(bar.getByRole('link', { name: 'Settings' })).toBeTruthy();
    expect(bar.getByRole('link', { name: 'Help' })).toBeTruthy();
    expect(bar.getByRole('button', { name: 'Account' })).toBeTruthy();
    expect(screen.getByText('screen')).toBeTruthy();
  });

  it.each([
    ['/admin', true],
    ['/teacher', true],
    ['/non-teaching-staff', false],
  ])(
    '%s: the avatar opens the person\'s menu, and its "Sign out" leaves the area',
    async (root, help) => {
      vi.spyOn(console, 'warn').mockImplementation(() => undefined);
      const router = openFrame(`${root}/duties`, { root, withNotificationsAndHelp: help });
      expect(screen.queryByRole('menuitem', { name: 'Sign out' })).toBeNull();
      fireEvent.click(screen.getByRole('button', { name: 'Account' }));
      fireEvent.click(screen.getByRole('menuitem', { name: 'Sign out' }));
      await waitFor(() => expect(router.state.location.pathname).toBe('/login'));
      expect(screen.queryByRole('menu')).toBeNull();
    },
  );

  const ADMIN_LINKS = [
    { to: '/admin', label: 'Home' },
    { to: '/admin/students', label: 'Students' },
    { to: '/admin/staff/teachers', label: 'Staff' },
    { to: '/admin/stafflist', label: 'Staff list' },
  ];

  it.each([
    ['/admin', ['Home']],
    ['/admin/students', ['Students']],
    ['/admin/students/s1/reports/weekly', ['Students']],
    ['/admin/staff/teachers', ['Staff']],
    ['/admin/staff/duties', ['Staff']],
    ['/admin/stafflist', ['Staff list']],
    ['/admin/finance', []],
  ])('on %s marks %j in the sidebar', (path, marked) => {
    openFrame(path, { nav: ADMIN_LINKS });
    const sidebar = within(screen.getByRole('navigation', { name: 'Main' }));
    const current = sidebar
      .getAllByRole('link')
      .filter((l) => l.getAttribute('aria-current') === 'page')
      .map((l) => l.textContent);
    expect(current).toEqual(marked);
  });

  it.each([
    ['Escape is pressed', () => fireEvent.keyDown(screen.getByRole('menuitem'), { key: 'Escape' })],
    ['a press lands outside it', () => fireEvent.mouseDown(screen.getByText('screen'))],
    ['a sidebar link moves to another screen', () => fireEvent.click(screen.getByText('Students'))],
    [
      'the avatar is pressed again',
      () => fireEvent.click(screen.getByRole('button', { name: 'Account' })),
    ],
  ])('the account menu closes when %s', (_, close) => {
    openFrame('/admin/duties');
    const avatar = screen.getByRole('button', { name: 'Account' });
    fireEvent.click(avatar);
    expect(screen.getByRole('menu')).toBeTruthy();
    expect(avatar.getAttribute('aria-expanded')).toBe('true');
    fireEvent.mouseDown(screen.getByRole('menuitem', { name: 'Sign out' }));
    expect(screen.getByRole('menu')).toBeTruthy();
    close();
    expect(screen.queryByRole('menu')).toBeNull();
    expect(avatar.getAttribute('aria-expanded')).toBe('false');
  });

  it('the account menu closes when the screen changes from elsewhere, and Escape gives focus back to the avatar', async () => {
    const router = openFrame('/admin/duties');
    const avatar = screen.getByRole('button', { name: 'Account' });
    fireEvent.click(avatar);
    await act(() => router.navigate('/admin/duties?tab=week'));
    expect(screen.queryByRole('menu')).toBeNull();
    fireEvent.click(avatar);
    const item = screen.getByRole('menuitem', { name: 'Sign out' });
    item.focus();
    fireEvent.keyDown(item, { key: 'Escape' });
    expect(screen.queryByRole('menu')).toBeNull();
    expect(document.activeElement).toBe(avatar);
  });

  it('the down arrow on the avatar opens the menu with its first item focused', () => {
    openFrame('/admin/duties');
    const avatar = screen.getByRole('button', { name: 'Account' });
    avatar.focus();
    fireEvent.keyDown(avatar, { key: 'ArrowDown' });
    expect(document.activeElement).toBe(screen.getByRole('menuitem', { name: 'Sign out' }));
  });

  it('has one main landmark holding the screen, reached first from the keyboard by the skip link', () => {
    openFrame('/admin/students');
    const main = screen.getByRole('main');
    expect(within(main).getByText('screen')).toBeTruthy();
    const skip = screen.getByRole('link', { name: 'Skip to main content' });
    // The first stop: nothing focusable comes before it in the document.
    const stops = document.querySelectorAll('a[href], button, input, select, textarea');
    expect(stops[0]).toBe(skip);
    fireEvent.click(skip);
    expect(document.activeElement).toBe(main);
  });

  it('offers "Back" away from the area home, and goes one step back with it', () => {
    const router = openFrame('/admin/students');
    fireEvent.click(screen.getByRole('button', { name: '← Back' }));
    expect(router.state.location.pathname).toBe('/start');
  });

  it('leaves the back slot empty at the area home', () => {
    openFrame('/admin');
    expect(screen.queryByRole('button', { name: '← Back' })).toBeNull();
  });

  it('shows the initial when the avatar image fails to load', () => {
    openFrame('/admin', { src: 'https://example.invalid/logo.png' });
    const img = document.querySelector('img')!;
    expect(img.getAttribute('src')).toBe('https://example.invalid/logo.png');
    fireEvent.error(img);
    expect(document.querySelector('img')).toBeNull();
    expect(screen.getByTestId('avatar-initial').textContent).toBe('E');
  });

  it('has no help link where the area has no help page', () => {
    openFrame('/non-teaching-staff/duties', {
      root: '/non-teaching-staff',
      withNotificationsAndHelp: false,
    });
    expect(screen.queryByRole('link', { name: 'Help' })).toBeNull();
    expect(screen.getByRole('link', { name: 'Settings' }).getAttribute('href')).toBe(
      '/non-teaching-staff/settings',
    );
  });
});
