// Renders sign-in pieces the way the page does (store, GraphQL client, router) over a session
// harness, with a mark of the current path and the messages sent through the channel.
import { ApolloProvider } from '@apollo/client';
import { render } from '@testing-library/react';
import type { ReactElement } from 'react';
import { Provider } from 'react-redux';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router-dom';
import { SessionDepsContext } from '../../src/auth/useSessionDeps';
import { createAppStore, type AppStore } from '../../src/ui/store/createAppStore';
import type { SessionHarness } from './sessionHarness';

function PathMark() {
  const location = useLocation();
  return <output data-testid="path">{location.pathname}</output>;
}

export interface Rendered {
  store: AppStore;
  /** Every message sent through the channel, as "result: message". */
  messages: string[];
  path(): string;
}

export function renderSession(
  h: SessionHarness,
  routes: Record<string, ReactElement>,
  /** The first path, or a path with the route state it is opened with. */
  start: string | { pathname: string; state: unknown },
  store: AppStore = createAppStore(h.db, { warn: () => undefined, error: () => undefined }),
): Rendered {
  const messages: string[] = [];
  store.subscribe(() => {
    const n = store.getState().notification;
    const line = `${n.result}: ${n.message}`;
    if (n.notify && messages.at(-1) !== line) messages.push(line);
  });
  const view = render(
    <Provider store={store}>
      <ApolloProvider client={h.handle.client}>
        <SessionDepsContext.Provider value={h.deps}>
          <MemoryRouter initialEntries={[start]}>
            <Routes>
              {Object.entries(routes).map(([path, element]) => (
                <Route key={path} path={path} element={element} />
              ))}
            </Routes>
            <PathMark />
          </MemoryRouter>
        </SessionDepsContext.Provider>
      </ApolloProvider>
    </Provider>,
  );
  return {
    store,
    messages,
    path: () => view.getByTestId('path').textContent ?? '',
  };
}
