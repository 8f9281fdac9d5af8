// Turns the role's sync engine's events into the status line and toasts. Mounted by each role
// shell inside its engine provider, before the provider starts the engine.
import { useEffect } from 'react';
import { isRetryableSyncError, type SyncEvents } from '../../sync/engine/syncEngine';
import { useSyncEngine } from '../../sync/SyncEngineProvider';
import { useAppDispatch } from '../store/hooks';
import {
  notificationPayload,
  resetStatus,
  setNotification,
  setStatus,
} from '../store/notificationSlice';
import {
  ALL_SYNCED_TEXT,
  conflictText,
  OFFLINE_TEXT,
  ONLINE_TEXT,
  pushErrorText,
  syncCompleteFailedText,
  syncErrorText,
  syncPageText,
  syncStartText,
  syncSuccessText,
} from './syncMessageTexts';

type Handlers = { [K in keyof SyncEvents]?: (payload: SyncEvents[K]) => void };

export function SyncMessages() {
  const engine = useSyncEngine();
  const dispatch = useAppDispatch();

  useEffect(() => {
    // The first full pass counts attempts; every later pass only checks for changes.
    let firstPass = true;
    // Each step is shown; a reader hears only what a person needs: changes sent, a failure.
    const status = (result: string, message: string, announce = false) =>
      dispatch(setStatus({ result, message, announce }));
    const toast = (result: string, message: string) =>
      dispatch(setNotification(notificationPayload(result, message)));

    const handlers: Handlers = {
      syncStart: ({ store, attempt }) =>
        status('loading', syncStartText(store, attempt, firstPass)),
      syncPage: ({ store, total }) => status('loading', syncPageText(store, total)),
      syncSuccess: ({ store, pulled, pushed }) =>
        status('success', syncSuccessText(store, pulled, pushed), pushed > 0),
      syncError: ({ store, attempt, isLast, error }) => {
        const final = isLast || !isRetryableSyncError(error);
        status('error', syncErrorText(store, attempt, final), final);
      },
      syncComplete: (result) => {
        if (result.offline) return;
        if (result.locked) {
          dispatch(resetStatus());
          return;
        }
        firstPass = false;
        if (result.failed.length === 0) status('success', ALL_SYNCED_TEXT);
        else status('error', syncCompleteFailedText(result.failed), true);
      },
      offline: () => toast('warning', OFFLINE_TEXT),
      online: () => toast('info', ONLINE_TEXT),
      locked: () => dispatch(resetStatus()),
      syncPushError: ({ store, count, error }) => {
        console.warn(`[Sync] Push failed for "${store}" (${count} record(s)):`, error);
        toast('warning', pushErrorText(store, count));
      },
      syncConflict: ({ store, count }) => toast('warning', conflictText(store, count)),
    };

    const entries = Object.entries(handlers) as Array<[keyof SyncEvents, (p: unknown) => void]>;
    for (const [event, handler] of entries) engine.on(event, handler);
    return () => {
      for (const [event, handler] of entries) engine.off(event, handler);
    };
  }, [engine, dispatch]);

  return null;
}
