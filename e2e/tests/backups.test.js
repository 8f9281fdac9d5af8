// The Backup & Restore panel in the real window against the native backup commands, the
// downloads tray over the native copier, and the GTK choosers answered by typed keys.
import assert from 'node:assert/strict';
import { mkdir, mkdtemp, readFile, readdir, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, beforeEach, test } from 'node:test';
import { By, until } from 'selenium-webdriver';
import { answerOpenDialog, answerSaveDialog } from '../support/chooser.js';
import {
  button,
  clickCentred,
  goWithinPage,
  idleLockNow,
  lockScreenButtons,
  press,
  retype,
  signInAdmin,
  unlock,
  waitForAllSynced,
  waitForText,
  waitForButton,
} from '../support/page.js';
import { inPage, startApp, waitForStartPage } from '../support/app.js';
import { startDevserver } from '../support/devserver.js';
import { screenshot } from '../support/screenshot.js';

const IDENTIFIER = 'velmora.tarvenhall.admin';
const ADMIN_EMAIL = 'office@school.test';
const ADMIN_PASSWORD = 'adminpass1';
const PASSPHRASE = 'correct horse battery';

/** Types into the input named `label` once it is there: a panel between two steps may redraw it. */
async function fill(driver, label, text) {
  const input = await driver.wait(
    until.elementLocated(By.css(`input[aria-label=${JSON.stringify(label)}]`)),
    60_000,
    `no input "${label}"`,
  );
  await retype(input, text);
}

// The database of the administrator signed in by `openPanel`.
let dbName = null;

// One statement on the role's database file, past the page's own service.
function sql(driver, query, values = []) {
  return inPage(
    driver,
    `async (host, query, values) => {
      const db = await host.invoke('plugin:sql|load', { db: 'sqlite:${dbName}.db' });
      return /^\\s*SELECT/i.test(query)
        ? host.invoke('plugin:sql|select', { db, query, values })
        : host.invoke('plugin:sql|execute', { db, query, values });
    }`,
    query,
    values,
  );
}

// The administrator signs in against the local school server with a school that is verified,
// named and set up, then opens the settings with the database unlocked.
async function openPanel(driver, server) {
  const school = await signInAdmin(driver, server, {
    email: ADMIN_EMAIL,
    password: ADMIN_PASSWORD,
    name: 'E2E School',
  });
  dbName = `tarven-admin-${school.id}`;
  // The area makes its own daily snapshot a minute after sign-in unless one was made today. On
  // a slow machine that lands among the ones these tests count: today's is noted as made.
  await driver.executeScript(
    'localStorage.setItem(arguments[0], String(Date.now()));',
    `tarven:lastRotatingBackupAt:${dbName}`,
  );
  await goWithinPage(driver, '/admin/settings');
  await waitForText(driver, 'Retrieve rotating backups', 60_000);
  assert.equal((await lockScreenButtons(driver)).length, 0, 'the area is unlocked');
}

let server;
before(async () => {
  server = await startDevserver();
});
after(async () => {
  await server?.stop();
});
beforeEach(async () => {
  await server.reset();
});

async function reloadsAfter(driver, action) {
  await driver.executeScript('window.__beforeReload = true;');
  await action();
  await driver.wait(
    async () => driver.executeScript('return window.__beforeReload !== true;'),
    20_000,
    'the page did not reload',
  );
  await waitForText(driver, 'Retrieve rotating backups', 60_000);
}

test('passphrase export and restore, snapshots copied out through the tray', async () => {
  const app = await startApp();
  const out = await mkdtemp(join(tmpdir(), 'tvh-backups-'));
  const { driver } = app;
  try {
    await waitForStartPage(driver);
    await openPanel(driver, server);
    await waitForText(driver, 'No rotating backups yet.');

    await fill(driver, 'Backup passphrase', 'abc');
    await fill(driver, 'Confirm passphrase', 'abc');
    await clickCentred(driver, await button(driver, 'Export backup'));
    await waitForText(driver, 'Choose a passphrase of at least 8 characters.');
    await fill(driver, 'Backup passphrase', PASSPHRASE);
    await fill(driver, 'Confirm passphrase', 'correct horse batterx');
    await clickCentred(driver, await button(driver, 'Export backup'));
    await waitForText(driver, "Passphrases don't match.");

    const backupFile = join(out, 'school.tarvenbackup');
    await sql(driver, "INSERT OR REPLACE INTO _meta (key, value) VALUES ('e2e-marker', 'before')");
    await fill(driver, 'Confirm passphrase', PASSPHRASE);
    await clickCentred(driver, await button(driver, 'Export backup'));
    await answerSaveDialog('Save TVH backup', backupFile);
    await waitForText(driver, `Backup saved to ${backupFile}.`, 120_000);
    assert.equal((await readFile(backupFile)).subarray(0, 4).toString('latin1'), 'TRVB');

    // Changed after the export: a restore must bring back "before".
    await sql(driver, "UPDATE _meta SET value = 'after' WHERE key = 'e2e-marker'");
    await fill(driver, 'Backup passphrase to restore with', 'not the passphrase');
    await clickCentred(driver, await button(driver, 'Choose backup file & restore'));
    await clickCentred(driver, await button(driver, 'Ok'));
    await answerOpenDialog('Restore TVH backup', backupFile);
    await waitForText(driver, 'Wrong passphrase, or the backup file is corrupted.', 120_000);
    const kept = await sql(driver, "SELECT value FROM _meta WHERE key = 'e2e-marker'");
    assert.deepEqual(kept, { value: [{ value: 'after' }] });

    await fill(driver, 'Backup passphrase to restore with', PASSPHRASE);
    await reloadsAfter(driver, async () => {
      await clickCentred(driver, await button(driver, 'Choose backup file & restore'));
      await clickCentred(driver, await button(driver, 'Ok'));
      await answerOpenDialog('Restore TVH backup', backupFile);
      await waitForText(driver, 'Backup restored. Reloading…', 120_000);
    });
    const restored = await sql(driver, "SELECT value FROM _meta WHERE key = 'e2e-marker'");
    assert.deepEqual(restored, { value: [{ value: 'before' }] });
    // The reload dropped the key: the password opens the restored database.
    await unlock(driver, ADMIN_PASSWORD);

    // The two restores each left a safety snapshot.
    const snapshotsDir = join(app.dirs.XDG_DATA_HOME, IDENTIFIER, 'backups');
    const snapshots = (await readdir(snapshotsDir)).filter((f) => f.endsWith('.tarvenbackup'));
    assert.equal(snapshots.length, 2);
    await inPage(
      driver,
      `async (host) => {
        window.__progress = [];
        await host.listen('download-progress', (e) => window.__progress.push(e.payload));
      }`,
    );
    // The snapshot list reads again after the unlock: "Select all" ticks what the list holds
    // when pressed, so it waits until the list shows both.
    await driver.wait(
      async () =>
        (await driver.findElements(By.xpath("//ul/li/label[input[@type='checkbox']]"))).length ===
        2,
      60_000,
      'the snapshot list did not show both safety snapshots',
    );
    // The settings cards are drawn anew once the unlock has read the school's record (on a slow
    // machine after the click), which empties the ticks: "Select all" is pressed until both are
    // ticked.
    await driver.wait(
      async () => {
        const ready = await driver.findElements(
          By.xpath("//button[normalize-space()='Download selected (2)']"),
        );
        if (ready.length > 0) return true;
        const selectAll = await driver.findElements(
          By.xpath("//button[normalize-space()='Select all']"),
        );
        if (selectAll.length > 0) await press(driver, 'Select all');
        return false;
      },
      60_000,
      'the two snapshots were never both ticked',
    );
    await clickCentred(driver, await waitForButton(driver, 'Download selected (2)', 60_000));
    const copies = join(out, 'usb');
    await mkdir(copies);
    await answerOpenDialog('Choose a folder to copy backups into', copies, { folder: true });
    await waitForText(driver, 'Copying 2 backups — see the downloads tray.', 120_000);
    await driver.wait(
      async () =>
        driver.executeScript(
          "return [...document.querySelectorAll('[data-status]')].filter((r) => r.dataset.status === 'completed').length === 2;",
        ),
      30_000,
      'the two copies did not complete',
    );
    for (const name of snapshots) {
      assert.deepEqual(
        await readFile(join(copies, name)),
        await readFile(join(snapshotsDir, name)),
      );
    }
    // Each copy ends with a final progress event equal to its size.
    const progress = await driver.executeScript('return window.__progress;');
    const finished = new Set(
      progress
        .filter((p) => p.totalBytes > 0 && p.bytesCopied === p.totalBytes)
        .map((p) => p.downloadId),
    );
    assert.equal(finished.size, 2);

    // While the database is locked the CSV export refuses instead of leaving stores out. The
    // lock screen covers the panel, so the button is pressed from within the page.
    await idleLockNow(driver);
    assert.equal(
      await driver.executeScript("return document.body.innerText.includes('Session locked');"),
      false,
    );
    // The lock hides the page behind it: a solid layer over the whole window, without a filter
    // that software rendering would repaint on every frame.
    const cover = await driver.executeScript(`
      let layer = document.querySelector('[data-slot=lock-screen] button[aria-label="Unlock"]');
      while (layer && getComputedStyle(layer).position !== 'fixed') layer = layer.parentElement;
      if (!layer) return null;
      const style = getComputedStyle(layer);
      const box = layer.getBoundingClientRect();
      return {
        background: style.backgroundColor,
        filter: style.backdropFilter || style.webkitBackdropFilter || 'none',
        covers: box.left <= 0 && box.top <= 0 && box.right >= innerWidth && box.bottom >= innerHeight,
      };
    `);
    assert.ok(cover, 'the lock screen is a fixed layer');
    assert.match(cover.background, /^rgb\(/, `the lock screen is opaque (${cover.background})`);
    assert.equal(cover.filter, 'none');
    assert.equal(cover.covers, true, 'the lock screen covers the window');
    await screenshot(driver, 'locked');
    await driver.executeScript('arguments[0].click();', await button(driver, 'Export data'));
    await waitForText(driver, 'Session locked');
  } finally {
    await app.stop({ removeFolders: true });
    await rm(out, { recursive: true, force: true });
  }
});

test('restoring the oldest of five snapshots succeeds', async () => {
  const app = await startApp();
  const { driver } = app;
  try {
    await waitForStartPage(driver);
    await openPanel(driver, server);
    // A snapshot folds the write-ahead log into the file first, which the writes of the first
    // download after signing in can keep busy: the snapshots are taken once it has landed.
    await waitForAllSynced(driver);
    await sql(driver, "INSERT OR REPLACE INTO _meta (key, value) VALUES ('e2e-marker', 'oldest')");
    for (let n = 1; n <= 5; n += 1) {
      if (n === 2) await sql(driver, "UPDATE _meta SET value = 'newer' WHERE key = 'e2e-marker'");
      await clickCentred(driver, await button(driver, 'Run a rotating backup now'));
      await driver.wait(
        async () =>
          (await driver.findElements(By.xpath("//button[normalize-space()='Restore']"))).length ===
          n,
        // A backup copies the whole database, after the checkpoint has waited for the writes of
        // the first sync after signing in: a busy machine can take a while.
        180_000,
        `snapshot ${n} is not listed`,
      );
      // Snapshot names carry the time in milliseconds: keep them apart.
      await new Promise((r) => setTimeout(r, 20));
    }
    const restores = await driver.findElements(By.xpath("//button[normalize-space()='Restore']"));
    // The oldest snapshot is the last row, which the toasts of the five runs can still cover:
    // press it from inside the page.
    await reloadsAfter(driver, async () => {
      await driver.executeScript('arguments[0].click();', restores[4]);
      await waitForText(driver, 'Restore this backup?', 120_000);
      await driver.executeScript('arguments[0].click();', await button(driver, 'Ok'));
      await waitForText(driver, 'Backup restored. Reloading…', 120_000);
    });
    const restored = await sql(driver, "SELECT value FROM _meta WHERE key = 'e2e-marker'");
    assert.deepEqual(restored, { value: [{ value: 'oldest' }] });
  } finally {
    await app.stop({ removeFolders: true });
  }
});
