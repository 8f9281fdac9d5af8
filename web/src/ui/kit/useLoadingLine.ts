import { useCallback } from 'react';
import { useAppDispatch, useAppStore } from '../store/hooks';
import {
  notificationPayload,
  resetNotification,
  setNotification,
} from '../store/notificationSlice';

/**
 * Runs work under a loading line. A message the work sends replaces the line; work that ends
 * without one takes its own line away, and never someone else's.
 */
export function useLoadingLine() {
  const dispatch = useAppDispatch();
  const store = useAppStore();
  return useCallback(
    async <T>(line: string, work: () => Promise<T>): Promise<T> => {
      dispatch(setNotification(notificationPayload('loading', line)));
      try {
        return await work();
      } finally {
        const n = store.getState().notification;
        if (n.result === 'loading' && n.message === line) dispatch(resetNotification());
      }
    },
    [dispatch, store],
  );
}
