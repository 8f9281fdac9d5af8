// What the GraphQL client asks of the page when the server ends the session: the alert goes
// through the message channel, and the full page load to sign-in waits until it has been read.
import { stopTokenRefresh } from '../auth/tokenRefresh';
import type { SessionExpiryCallbacks } from '../sync/sessionExpiry';
import {
  afterAlertClosed,
  notificationPayload,
  setNotification,
  type AppDispatch,
} from '../ui/store';

export function clientCallbacks(
  dispatch: AppDispatch,
  load: (url: string) => void = (url) => window.location.assign(url),
  stopRefresh: () => void = stopTokenRefresh,
): SessionExpiryCallbacks {
  return {
    stopTokenRefresh: stopRefresh,
    alert: (header, message) =>
      dispatch(setNotification(notificationPayload('alert', message, header))),
    navigate: (url) => afterAlertClosed(() => load(url)),
  };
}
