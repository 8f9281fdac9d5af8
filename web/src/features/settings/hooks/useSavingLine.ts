import { useCallback } from 'react';
import { useAppDispatch, useAppStore } from '../../../ui/store/hooks';
import {
  notificationPayload,
  resetNotification,
  setNotification,
} from '../../../ui/store/notificationSlice';

export const SAVING_LINE = 'Saving…';

/**
 * Runs a piece of work under the loading line "Saving…". A toast sent by the work replaces the
 * line; work that ends without one (an error shown under its form) takes the line away itself.
 */
export function useSavingLine() {
  const dispatch = useAppDispatch();
  const store = useAppStore();
  return useCallback(
    async <T>(work: () => Promise<T>): Promise<T> => {
      dispatch(setNotification(notificationPayload('loading', SAVING_LINE)));
      try {
        return await work();
      } finally {
        const n = store.getState().notification;
        if (n.result === 'loading' && n.message === SAVING_LINE) dispatch(resetNotification());
      }
    },
    [dispatch, store],
  );
}
