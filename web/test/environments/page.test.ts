// The page environment driven as the runner drives it in a shared worker: one file's setup and
// teardown, then the next file's, on the same global scope.
import { beforeAll, expect, test } from 'vitest';
import page from './page';

// The window's library is loaded first, on its own clock: on a busy two-core machine loading it
// can take most of a test's time, and the tests time what the environment does with it.
beforeAll(async () => {
  await import('jsdom');
}, 180_000);

type Scope = Record<string, any>; // eslint-disable-line @typescript-eslint/no-explicit-any

test('the next file finds the same window, with nothing the last file left on it', async () => {
  const nodeFetch = async () => new Response('node');
  const scope: Scope = { fetch: nodeFetch };
  const first = await page.setup(scope, {});
  const document = scope.document as Document;
  const jsdomBlob = scope.Blob as unknown;
  document.body.innerHTML = '<p>left over</p>';
  document.head.innerHTML = '<style>p { color: red }</style>';
  document.documentElement.setAttribute('data-theme', 'dark');
  document.title = 'Students';
  scope.localStorage.setItem('auth', '{"type":"admin"}');
  scope.sessionStorage.setItem('token', 'secret');
  scope.history.pushState(null, '', '/admin/students?tab=2');
  scope.fetch = async () => new Response('stub');
  scope.Blob = class Stub {};
  expect(scope.location.pathname).toBe('/admin/students');
  await first.teardown(scope);

  const second = await page.setup(scope, {});
  expect(scope.document).toBe(document);
  expect(document.body.childNodes).toHaveLength(0);
  expect(document.head.childNodes).toHaveLength(0);
  expect(document.documentElement.getAttributeNames()).toEqual([]);
  expect(document.title).toBe('');
  expect(scope.localStorage.length).toBe(0);
  expect(scope.sessionStorage.length).toBe(0);
  expect(scope.location.href).toBe('http://localhost:3000/');
  expect(scope.fetch).toBe(nodeFetch);
  expect(scope.Blob).toBe(jsdomBlob);
  expect(scope.window).toBe(scope);
  expect(document.defaultView).toBe(scope);
  await second.teardown(scope);
});

test('what a module put on the window itself stays for the files after it', async () => {
  const scope: Scope = {};
  const first = await page.setup(scope, {});
  const answer = () => ({ matches: false });
  (scope.jsdom as { window: Scope }).window.matchMedia = answer;
  await first.teardown(scope);
  const second = await page.setup(scope, {});
  expect(scope.matchMedia('(prefers-reduced-motion: reduce)')).toEqual({ matches: false });
  await second.teardown(scope);
});
