import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { inPage, windowForTests } from '../support/app.js';

describe('the application window', () => {
  // One window for the file: each test only reads what the window serves or asks the bridge,
  // and leaves nothing behind that another reads.
  const app = windowForTests();

  test('is titled "TVH Admin" and its start page reached the host', async () => {
    assert.equal(await app.driver.getTitle(), 'TVH Admin');
    const state = await app.driver.executeScript(
      "return document.querySelector('[data-testid=bridge-state]').dataset.state;",
    );
    assert.equal(state, 'ok');
  });

  test('serves a secure context with Web Crypto', async () => {
    const [secure, subtle, origin] = await app.driver.executeScript(
      'return [window.isSecureContext, typeof crypto.subtle?.digest === "function", location.origin];',
    );
    assert.equal(secure, true);
    assert.equal(subtle, true);
    assert.equal(origin, 'tvh://localhost');
  });

  test('rejects an unknown command with the not-found text', async () => {
    const r = await inPage(app.driver, '(host) => host.invoke("frobnicate", {})');
    assert.deepEqual(r, { error: 'Command frobnicate not found' });
  });

  test('delivers an event emitted through the event module to its listener', async () => {
    const r = await inPage(
      app.driver,
      `(host) => new Promise((resolve, reject) => {
         const timer = setTimeout(() => reject('no event'), 5000);
         host.listen('e2e-ping', (e) => { clearTimeout(timer); resolve(e); })
           .then(() => host.invoke('plugin:event|emit', { event: 'e2e-ping', payload: { n: 7 } }))
           .catch(reject);
       })`,
    );
    assert.equal(r.error, undefined);
    assert.equal(r.value.event, 'e2e-ping');
    assert.deepEqual(r.value.payload, { n: 7 });
  });

  test('does not run an inline script injected into the page', async () => {
    const ran = await app.driver.executeAsyncScript(`
      const done = arguments[arguments.length - 1];
      window.__injected = false;
      const s = document.createElement('script');
      s.textContent = 'window.__injected = true;';
      document.body.appendChild(s);
      const img = document.createElement('img');
      img.setAttribute('onerror', 'window.__injected = true;');
      // Read once the error has been dispatched: an inline handler, set first, would have run
      // before this listener.
      img.addEventListener('error', () => done(window.__injected));
      img.src = 'data:,broken';
      document.body.appendChild(img);`);
    assert.equal(ran, false);
  });

  test('answers a route path with the start page', async () => {
    const r = await inPage(
      app.driver,
      `async () => {
         const page = await (await fetch('/admin/x')).text();
         const manifest = await (await fetch('/manifest.json')).json();
         return { page: page.includes('<title>TVH Admin</title>'), name: manifest.name };
       }`,
    );
    assert.deepEqual(r, { value: { page: true, name: 'TVH Admin' } });
  });
});
