// @vitest-environment page
import '../../test/support/matchMedia';
import {
  ApolloClient,
  ApolloLink,
  ApolloProvider,
  InMemoryCache,
  Observable,
} from '@apollo/client';
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { Provider } from 'react-redux';
import { createMemoryRouter } from 'react-router-dom';
import { afterEach, beforeAll, expect, it, vi } from 'vitest';
import { closeSockets, idleSocket } from '../../test/support/socketClients';
import { SocketProvider } from '../sync/socket';
import { createAppStore } from '../ui/store';

// The role areas and the full page registry are read when something asks for them: counted here.
const reads = vi.hoisted(() => ({ count: 0, areas: 0 }));
vi.mock('./pageRegistry', () => {
  reads.count += 1;
  return { PAGE_REGISTRY: {} };
});
vi.mock('./areaPages', () => {
  reads.areas += 1;
  return { AREA_PAGES: {} };
});

// The application's whole module graph is loaded first, on its own clock: on a busy two-core
// machine its first transform alone can take most of a test's time.
let App: (typeof import('./App'))['App'];
beforeAll(async () => {
  ({ App } = await import('./App'));
}, 180_000);

afterEach(() => {
  cleanup();
  closeSockets();
});

it('keeps the sign-in form usable while only the small area chunk is read, and leaves the rest unread through the sign-in', async () => {
  const store = createAppStore(
    { put: async () => null, bulkPut: async () => null, putTeacher: async () => null },
    { warn: () => undefined, error: () => undefined },
  );
  // The server refuses the sign-in: the page has answered it once its refusal is shown.
  const client = new ApolloClient({
    cache: new InMemoryCache(),
    link: new ApolloLink(() => Observable.of({ errors: [{ message: 'Wrong email or password' }] })),
  });
  render(
    <ApolloProvider client={client}>
      <Provider store={store}>
        <SocketProvider client={idleSocket()}>
          <App
            createRouter={(routes) => createMemoryRouter(routes, { initialEntries: ['/login'] })}
          />
        </SocketProvider>
      </Provider>
    </ApolloProvider>,
  );
  const password = await screen.findByLabelText('Password');
  // Frames and timers go by while the form is drawn and filled in.
  await act(() => new Promise((done) => setTimeout(done, 50)));
  fireEvent.change(await screen.findByLabelText('Email'), {
    target: { value: 'head@school.test' },
  });
  fireEvent.change(password, { target: { value: 'secret-pass' } });
  // The areas a sign-in opens were read in an idle moment after the first paint; the rest not.
  expect(reads.areas).toBe(1);
  expect(reads.count).toBe(0);
  expect((password as HTMLInputElement).value).toBe('secret-pass');
  expect(screen.getByRole('button', { name: 'Sign in' })).toHaveProperty('disabled', false);

  // Reading every other page while the sign-in runs would hold its answer and its key on the
  // page's thread: they wait until an area has been drawn.
  fireEvent.submit(password.closest('form')!);
  expect(await screen.findByText('Wrong email or password')).toBeTruthy();
  expect(reads.count).toBe(0);
});
