import assert from 'node:assert/strict';
import { readdir } from 'node:fs/promises';
import { join } from 'node:path';
import { after, afterEach, before, beforeEach, describe, test } from 'node:test';
import { inPage, startApp, waitForStartPage } from '../support/app.js';
import { startDevserver } from '../support/devserver.js';
import { screenshot } from '../support/screenshot.js';

const IDENTIFIER = 'velmora.tarvenhall.admin';

describe('the application shell in the window', () => {
  let server;
  let app;
  before(async () => {
    server = await startDevserver();
  });
  after(async () => {
    await server?.stop();
  });
  beforeEach(async () => {
    await server.reset();
    app = await startApp();
    await waitForStartPage(app.driver);
  });
  afterEach(async () => {
    await app?.stop({ removeFolders: true });
  });

  const pathname = () => app.driver.executeScript('return location.pathname;');
  const bodyText = () => app.driver.executeScript('return document.body.innerText;');

  async function go(path) {
    await app.driver.executeScript(`location.assign(${JSON.stringify(path)});`);
    await waitForStartPage(app.driver);
  }

  async function waitFor(check, what, timeoutMs = 15_000) {
    await app.driver.wait(check, timeoutMs, what);
  }

  test('opens on sign-in without a stored user, on the start page with one', async () => {
    await waitFor(async () => (await pathname()) === '/login', 'the start went to /login');
    await app.driver.executeScript(
      'localStorage.setItem("auth", JSON.stringify({ id: "t1", name: "Ada", type: "teacher" }));',
    );
    await go('/');
    await waitFor(
      async () => (await bodyText()).includes('Your school deserves more'),
      'the start page showed',
    );
    const text = await bodyText();
    assert.match(text, /Tarvenhall\s*v\d+\.\d+\.\d+/);
    assert.equal(await pathname(), '/');
    await screenshot(app.driver, 'start-page');
  });

  test('shows the not-found screen with the path, and no context menu', async () => {
    await go('/nowhere');
    await waitFor(
      async () => (await bodyText()).includes('404 - Page Not Found'),
      'the not-found screen showed',
    );
    assert.match(await bodyText(), /No page found at \/nowhere/);
    const prevented = await app.driver.executeScript(
      'const e = new MouseEvent("contextmenu", { bubbles: true, cancelable: true });' +
        'document.querySelector("h1").dispatchEvent(e); return e.defaultPrevented;',
    );
    assert.equal(prevented, true);
    await screenshot(app.driver, 'not-found');
  });

  test("keeps a teacher out of the administrator's area without opening anything", async () => {
    await app.driver.executeScript(
      'localStorage.setItem("auth", JSON.stringify({ id: "t1", name: "Ada", type: "teacher" }));' +
        'sessionStorage.setItem("token", "a-teacher-token");',
    );
    await go('/admin');
    await waitFor(async () => (await pathname()) === '/login/admin', 'went to /login/admin');
    await waitFor(
      async () => (await bodyText()).includes('school data not found'),
      'the message showed',
    );
    await new Promise((r) => setTimeout(r, 1000));
    const files = await readdir(join(app.dirs.XDG_CONFIG_HOME, IDENTIFIER)).catch(() => []);
    assert.deepEqual(
      files.filter((f) => f.startsWith('tarven-admin-')),
      [],
    );
    const graphql = (await server.requests()).filter((r) => r.operation);
    assert.deepEqual(graphql, []);
    await screenshot(app.driver, 'wrong-role');
  });

  test('a reloaded administrator area opens its database and waits for the password', async () => {
    await app.driver.executeScript(
      'localStorage.setItem("auth", JSON.stringify({ id: "sch1", name: "Hill", type: "admin" }));',
    );
    // The first visit creates the database; with no school in it the area sends the user to
    // sign-in.
    await go('/admin/students');
    await waitFor(async () => (await pathname()) === '/login/admin', 'went to sign-in', 90_000);
    const files = await readdir(join(app.dirs.XDG_CONFIG_HOME, IDENTIFIER));
    assert.ok(files.includes('tarven-admin-sch1.db'), files.join(', '));
    // An encrypted school record, as a signed-in session leaves it on disk.
    const written = await inPage(
      app.driver,
      `async (host) => {
        const db = await host.invoke('plugin:sql|load', { db: 'sqlite:tarven-admin-sch1.db' });
        await host.invoke('plugin:sql|execute', { db,
          query:
            'INSERT INTO schools (id, email, name, enc_payload, dek_iv, dek_cipher) VALUES (?, ?, ?, ?, ?, ?)',
          values: ['sch1', 'office@hill.test', 'Hill', 'sealed', 'iv', 'wrapped'] });
        return true;
      }`,
    );
    assert.deepEqual(written, { value: true });
    // A reload: no key in memory, the database not open.
    await go('/admin/students');
    await waitFor(
      async () =>
        app.driver.executeScript('return !!document.querySelector("[data-slot=lock-screen]");'),
      'the area mounted its lock screen',
      90_000,
    );
    await new Promise((r) => setTimeout(r, 3000));
    assert.equal(await pathname(), '/admin/students');
    assert.doesNotMatch(await bodyText(), /Failed to load school data|school data not found/);
    await screenshot(app.driver, 'admin-area-locked');
  });
});
