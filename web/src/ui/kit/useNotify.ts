import { useCallback } from 'react';
import { useAppDispatch } from '../store/hooks';
import { notificationPayload, setNotification } from '../store/notificationSlice';

export type NotifyKind = 'success' | 'error' | 'warning' | 'info' | 'loading' | 'alert';

/** notify(kind, text): one message through the application's toast channel. */
export function useNotify() {
  const dispatch = useAppDispatch();
  return useCallback(
    (kind: NotifyKind, text: string) => {
      dispatch(setNotification(notificationPayload(kind, text)));
    },
    [dispatch],
  );
}
