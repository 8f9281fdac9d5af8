import {
  ApolloClient,
  ApolloLink,
  HttpLink,
  InMemoryCache,
  Observable,
  split,
  type NormalizedCacheObject,
} from '@apollo/client';
import { setContext } from '@apollo/client/link/context';
import { onError } from '@apollo/client/link/error';
import { removeTypenameFromVariables } from '@apollo/client/link/remove-typename';
import { GraphQLWsLink } from '@apollo/client/link/subscriptions';
import { getMainDefinition } from '@apollo/client/utilities';
import { createClient, type Client as WsClient } from 'graphql-ws';
import { firstFrameLink } from './firstFrameRequests';
import { LiveLink } from './liveLink';
import { FailedRequestTracker } from './failedRequestTracker';
import { isBackgroundOperation } from './operationKinds';
import { SavingTracker } from './savingTracker';
import { ServerClock } from './serverClock';
import { buildServerSettings, type ServerSettings } from './serverSettings';
import { ServerUnreachable } from './serverUnreachable';
import {
  readToken,
  SessionExpiry,
  type SessionExpiryCallbacks,
  type SessionStorages,
} from './sessionExpiry';

export interface GraphQLClientOptions {
  /** Session expiry's side effects, wired by the shell. */
  readonly callbacks: SessionExpiryCallbacks;
  readonly settings?: ServerSettings;
  /** Where the token (`token`) and the signed-in user (`auth`) are kept. */
  readonly storages?: SessionStorages;
  readonly fetch?: typeof fetch;
  /** WebSocket constructor for runtimes without a global one. */
  readonly webSocketImpl?: unknown;
  readonly now?: () => number;
  /** The browser path of the page on screen. */
  readonly currentPath?: () => string;
}

export interface GraphQLClientHandle {
  readonly client: ApolloClient<NormalizedCacheObject>;
  readonly serverClock: ServerClock;
  readonly failedRequests: FailedRequestTracker;
  readonly saving: SavingTracker;
  readonly sessionExpiry: SessionExpiry;
  /** The subscription socket's connections. */
  readonly liveLink: LiveLink;
  /** Stops the client and closes the subscription socket. */
  dispose(): Promise<void>;
}

/** The subscription socket retries a dropped connection this many times. */
export const SOCKET_RETRY_ATTEMPTS = 5;

const bearer = (token: string | null) => (token ? `Bearer ${token}` : '');

function browserStorages(): SessionStorages {
  return { session: globalThis.sessionStorage, local: globalThis.localStorage };
}

function isSubscription(operation: { query: Parameters<typeof getMainDefinition>[0] }) {
  const def = getMainDefinition(operation.query);
  return def.kind === 'OperationDefinition' && def.operation === 'subscription';
}

function isMutation(operation: { query: Parameters<typeof getMainDefinition>[0] }) {
  const def = getMainDefinition(operation.query);
  return def.kind === 'OperationDefinition' && def.operation === 'mutation';
}

function savingLink(saving: SavingTracker): ApolloLink {
  return new ApolloLink((operation, forward) => {
    if (!isMutation(operation)) return forward(operation);
    const finish = saving.begin(operation.operationName);
    return new Observable((observer) => {
      const sub = forward(operation).subscribe({
        next: (value) => observer.next(value),
        error: (err) => {
          finish();
          observer.error(err);
        },
        complete: () => {
          finish();
          observer.complete();
        },
      });
      return () => {
        finish();
        sub.unsubscribe();
      };
    });
  });
}

/**
 * The context of a read that needs no sign-in (a classroom screen's): it goes without the token,
 * and a refusal of it never ends the session of whoever is signed in on this computer.
 */
export const PUBLIC_READ = { publicRead: true } as const;

function errorLink(failed: FailedRequestTracker, expiry: SessionExpiry): ApolloLink {
  return onError(({ graphQLErrors, networkError, operation }) => {
    // An HTTP answer with a status means the server was reached; only a lost request marks
    // the page as cut off.
    if (networkError && !('statusCode' in networkError)) failed.mark(operation.operationName);
    if (operation.getContext().publicRead === true) return;
    if (graphQLErrors?.some((e) => e.extensions?.code === 'UNAUTHENTICATED')) expiry.expire();
  });
}

function clearFailedRouteLink(failed: FailedRequestTracker): ApolloLink {
  return new ApolloLink((operation, forward) => {
    if (isBackgroundOperation(operation.operationName)) return forward(operation);
    return forward(operation).map((result) => {
      failed.clear();
      return result;
    });
  });
}

export function createGraphQLClient(options: GraphQLClientOptions): GraphQLClientHandle {
  const settings = options.settings ?? buildServerSettings();
  const storages = options.storages ?? browserStorages();
  const baseFetch = options.fetch ?? ((input, init) => globalThis.fetch(input, init));
  const now = options.now ?? Date.now;
  const currentPath = options.currentPath ?? (() => globalThis.location?.pathname ?? '/');

  const serverClock = new ServerClock();
  const failedRequests = new FailedRequestTracker(currentPath);
  const saving = new SavingTracker();
  const sessionExpiry = new SessionExpiry(options.callbacks, storages);

  const timedFetch: typeof fetch = async (input, init) => {
    let response: Response;
    try {
      response = await baseFetch(input, init);
    } catch (error) {
      // A cancelled request stays a cancellation; a lost one reads as one to the user.
      if (init?.signal?.aborted) throw error;
      throw new ServerUnreachable(error);
    }
    serverClock.update(response.headers.get('date'), now());
    return response;
  };

  // The token is read at every request and every socket connection, never cached: sign-in,
  // refresh and expiry change it under the client.
  const authLink = setContext((_, { headers, publicRead }) =>
    publicRead === true
      ? { headers }
      : { headers: { ...headers, authorization: bearer(readToken(storages)) } },
  );

  const httpChain = ApolloLink.from([
    savingLink(saving),
    errorLink(failedRequests, sessionExpiry),
    clearFailedRouteLink(failedRequests),
    authLink,
    new HttpLink({ uri: settings.graphqlUrl, fetch: timedFetch }),
  ]);

  const liveLink = new LiveLink();
  const wsClient: WsClient = createClient({
    url: settings.graphqlSocketUrl,
    lazy: true,
    retryAttempts: SOCKET_RETRY_ATTEMPTS,
    on: { connected: () => liveLink.connected() },
    connectionParams: () => ({ authorization: bearer(readToken(storages)) }),
    ...(options.webSocketImpl ? { webSocketImpl: options.webSocketImpl } : {}),
  });

  const link = ApolloLink.from([
    firstFrameLink(),
    removeTypenameFromVariables(),
    split(isSubscription, new GraphQLWsLink(wsClient), httpChain),
  ]);

  const client = new ApolloClient({
    link,
    cache: new InMemoryCache(),
    defaultOptions: {
      watchQuery: { errorPolicy: 'all' },
      query: { errorPolicy: 'all' },
      mutate: { errorPolicy: 'all' },
    },
  });

  return {
    client,
    serverClock,
    failedRequests,
    saving,
    sessionExpiry,
    liveLink,
    async dispose() {
      client.stop();
      await wsClient.dispose();
    },
  };
}
