import { ApolloProvider } from '@apollo/client';
import { StrictMode } from 'react';
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import { Provider } from 'react-redux';
import { installNotificationShim } from './platform/notification';
import { App } from './shell/App';
import { installAutomationHooks } from './shell/automationHooks';
import { clientCallbacks } from './shell/clientCallbacks';
import { normaliseStartPath } from './shell/startPath';
import { createGraphQLClient } from './sync/graphqlClient';
import { RequestTrackersProvider } from './sync/requestTrackers';
import { createSocketClient, SocketProvider } from './sync/socket';
import { store } from './ui/store';
import './styles';

// Desktop notifications of the page go through the host's notification plugin.
installNotificationShim();
normaliseStartPath();
installAutomationHooks();

// The store exists from here on (importing it created it); the one GraphQL client follows.
const { client, failedRequests, saving, serverClock, liveLink } = createGraphQLClient({
  callbacks: clientCallbacks(store.dispatch),
});
// The live socket starts connecting at once, before anything renders.
const socket = createSocketClient();

const root = document.getElementById('root');
if (root) {
  const reactRoot = createRoot(root);
  // The first frame is drawn as this script runs rather than in a task of its own: the window
  // has nothing else to do before it, and a task queued behind the page's load events and its
  // first style pass would put the sign-in form off by that much.
  flushSync(() =>
    reactRoot.render(
      <StrictMode>
        <ApolloProvider client={client}>
          <RequestTrackersProvider trackers={{ failedRequests, saving, serverClock, liveLink }}>
            <Provider store={store}>
              <SocketProvider client={socket}>
                <App />
              </SocketProvider>
            </Provider>
          </RequestTrackersProvider>
        </ApolloProvider>
      </StrictMode>,
    ),
  );
}
