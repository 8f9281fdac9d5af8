// The host opens the page as "/index.html"; the application's own start page is "/".
export function normaliseStartPath(
  location: Location = window.location,
  history: History = window.history,
) {
  if (location.pathname === '/index.html') {
    history.replaceState(history.state, '', `/${location.search}${location.hash}`);
  }
}
