import assert from 'node:assert/strict';
import { test } from 'node:test';
import { removeDirs, startApp, waitForStartPage } from '../support/app.js';

test('a localStorage value survives a restart with the same folders', async () => {
  const first = await startApp();
  try {
    await waitForStartPage(first.driver);
    await first.driver.executeScript("localStorage.setItem('e2e-key', 'kept-value');");
  } finally {
    await first.stop();
  }
  const second = await startApp({ dirs: first.dirs });
  try {
    await waitForStartPage(second.driver);
    const value = await second.driver.executeScript("return localStorage.getItem('e2e-key');");
    assert.equal(value, 'kept-value');
  } finally {
    await second.stop();
    await removeDirs(first.dirs);
  }
});
