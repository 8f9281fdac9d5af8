// jsdom has no `matchMedia`; the toast library asks it whether motion should be reduced.
// Importing this module answers "no match" to every query. The answer goes on the page's window
// itself, not on the global scope: page files share their worker's window and this module, which
// runs once, while what a file assigns to the global scope is undone when the file ends.
const page = (globalThis as { jsdom?: { window: Window } }).jsdom?.window ?? globalThis.window;
if (page && typeof page.matchMedia !== 'function') {
  page.matchMedia = (query: string) =>
    ({
      matches: false,
      media: query,
      onchange: null,
      addEventListener: () => undefined,
      removeEventListener: () => undefined,
      addListener: () => undefined,
      removeListener: () => undefined,
      dispatchEvent: () => false,
    }) as MediaQueryList;
}
