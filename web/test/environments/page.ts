import type { Environment } from 'vitest/environments';
import { populateGlobal } from 'vitest/environments';
import type { DOMWindow } from 'jsdom';

/**
 * A page (jsdom) environment whose window lives as long as its worker. Vitest's own jsdom
 * environment makes a new window for every file, which is only sound when every file also loads
 * its modules anew: React, the testing library's `screen` and the app's own modules keep the
 * window and document they first saw. Here the files of a worker share their modules and one
 * window, and what a file leaves on the page (nodes, storage, cookies, address, globals it
 * replaced) is put back before the next file starts.
 */

interface Page {
  window: DOMWindow;
  /** The names the window lends the global scope. */
  keys: string[];
  /** The global scope's own properties (Node's fetch, timers, …) as they were before any file. */
  before: Map<string | symbol, PropertyDescriptor>;
}

const PAGE = Symbol.for('tvh.test.pageWindow');
const ADDRESS = 'http://localhost:3000/';
// Names by which the page reaches its own window: the global scope itself.
const SELF_NAMES = ['window', 'self', 'top', 'parent'];
// The runner keeps its own state here between files; it is not a file's to put back.
const RUNNER_OWNED = /^__vitest|^__VITEST/;

type Scope = typeof globalThis & { [PAGE]?: Page; jsdom?: unknown };

/** Each file gets the window's names anew, so a value one file assigned to one is gone. */
function lendWindow(scope: Scope, win: DOMWindow, keys: string[]): void {
  const source = win as unknown as Record<string, unknown>;
  for (const key of keys) {
    const value = source[key];
    const bound =
      typeof value === 'function' && key[0] !== key[0].toUpperCase()
        ? (value as (...args: unknown[]) => unknown).bind(win)
        : undefined;
    let assigned: { value: unknown } | undefined;
    Object.defineProperty(scope, key, {
      get: () => (assigned ? assigned.value : (bound ?? source[key])),
      set: (next: unknown) => {
        assigned = { value: next };
      },
      configurable: true,
    });
  }
  const self = scope as unknown as Record<string, unknown>;
  for (const key of SELF_NAMES) self[key] = scope;
  Object.defineProperty(win.document, 'defaultView', {
    get: () => scope,
    enumerable: true,
    configurable: true,
  });
}

/** An uncaught error in a page callback fails the file, as it does in Vitest's jsdom. */
function reportWindowErrors(scope: Scope): () => void {
  let listening = 0;
  const report = (event: Event) => {
    const error = (event as ErrorEvent).error as unknown;
    if (listening === 0 && error != null) process.emit('uncaughtException', error as Error);
  };
  const add = scope.addEventListener.bind(scope);
  const remove = scope.removeEventListener.bind(scope);
  add('error', report);
  scope.addEventListener = function (...args: Parameters<typeof add>) {
    if (args[0] === 'error') listening++;
    return add(...args);
  } as typeof add;
  scope.removeEventListener = function (...args: Parameters<typeof remove>) {
    if (args[0] === 'error' && listening) listening--;
    return remove(...args);
  } as typeof remove;
  return () => remove('error', report);
}

function sameDescriptor(a: PropertyDescriptor, b: PropertyDescriptor | undefined): boolean {
  return !!b && a.value === b.value && a.get === b.get && a.set === b.set;
}

/** Leaves the page as a new window would show it. */
function clearPage(scope: Scope, page: Page): void {
  const { document } = page.window;
  (document.activeElement as HTMLElement | null)?.blur?.();
  const root = document.documentElement;
  for (const node of [...root.childNodes])
    if (node !== document.head && node !== document.body) node.remove();
  for (const element of [root, document.head, document.body])
    for (const name of element.getAttributeNames()) element.removeAttribute(name);
  document.head.replaceChildren();
  // The title lives in the head, so it goes with it.
  document.body.replaceChildren();
  for (const cookie of document.cookie.split(';')) {
    const name = cookie.split('=')[0].trim();
    if (name) document.cookie = `${name}=; expires=Thu, 01 Jan 1970 00:00:00 GMT; path=/`;
  }
  page.window.localStorage.clear();
  page.window.sessionStorage.clear();
  if (page.window.location.href !== ADDRESS) page.window.history.replaceState(null, '', ADDRESS);

  // A file that put its own fetch, Blob or timer on the global scope without putting the old one
  // back would hand it to every later file of the worker.
  for (const [key, descriptor] of page.before) {
    if (!sameDescriptor(descriptor, Object.getOwnPropertyDescriptor(scope, key)))
      Object.defineProperty(scope, key, descriptor);
  }
}

export default <Environment>{
  name: 'page',
  transformMode: 'web',
  async setup(global: Scope) {
    let page = global[PAGE];
    if (!page) {
      const { JSDOM } = await import('jsdom');
      // The same window Vitest's jsdom environment makes.
      const dom = new JSDOM('<!DOCTYPE html>', {
        pretendToBeVisual: true,
        runScripts: 'dangerously',
        url: ADDRESS,
        contentType: 'text/html',
      });
      const lent = populateGlobal(global, dom.window, { bindFunctions: true }).keys;
      const keys = [...lent].filter((key) => !SELF_NAMES.includes(key));
      const before = new Map<string | symbol, PropertyDescriptor>();
      for (const key of Reflect.ownKeys(global)) {
        if (typeof key === 'string' && (lent.has(key) || RUNNER_OWNED.test(key))) continue;
        const descriptor = Object.getOwnPropertyDescriptor(global, key);
        if (descriptor?.configurable) before.set(key, descriptor);
      }
      page = { window: dom.window, keys, before };
      global[PAGE] = page;
      global.jsdom = dom;
    }
    lendWindow(global, page.window, page.keys);
    const stopReporting = reportWindowErrors(global);
    const current = page;
    return {
      teardown(scope: Scope) {
        stopReporting();
        clearPage(scope, current);
      },
    };
  },
};
