// The road of one change, in the real window against the local school server: a school signs up
// and sets itself up, creates a session online and a subject offline, syncs, settles a conflict,
// locks and unlocks, loses its session and signs in again, and signs out with a change waiting.
// The steps run in order on one application and one server; each leaves what the next builds on.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { join, resolve } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { promisify } from 'node:util';
import { By } from 'selenium-webdriver';
import { automationSettings, startApp } from '../support/app.js';
import { startDevserver } from '../support/devserver.js';
import { screenshot } from '../support/screenshot.js';
import {
  button,
  countText,
  field,
  goWithinPage,
  lockScreenButtons,
  markShownTexts,
  openSignIn,
  pageText,
  pathname,
  replaceText,
  signIn,
  SYNC_PILL,
  syncPillText,
  waitAttended,
  waitForButton,
  waitForElementText,
  waitForField,
  waitForPath,
  waitForSyncPassEnd,
  waitForText,
} from '../support/page.js';

const run = promisify(execFile);

const IDENTIFIER = 'velmora.tarvenhall.admin';
const EMAIL = 'head@riverside.test';
const PASSWORD = 'riverpass1';
const SCHOOL = 'Riverside Grammar School';
const PICTURE = resolve(
  import.meta.dirname,
  '..',
  '..',
  'native',
  'config',
  'icons',
  '128x128.png',
);
const SERVER_ID = /^[0-9a-f]{24}$/;
const STEP = { timeout: 900_000 };
// How long the idle lock waits in the step that lets it happen.
const SHORT_IDLE_LOCK_MS = 15_000;

// What every step shares: the server, the window, the school and its subject.
let server;
let app;
let driver;
let schoolId;
let subjectId;

// ---- reading the local database file beside the running application ------------------------

async function localRows(query) {
  const file = join(app.dirs.XDG_CONFIG_HOME, IDENTIFIER, `tarven-admin-${schoolId}.db`);
  const { stdout } = await run('sqlite3', ['-readonly', '-json', file, query]);
  return stdout.trim() ? JSON.parse(stdout) : [];
}

const quoted = (text) => `'${String(text).replace(/'/g, "''")}'`;

// ---- the server ------------------------------------------------------------------------------

async function serverSubjects() {
  const { records } = await server.control(
    'GET',
    `/records?store=subjects&school=${encodeURIComponent(schoolId)}`,
  );
  return records.filter((r) => !r._deleted);
}

const goOffline = () => server.setReachable(false);
const goOnline = () => server.setReachable(true);

// ---- the sync pill ---------------------------------------------------------------------------

// Watched as a user would (the idle lock would stop the engine during a long pass).
async function waitForPill(expected, timeoutMs = 120_000) {
  const matches = (text) => (expected instanceof RegExp ? expected.test(text) : text === expected);
  let seen = '';
  await waitAttended(
    driver,
    async () => matches((seen = await syncPillText(driver))),
    timeoutMs,
    'the sync pill did not come to the expected text',
  ).catch((error) => {
    error.message = `the sync pill reads "${seen}", not ${expected}: ${error.message}`;
    throw error;
  });
}

// The automation build lets a test set its window's idle lock length.
const setIdleLock = (driver, ms) =>
  driver.executeScript('window.__TVH_AUTOMATION__.setIdleLockMs(arguments[0]);', ms);

// ---- pages -----------------------------------------------------------------------------------

async function subjectCard(name) {
  const xpath = `//*[normalize-space()=${JSON.stringify(name)}]/ancestor::*[self::a or self::button or @role='link' or @role='button'][1]`;
  return driver.wait(
    async () => (await driver.findElements(By.xpath(xpath)))[0] ?? false,
    60_000,
    `no subject card "${name}"`,
  );
}

// A section head of the wizard: its heading and an open/closed sign.
const sectionButton = (heading) =>
  driver.findElement(
    By.xpath(`//button[starts-with(normalize-space(), ${JSON.stringify(heading)})]`),
  );

async function renameSubject(name, { offline = false } = {}) {
  await goWithinPage(driver, `/admin/subjects/${subjectId}`);
  if (offline) await waitForElementText(driver, 'Offline — changes will sync later', 60_000);
  await (await waitForButton(driver, 'Edit', 60_000)).click();
  await replaceText(await field(driver, 'Name'), name);
  await (await button(driver, 'Save')).click();
  await waitForText(driver, 'Subject saved', 60_000);
}

before(async () => {
  server = await startDevserver();
  app = await startApp();
  driver = app.driver;
});

after(async () => {
  await app?.stop({ removeFolders: true });
  await server?.stop();
});

// Each step builds on the one before: once one fails, the rest say so instead of failing for
// reasons of their own.
let failedStep = null;

// After the idle lock and its unlock, the server's UNAUTHENTICATED answer shows the expiry
// text only briefly instead of holding the alert; the same chain holds on a fresh sign-in.
function step(name, body, options = {}) {
  test(name, { ...STEP, ...options }, async () => {
    if (failedStep) throw new Error(`not run: step "${failedStep}" failed`);
    try {
      await body();
    } catch (error) {
      failedStep = name;
      await screenshot(driver, `road-failed-${name.slice(0, 2).replace(/\W/g, '')}`).catch(
        () => {},
      );
      throw error;
    }
  });
}

describe('the road of one change', () => {
  step('1. a school signs up, verifies its address, is named and set up', async () => {
    await driver.wait(
      () => driver.executeScript("return !!document.querySelector('#root')?.firstChild"),
      180_000,
      'the start page did not draw',
    );
    // A new computer's start page sends the user on to the sign-in form by itself; moving the
    // page meanwhile could cut that move short and leave it on the start page.
    await waitForPath(driver, '/login', 120_000);
    await waitForText(driver, 'Admin Login', 60_000);
    await (await button(driver, 'Sign up')).click();
    await waitForText(driver, 'Admin Sign Up');
    await (await field(driver, 'Email')).sendKeys(EMAIL);
    await (await field(driver, 'Password')).sendKeys(PASSWORD);
    await (await button(driver, 'Sign up')).click();

    await waitForPath(driver, '/verify-email', 60_000);
    const { code } = await server.control(
      'GET',
      `/verification-code?email=${encodeURIComponent(EMAIL)}`,
    );
    assert.match(String(code), /^\d+$/);
    await (await waitForField(driver, 'Verification code')).sendKeys(code);
    await (await button(driver, 'Verify')).click();
    await waitForPath(driver, '/welcome', 60_000);
    await (await waitForField(driver, 'School name')).sendKeys(SCHOOL);
    await (await button(driver, 'Continue')).click();
    await waitForPath(driver, '/welcome/setup', 60_000);
    schoolId = (await server.requests('verifySignupEmail'))[0].variables.id;
    assert.match(schoolId, SERVER_ID);

    // Step 1 of the wizard: address, colour, logo and banner.
    await waitForText(driver, "Provide Your Organization's Details", 60_000);
    await (await field(driver, 'Street')).sendKeys('14 Riverside Crescent');
    await (await field(driver, 'City')).sendKeys('Abeokuta');
    await (await field(driver, 'State')).sendKeys('Ogun');
    await (await field(driver, 'Country')).sendKeys('Nigeria');
    await (await field(driver, 'Phone number')).sendKeys('08031234567');
    await (await sectionButton("Choose your school's theme color")).click();
    await replaceText(await field(driver, 'Theme color'), '#1f6feb');
    await (await sectionButton("Upload your school's logo and banner")).click();
    await driver.findElement(By.id('school-logo')).sendKeys(PICTURE);
    await (await waitForButton(driver, 'Crop & Save', 30_000)).click();
    await (await waitForButton(driver, 'Add', 60_000)).click();
    await driver.findElement(By.id('school-banner')).sendKeys(PICTURE);
    await (await waitForButton(driver, 'Add', 60_000)).click();
    await screenshot(driver, 'road-01-basic-info');
    await (await button(driver, 'Save and Continue')).click();
    await waitForText(driver, 'Set Up Your Education System and Session', 120_000);
    const uploads = (await server.requests('BasicSetup'))[0]?.variables?.input?.branding ?? {};
    assert.match(String(uploads.logo), /\/files\//, 'the logo went to the server');
    assert.match(String(uploads.banner), /\/files\//, 'the banner went to the server');

    // Steps 2 to 7 keep their defaults.
    const skips = [
      ['Skip — use default education system', 'Set Up System Preferences'],
      ['Skip — use default settings', 'Set Your Attendance Policies'],
      ['Skip — use default attendance policies', 'Set Up Your Fees Structure'],
      ['Skip — use default fees (all 0)', 'Tell Us About Your School'],
      ['Skip — fill this in later', 'Set Your Report Preferences'],
    ];
    for (const [skip, nextTitle] of skips) {
      await (await waitForButton(driver, skip, 60_000)).click();
      await waitForText(driver, nextTitle, 180_000);
    }
    await screenshot(driver, 'road-01-last-step');
    await (await waitForButton(driver, 'Save and Finish', 60_000)).click();

    // The area asks for the password once: the sign-up session held no database key. The
    // wizard's end passes through the area on its way to the sign-in, so only the sign-in form
    // or the home page is an end.
    const signInShown = async () =>
      (await pathname(driver)) === '/login/admin' &&
      (await driver.findElements(By.xpath("//button[normalize-space()='Sign in']"))).length > 0;
    await driver.wait(
      async () =>
        // A page that is loading answers no script; the next look reads the loaded one.
        (await signInShown().catch(() => false)) ||
        (await pageText(driver).catch(() => '')).includes('Welcome to Tarvenhall'),
      180_000,
      'the wizard did not end',
    );
    if ((await pathname(driver)) === '/login/admin') {
      await signIn(driver, EMAIL, PASSWORD);
    }
    await waitForText(driver, 'Welcome to Tarvenhall', 120_000);
    await screenshot(driver, 'road-01-home');
  });

  step('2. online, a session is created on "Academic Sessions"', async () => {
    // The wizard's skipped session step made this year's session; the new one is the next.
    const year = new Date().getFullYear() + 1;
    await goWithinPage(driver, '/admin/sessions');
    await waitForText(driver, 'Academic Sessions', 60_000);
    await waitForText(driver, `${year - 1}/${year}`, 60_000);
    await (await waitForButton(driver, '+ New Session', 60_000)).click();
    await replaceText(await field(driver, 'Academic Year (Start Year)'), String(year));
    await (await waitForButton(driver, 'Create Session')).click();
    await waitForText(driver, 'Session created', 120_000);
    await waitForText(driver, `${year}/${year + 1}`, 60_000);
    await screenshot(driver, 'road-02-session');
  });

  step('3. offline, the subject "Further Maths" is added on this computer', async () => {
    await goOffline();
    await waitForPill(/^Offline · /, 120_000);
    await goWithinPage(driver, '/admin/sessions');
    await waitForText(
      driver,
      "You're offline. This screen needs a connection to load and save.",
      60_000,
    );
    await screenshot(driver, 'road-03-sessions-offline');

    await goWithinPage(driver, '/admin/subjects');
    await waitForElementText(driver, 'Offline', 60_000);
    await (await waitForButton(driver, 'New subject', 60_000)).click();
    await (await field(driver, 'Subject name *')).sendKeys('Further Maths');
    await (await waitForButton(driver, 'Create subject')).click();
    await waitForText(
      driver,
      "Further Maths added — offline, will sync when you're back online",
      60_000,
    );
    const card = await subjectCard('Further Maths');
    assert.equal((await card.findElements(By.css('[title="Pending sync"]'))).length, 1);
    await waitForPill('Offline · 1 change saved here', 60_000);
    await screenshot(driver, 'road-03-subject-offline');

    const rows = await localRows("SELECT id, is_dirty FROM subjects WHERE name = 'Further Maths'");
    assert.equal(rows.length, 1);
    assert.equal(rows[0].is_dirty, 1);
    assert.doesNotMatch(rows[0].id, SERVER_ID, 'a temporary id until the first send');
    subjectId = rows[0].id;
    const queued = await localRows(
      "SELECT record_id FROM sync_log WHERE store_name = 'subjects' AND status = 'pending'",
    );
    assert.deepEqual(queued, [{ record_id: subjectId }]);
  });

  step('4. back online, the change is sent and the temporary id is gone', async () => {
    const tempId = subjectId;
    await goOnline();
    await waitForPill('All synced · just now', 600_000);
    await driver.wait(
      async () => (await driver.findElements(By.css('[title="Pending sync"]'))).length === 0,
      60_000,
      'the "Pending sync" dot stayed',
    );
    const onServer = (await serverSubjects()).filter((s) => s.name === 'Further Maths');
    assert.equal(onServer.length, 1, 'exactly one "Further Maths" at the server');
    subjectId = onServer[0].id;
    assert.match(subjectId, SERVER_ID);

    const rows = await localRows("SELECT id, is_dirty FROM subjects WHERE name = 'Further Maths'");
    assert.deepEqual(rows, [{ id: subjectId, is_dirty: 0 }]);
    const left = await localRows(
      `SELECT id FROM subjects WHERE id = ${quoted(tempId)}
       UNION ALL SELECT id FROM sync_log
         WHERE status IN ('pending', 'syncing', 'failed')
           AND (record_id = ${quoted(tempId)} OR instr(coalesce(payload, ''), ${quoted(tempId)}) > 0)`,
    );
    assert.deepEqual(left, [], 'nothing still carries the temporary id');
    await screenshot(driver, 'road-04-synced');
  });

  step('5. a rename here meets an edit elsewhere; "Keep mine" settles it', async () => {
    await goOffline();
    await waitForPill(/^Offline · /, 120_000);
    await renameSubject('Further Mathematics', { offline: true });
    await waitForPill('Offline · 1 change saved here', 60_000);
    // The same subject, edited "from another computer" while this one is offline.
    await server.control('POST', '/edit', {
      store: 'subjects',
      id: subjectId,
      set: { name: 'Further Maths (Upper School)' },
    });
    await goOnline();
    await waitForPill('1 change needs you', 600_000);

    // The conflict's toast may lie over the pill: the page's own click opens it.
    await driver.executeScript('arguments[0].click();', await driver.findElement(SYNC_PILL));
    await waitForPath(driver, '/admin/sync');
    await waitForText(driver, 'Changed elsewhere', 60_000);
    const row = await driver.wait(
      async () =>
        (
          await driver.findElements(
            By.xpath(
              "//*[contains(normalize-space(), 'Edited: further mathematics')][not(*[contains(normalize-space(), 'Edited: further mathematics')])]",
            ),
          )
        )[0] ?? false,
      60_000,
      'the change is not listed under "Needs you"',
    );
    await screenshot(driver, 'road-05-needs-you');
    await row.click();
    const keepMine = await waitForButton(driver, 'Keep mine', 30_000);
    await screenshot(driver, 'road-05-conflict');
    await keepMine.click();
    await waitForText(driver, 'Sent again.', 60_000);
    await driver.wait(
      async () =>
        (await serverSubjects()).find((s) => s.id === subjectId)?.name === 'further mathematics',
      120_000,
      "the server's copy does not bear the name given here",
    );
    await waitForPill('All synced · just now', 300_000);
  });

  step('6. idle until the lock; the password opens it where it was', async () => {
    const { idleLockMs } = await automationSettings();
    // Nobody touches the window from here on. The Sync Centre keeps reading its queue and the
    // engine keeps passing: neither may keep an unattended computer unlocked. The lock is the
    // page's own timer, only shorter than the build's for this wait.
    await waitForPath(driver, '/admin/sync');
    const where = await pathname(driver);
    await setIdleLock(driver, SHORT_IDLE_LOCK_MS);
    await driver.wait(
      async () => (await lockScreenButtons(driver)).length === 1,
      SHORT_IDLE_LOCK_MS + 120_000,
      'the unlock form did not cover the page',
    );
    // The unlock arms the lock again: with the build's length, the steps after this one keep it.
    await setIdleLock(driver, idleLockMs);
    await screenshot(driver, 'road-06-locked');
    await replaceText(await field(driver, 'Password'), 'not the password');
    await (await lockScreenButtons(driver))[0].click();
    await waitForText(driver, 'Invalid password', 60_000);
    assert.equal((await lockScreenButtons(driver)).length, 1);
    await replaceText(await field(driver, 'Password'), PASSWORD);
    await (await lockScreenButtons(driver))[0].click();
    await driver.wait(
      async () => (await lockScreenButtons(driver)).length === 0,
      120_000,
      'still locked',
    );
    assert.equal(await pathname(driver), where, 'unlocking does not navigate');

    await renameSubject('Further Maths Advanced');
    await driver.wait(
      async () =>
        (await serverSubjects()).find((s) => s.id === subjectId)?.name === 'further maths advanced',
      180_000,
      'the next change did not reach the server',
    );
  });

  step('7. the server ends the session: the alert once, then an online sign-in', async () => {
    await goWithinPage(driver, '/admin/sync');
    const syncNow = await waitForButton(driver, 'Sync now', 600_000);
    await server.control('POST', '/fail', {
      operation: 'GetSubjectChanges',
      code: 'UNAUTHENTICATED',
    });
    const mark = await markShownTexts(driver);
    await syncNow.click();
    const expired = 'Your session has expired. Please log in again.';
    await waitForText(driver, expired, 120_000);
    // The rest of the pass runs without a token; none of it may raise the alert again.
    await waitForSyncPassEnd(driver, mark);
    assert.equal(await countText(driver, expired), 1);
    assert.equal((await driver.findElements(By.css('[role=alertdialog]'))).length, 1);
    await screenshot(driver, 'road-07-expired');
    await (await button(driver, 'Ok')).click();
    await signIn(driver, EMAIL, PASSWORD);
    await waitForText(driver, 'Welcome to Tarvenhall', 120_000);
    await goWithinPage(driver, '/admin/subjects');
    await subjectCard('further maths advanced');
  });

  step('8. after a restart, sign-out drops the waiting rename', async () => {
    // A rename made offline waits in the queue when the window closes.
    await goOffline();
    await waitForPill(/^Offline · /, 120_000);
    await renameSubject('Further Maths Offline', { offline: true });
    await waitForPill('Offline · 1 change saved here', 60_000);
    await app.stop();
    // Still offline at the restart: online, the engine would send the rename before the
    // sign-out could drop it.
    app = await startApp({ dirs: app.dirs });
    driver = app.driver;

    await waitForText(driver, `Welcome, ${SCHOOL}`, 120_000);
    await screenshot(driver, 'road-08-start-page');
    await (await waitForButton(driver, 'Logout', 60_000)).click();
    await waitForText(driver, 'Unsynced changes', 60_000);
    await screenshot(driver, 'road-08-unsynced');
    await (await button(driver, 'Ok')).click();
    await driver.wait(
      async () => (await driver.executeScript("return localStorage.getItem('auth');")) === null,
      60_000,
      'sign-out left the stored user',
    );
    // The stored user goes only once this computer's copy is gone.
    assert.deepEqual(await localRows("SELECT name FROM sqlite_master WHERE type = 'table'"), []);
    await goOnline();

    await openSignIn(driver);
    await signIn(driver, EMAIL, PASSWORD);
    const onServer = (await serverSubjects()).find((s) => s.id === subjectId);
    assert.equal(onServer.name, 'further maths advanced', 'the dropped rename reached the server');
    await goWithinPage(driver, '/admin/subjects');
    await subjectCard('further maths advanced');
    assert.equal(await countText(driver, 'Further Maths Offline'), 0);
    await waitForPill('All synced · just now', 120_000);
    assert.equal(
      (await serverSubjects()).find((s) => s.id === subjectId).name,
      'further maths advanced',
      'the dropped rename was sent after the sign-in',
    );
    await screenshot(driver, 'road-08-after-sign-out');
  });
});
