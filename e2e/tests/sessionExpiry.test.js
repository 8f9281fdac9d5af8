// The server ends the session while the administrator works: the page says so once, waits for
// the alert to be read, and an online sign-in brings the school back.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { By } from 'selenium-webdriver';
import { startApp, waitForStartPage } from '../support/app.js';
import { startDevserver } from '../support/devserver.js';
import { screenshot } from '../support/screenshot.js';
import {
  button,
  countText,
  markShownTexts,
  openSignIn,
  pathname,
  signIn,
  waitForPath,
  waitForSyncPassEnd,
  waitForText,
} from '../support/page.js';

const ADMIN = { email: 'bursar@brookside.test', password: 'brookpass1', name: 'Brookside College' };
const EXPIRED = 'Your session has expired. Please log in again.';

let server;
before(async () => {
  server = await startDevserver();
});
after(async () => {
  await server?.stop();
});

test(
  'an UNAUTHENTICATED answer: the alert once, "Ok", and an online sign-in',
  { timeout: 600_000 },
  async () => {
    await server.seed({ school: ADMIN });
    const app = await startApp();
    const { driver } = app;
    try {
      await waitForStartPage(driver);
      // The first pass after sign-in asks for the subjects early on; that answer ends the session.
      await server.control('POST', '/fail', {
        operation: 'GetSubjectChanges',
        code: 'UNAUTHENTICATED',
      });
      await openSignIn(driver);
      const mark = await markShownTexts(driver);
      await signIn(driver, ADMIN.email, ADMIN.password);
      await waitForText(driver, EXPIRED, 120_000);
      assert.equal((await server.requests('GetSubjectChanges')).length, 1);
      // The rest of the pass runs without a token; none of it may raise the alert again.
      await waitForSyncPassEnd(driver, mark);
      assert.equal(await countText(driver, EXPIRED), 1);
      assert.equal(
        (await driver.findElements(By.css('[role=alertdialog]'))).length,
        1,
        'one alert',
      );
      assert.equal(await driver.executeScript("return sessionStorage.getItem('token');"), null);
      // The alert is read before anything moves.
      assert.equal(await pathname(driver), '/admin');
      await screenshot(driver, 'session-expiry-alert');

      await (await button(driver, 'Ok')).click();
      await waitForPath(driver, '/login/admin', 30_000);
      assert.equal(await countText(driver, EXPIRED), 0);
      const loginsBefore = (await server.requests()).filter((r) =>
        /login/i.test(r.operation ?? ''),
      ).length;
      await signIn(driver, ADMIN.email, ADMIN.password);
      await waitForText(driver, 'Welcome to Tarvenhall', 60_000);
      const auth = JSON.parse(await driver.executeScript("return localStorage.getItem('auth');"));
      assert.deepEqual([auth.name, auth.type], [ADMIN.name, 'admin']);
      const loginsAfter = (await server.requests()).filter((r) =>
        /login/i.test(r.operation ?? ''),
      ).length;
      assert.equal(loginsAfter, loginsBefore + 1, 'signed in against the server');
      assert.notEqual(await driver.executeScript("return sessionStorage.getItem('token');"), null);
      await screenshot(driver, 'session-expiry-back');
    } finally {
      await app.stop({ removeFolders: true });
    }
  },
);
