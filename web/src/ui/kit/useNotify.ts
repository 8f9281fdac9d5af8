import { useCallback } from 'react';
import { useDispatch } from 'react-redux';
import { notificationPayload, setNotification } from '../store';

export type NotifyKind = 'success' | 'error' | 'warning' | 'info' | 'loading' | 'alert';

/** notify(kind, text): one message through the application's toast channel. */
export function useNotify() {
  const dispatch = useDispatch();
  return useCallback(
    (kind: NotifyKind, text: string) => {
      dispatch(setNotification(notificationPayload(kind, text)));
    },
    [dispatch],
  );
}
