// The GraphQL client's request trackers, handed to the components that show them (the
// connection banner, the saving pill and the ages of notifications).
import { createContext, useContext, type ReactNode } from 'react';
import type { FailedRequestTracker } from './failedRequestTracker';
import type { LiveLink } from './liveLink';
import type { SavingTracker } from './savingTracker';
import type { ServerClock } from './serverClock';

export interface RequestTrackers {
  failedRequests: FailedRequestTracker;
  saving: SavingTracker;
  /** How far the server's clock is from ours, for ages measured on the server's time. */
  serverClock?: ServerClock;
  /** The subscription socket's connections, after which the store notices are live again. */
  liveLink?: LiveLink;
}

const RequestTrackersContext = createContext<RequestTrackers | null>(null);

export function RequestTrackersProvider({
  trackers,
  children,
}: {
  trackers: RequestTrackers;
  children: ReactNode;
}) {
  return (
    <RequestTrackersContext.Provider value={trackers}>{children}</RequestTrackersContext.Provider>
  );
}

/** The trackers, or null where no client hands them down. */
export function useRequestTrackers(): RequestTrackers | null {
  return useContext(RequestTrackersContext);
}
