import { readStoredAuth } from '../auth/storedAuth';

/** Where the start page sends a computer on which nobody has signed in yet. */
export const SIGN_IN_PATH = '/login';

// The host opens the page as "/index.html"; the application's own start page is "/". On a
// computer where nobody has signed in yet the start page only sends the window on to the sign-in
// form, so the window starts there: its first draw is the form, not a pass through the start page.
export function normaliseStartPath(
  location: Location = window.location,
  history: History = window.history,
  storage: Pick<Storage, 'getItem'> = window.localStorage,
) {
  if (location.pathname === '/index.html') {
    const start = readStoredAuth(storage) ? '/' : SIGN_IN_PATH;
    history.replaceState(history.state, '', `${start}${location.search}${location.hash}`);
  }
}
