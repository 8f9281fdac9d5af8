import assert from 'node:assert/strict';
import { mkdir, readFile, stat, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { test } from 'node:test';
import { appProcesses, freshDirs, startApp, waitForStartPage } from '../support/app.js';

const ID = 'velmora.tarvenhall.admin';
const LEGACY_ID = 'velmora.tarven.admin';

async function waitUntil(check, timeoutMs, what) {
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline) {
    if (await check()) return;
    await new Promise((r) => setTimeout(r, 100));
  }
  assert.fail(`${what} within ${timeoutMs} ms`);
}

test('closing the window ends the application process', async () => {
  const app = await startApp();
  try {
    await waitForStartPage(app.driver);
    assert.equal((await appProcesses(app.dirs)).length, 1);
    // Ending the session closes the window; the process must go with it.
    await app.driver.quit();
    await waitUntil(async () => (await appProcesses(app.dirs)).length === 0, 10_000, 'no exit');
  } finally {
    await app.stop({ removeFolders: true }).catch(() => {});
  }
});

test('a failing legacy folder leaves the window working and the migration unfinished', async () => {
  const dirs = await freshDirs();
  // The old configuration folder copies cleanly; the old data folder cannot, because a file
  // sits where one of its folders has to go.
  await mkdir(join(dirs.XDG_CONFIG_HOME, LEGACY_ID), { recursive: true });
  await writeFile(join(dirs.XDG_CONFIG_HOME, LEGACY_ID, 'admin_school.db'), 'old database');
  await mkdir(join(dirs.XDG_DATA_HOME, LEGACY_ID, 'models'), { recursive: true });
  await writeFile(join(dirs.XDG_DATA_HOME, LEGACY_ID, 'models', 'model.bin'), 'model');
  await mkdir(join(dirs.XDG_DATA_HOME, ID), { recursive: true });
  await writeFile(join(dirs.XDG_DATA_HOME, ID, 'models'), 'in the way');

  const app = await startApp({ dirs });
  try {
    await waitForStartPage(app.driver);
    assert.equal(await app.driver.getTitle(), 'TVH Admin');
    const copied = await readFile(join(dirs.XDG_CONFIG_HOME, ID, 'admin_school.db'), 'utf8');
    assert.equal(copied, 'old database');
    await assert.rejects(stat(join(dirs.XDG_DATA_HOME, ID, '.legacy-data-migrated')));
  } finally {
    await app.stop({ removeFolders: true });
  }
});
