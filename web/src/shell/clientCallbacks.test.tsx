// @vitest-environment page
import '../../test/support/matchMedia';
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { Provider } from 'react-redux';
import { afterEach, expect, it, vi } from 'vitest';
import { MemoryStorage } from '../../test/support/memoryStorage';
import { SessionExpiry } from '../sync/sessionExpiry';
import { createAppStore, NotificationPortal } from '../ui/store';
import { clientCallbacks } from './clientCallbacks';

afterEach(cleanup);

it('ends an expired session with one alert, and loads sign-in only after "Ok"', () => {
  const store = createAppStore(
    { put: async () => null, bulkPut: async () => null, putTeacher: async () => null },
    { warn: () => undefined, error: () => undefined },
  );
  const load = vi.fn();
  const stopRefresh = vi.fn();
  const session = new MemoryStorage();
  const local = new MemoryStorage();
  session.setItem('token', 'jwt');
  local.setItem('auth', JSON.stringify({ id: 't1', type: 'teacher' }));
  const expiry = new SessionExpiry(clientCallbacks(store.dispatch, load, stopRefresh), {
    session,
    local,
  });
  render(
    <Provider store={store}>
      <NotificationPortal />
    </Provider>,
  );

  act(() => {
    expiry.expire();
    expiry.expire();
  });
  expect(stopRefresh).toHaveBeenCalledTimes(1);
  expect(screen.getAllByRole('alertdialog')).toHaveLength(1);
  expect(screen.getByRole('alertdialog').textContent).toContain(
    'Your session has expired. Please log in again.',
  );
  expect(load).not.toHaveBeenCalled();

  fireEvent.click(screen.getByRole('button', { name: 'Ok' }));
  expect(load).toHaveBeenCalledTimes(1);
  expect(load).toHaveBeenCalledWith('/login/teacher');
  expect(screen.queryByRole('alertdialog')).toBeNull();
});
