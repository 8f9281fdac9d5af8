// A live subscription that outlives a broken link. The socket gives up after a few tries and ends
// every subscription with an error, and Apollo's hook then stays ended: a live screen (a sports
// scoreboard, a register) would stop following for good. This one is asked for again after a
// pause, and at once when the socket connects again for someone else (the sync engine's own
// subscription comes back after a break).
import {
  useSubscription,
  type DocumentNode,
  type OperationVariables,
  type SubscriptionHookOptions,
  type TypedDocumentNode,
} from '@apollo/client';
import { useEffect, useRef } from 'react';
import { liveRetryPause } from '@/sync/liveRetry';
import { useRequestTrackers } from '@/sync/requestTrackers';

export function useLiveSubscription<
  TData = unknown,
  TVariables extends OperationVariables = OperationVariables,
>(
  document: DocumentNode | TypedDocumentNode<TData, TVariables>,
  options: SubscriptionHookOptions<TData, TVariables> = {},
) {
  const breaks = useRef(0);
  const onData = options.onData;
  const result = useSubscription<TData, TVariables>(document, {
    ...options,
    onData: (answer) => {
      breaks.current = 0;
      onData?.(answer);
    },
  });
  // The hook hands out a new `restart` on renders; the timer must not be reset by each of them.
  const restart = useRef(result.restart);
  restart.current = result.restart;
  const failed = !!result.error && !options.skip;

  useEffect(() => {
    if (!failed) return;
    const timer = setTimeout(() => restart.current(), liveRetryPause(breaks.current));
    breaks.current += 1;
    return () => clearTimeout(timer);
  }, [failed, result.error]);

  const liveLink = useRequestTrackers()?.liveLink;
  useEffect(() => {
    if (!failed || !liveLink) return;
    return liveLink.onConnected(() => restart.current());
  }, [failed, liveLink]);

  return result;
}
