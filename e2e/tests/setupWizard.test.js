import assert from 'node:assert/strict';
import { resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { By, Key, until } from 'selenium-webdriver';
import { startApp, waitForStartPage } from '../support/app.js';
import { startDevserver } from '../support/devserver.js';
// Its waits that run out say what the page showed, the last notices and the application's output.
import { waitForPath } from '../support/page.js';
import { screenshot } from '../support/screenshot.js';

// A new school walks the setup wizard in the real window. Its logo and banner are picked while
// the server cannot be reached; they reach the server once the computer is back online.

const EMAIL = 'head@setup.test';
const PASSWORD = 'setuppass1';
const IMAGE = resolve(import.meta.dirname, '..', '..', 'web', 'public', 'logo512.png');
const OFFLINE_NOTE = 'Offline — images will be uploaded automatically when back online';

const pathname = (driver) => driver.executeScript('return location.pathname');

async function waitForText(driver, text, timeoutMs = 30_000) {
  const t = JSON.stringify(text);
  const xpath = `//*[contains(normalize-space(.), ${t}) and not(*[contains(normalize-space(.), ${t})])]`;
  return driver.wait(until.elementLocated(By.xpath(xpath)), timeoutMs, `text "${text}"`);
}

const textShown = async (driver, text) =>
  driver.executeScript('return document.body.innerText.includes(arguments[0]);', text);

const heading = (driver, text, timeoutMs = 60_000) =>
  driver.wait(
    until.elementLocated(By.xpath(`//h2[normalize-space(.)=${JSON.stringify(text)}]`)),
    timeoutMs,
    `the step "${text}"`,
  );

// A label either names its input (`for`) or holds it; waits for it to be drawn.
const field = (driver, label) => {
  const text = JSON.stringify(label);
  return driver.wait(
    until.elementLocated(
      By.xpath(
        `//input[@id = //label[normalize-space(.)=${text}]/@for] | //label[span[normalize-space(.)=${text}]]//input`,
      ),
    ),
    30_000,
    `the field "${label}"`,
  );
};

/**
 * The enabled button named by its text, or by the text of its first part (a section head with
 * its marker), once there is one: a click on a button still disabled (the crop dialog's before
 * its image is read) does nothing.
 */
const button = (driver, name, timeoutMs = 30_000) => {
  const text = JSON.stringify(name);
  const xpath = `//button[(normalize-space(.)=${text} or span[1][normalize-space(.)=${text}]) and not(@disabled)]`;
  return driver.wait(
    async () => (await driver.findElements(By.xpath(xpath)))[0] ?? false,
    timeoutMs,
    `no enabled "${name}" button`,
  );
};

async function fill(driver, label, text) {
  const input = await field(driver, label);
  await input.click();
  await input.sendKeys(Key.chord(Key.CONTROL, 'a'));
  await input.sendKeys(Key.BACK_SPACE);
  await input.sendKeys(text);
}

let server;
let app;
before(async () => {
  server = await startDevserver();
  app = await startApp();
});
after(async () => {
  await app?.stop({ removeFolders: true });
  await server?.stop();
});

test('the wizard end to end, with the logo picked offline', { timeout: 600_000 }, async () => {
  const { driver } = app;
  const { school } = await server.seed({
    school: { email: EMAIL, password: PASSWORD, name: 'Setup Test College', setupComplete: false },
    // A pupil already on the roll, for the school's first payment below.
    records: {
      students: [
        { id: 'b00000000000000000000001', firstName: 'ada', lastName: 'obi', studentId: 'STC/001' },
      ],
    },
  });
  await waitForStartPage(driver);
  // The start page is already the administrator's sign-in form, at /login: the form to fill is
  // the one of the page loaded at /login/admin, not the one still shown while it loads.
  await driver.executeScript("location.assign('/login/admin');");
  await waitForPath(driver, '/login/admin', 60_000);
  await driver.wait(
    async () =>
      (await driver.findElements(By.xpath("//button[normalize-space()='Sign in']"))).length === 1,
    60_000,
    'the sign-in page did not show',
  );
  await (await field(driver, 'Email')).sendKeys(EMAIL);
  await (await field(driver, 'Password')).sendKeys(PASSWORD);
  await (await button(driver, 'Sign in')).click();
  await driver
    .wait(async () => (await pathname(driver)) === '/welcome/setup', 240_000)
    .catch(async (error) => {
      const seen = await driver.executeScript(
        'return location.pathname + ": " + document.body.innerText.slice(0, 300);',
      );
      error.message = `the sign-in did not reach the wizard (at ${seen}): ${error.message}`;
      throw error;
    });

  // Step 1.
  await heading(driver, "Provide Your Organization's Details");
  await fill(driver, 'Street', '12 Allen Avenue');
  await fill(driver, 'City', 'Ikeja');
  await fill(driver, 'State', 'Lagos');
  await fill(driver, 'Country', 'Nigeria');
  await fill(driver, 'Phone number', '08012345678');
  await screenshot(driver, '01-basic-info');
  await (await button(driver, "Choose your school's theme color")).click();
  await fill(driver, 'Theme color', '#0a7d4f');
  await screenshot(driver, '02-theme-color');

  await (await button(driver, "Upload your school's logo and banner")).click();
  await server.control('POST', '/probes', { up: false });
  await waitForText(driver, OFFLINE_NOTE, 60_000);
  await driver.findElement(By.css('input#school-logo')).sendKeys(IMAGE);
  await (await button(driver, 'Crop & Save')).click();
  await waitForText(driver, "You're offline — image saved locally");
  await (await button(driver, 'Add')).click();
  await driver.findElement(By.css('input#school-banner')).sendKeys(IMAGE);
  await driver.wait(
    async () =>
      (await driver.findElements(By.xpath("//button[normalize-space()='Add']"))).length === 1,
    20_000,
    'the banner is ready to add',
  );
  await (await button(driver, 'Add')).click();
  await screenshot(driver, '03-images-offline');
  assert.deepEqual(await server.requests('/image'), [], 'nothing was uploaded while offline');

  await server.control('POST', '/probes', { up: true });
  await driver.wait(async () => !(await textShown(driver, OFFLINE_NOTE)), 60_000, 'back online');
  await (await button(driver, 'Save and Continue')).click();

  // Step 2.
  await heading(driver, 'Set Up Your Education System and Session');
  await screenshot(driver, '04-session');
  await (await button(driver, 'Change')).click();
  await waitForText(driver, "Select your school's education system");
  await screenshot(driver, '05-system-chooser');
  await (await button(driver, 'Create yours')).click();
  await waitForText(driver, 'Build your own education system');
  await screenshot(driver, '06-builder');
  await (await button(driver, 'Cancel')).click();
  await (await button(driver, 'Close')).click();
  await (await button(driver, 'Skip — use default education system')).click();

  await heading(driver, 'Set Up System Preferences');
  await screenshot(driver, '07-system-configuration');
  await (await button(driver, 'Skip — use default settings')).click();

  await heading(driver, 'Set Your Attendance Policies');
  await driver
    .findElement(By.css('[role=switch][aria-label="Enable staff attendance tracking"]'))
    .click();
  await driver
    .findElement(
      By.css('[role=switch][aria-label="Require staff to be on-site to sign in (geofencing)"]'),
    )
    .click();
  await waitForText(driver, 'Use my current location');
  await screenshot(driver, '08-attendance');
  await driver.executeScript(
    "document.querySelector('[aria-label=\"School location map\"]').scrollIntoView({block: 'center'});",
  );
  await screenshot(driver, '08b-school-location');
  await (await button(driver, 'Skip — use default attendance policies')).click();

  await heading(driver, 'Set Up Your Fees Structure');
  await screenshot(driver, '09-fees');
  await (await button(driver, 'Skip — use default fees (all 0)')).click();
  await heading(driver, 'Tell Us About Your School');
  await screenshot(driver, '10-profile');
  await (await button(driver, 'Skip — fill this in later')).click();
  await heading(driver, 'Set Your Report Preferences');
  await screenshot(driver, '11-report-preferences');
  await driver.executeScript(`
    window.__finishTexts = [];
    new MutationObserver((changes) => {
      for (const change of changes)
        for (const node of change.addedNodes)
          if (node.textContent) window.__finishTexts.push(node.textContent);
    }).observe(document.body, { childList: true, subtree: true });
  `);
  await (await button(driver, 'Save and Finish')).click();
  await driver.wait(async () => (await pathname(driver)) === '/admin', 60_000);
  // The setup ends in the area with a word that it is done, and no error on the way.
  await waitForText(driver, 'Welcome to Tarvenhall', 120_000);
  assert.equal(await pathname(driver), '/admin');
  const finishTexts = await driver.executeScript('return window.__finishTexts;');
  assert.ok(
    finishTexts.some((t) => t.includes('Your school is set up.')),
    'the end of the setup is told',
  );
  assert.deepEqual(
    finishTexts.filter((t) => /not found|failed|could not/i.test(t)),
    [],
    'no error is shown when the setup ends',
  );

  // In the area, the pictures kept offline go up and the school's record follows.
  const stored = async () =>
    (await server.control('GET', '/records?store=schools')).records.find((r) => r.id === school.id);
  let branding = null;
  await driver
    .wait(async () => {
      branding = (await stored())?.branding ?? null;
      return (
        !!branding && /^https?:\/\//.test(branding.logo) && /^https?:\/\//.test(branding.banner)
      );
    }, 120_000)
    .catch(async (error) => {
      const asked = (await server.requests()).map((r) => r.operation).join(', ');
      const local = await driver.executeScript('return document.body.innerText.slice(0, 200);');
      error.message = `the server's branding is ${JSON.stringify(branding)} (asked: ${asked}; page: ${local}): ${error.message}`;
      throw error;
    });
  assert.equal((await server.requests('/image')).length, 2);
  const record = await stored();
  assert.equal(record.branding.themeColor, '#0a7d4f');
  assert.equal(record.accountSetup.reportPreferencesSet, true);
  await screenshot(driver, '12-admin');
});

// The school just set up takes its first payment: it has no fee types, so the fees it applies
// for the term are offered as its fee types in the payment dialog.
test(
  "the new school's first payment, its applied fees taken as its fee types",
  { timeout: 300_000 },
  async () => {
    const { driver } = app;
    const go = (path) =>
      driver.executeScript(
        "history.pushState(null, '', arguments[0]); dispatchEvent(new PopStateEvent('popstate'));",
        path,
      );
    await go('/admin/finance?tab=fees');
    await waitForText(driver, 'What every student owes', 120_000);
    for (const [name, amount] of [
      ['Tuition', '40000'],
      ['Books', '5000'],
    ]) {
      await (await button(driver, 'Add a fee')).click();
      const names = await driver.findElements(By.css('input[aria-label="Fee name"]'));
      await names.at(-1).sendKeys(name);
      await driver
        .findElement(By.css(`input[aria-label="${name} — All classes"]`))
        .sendKeys(amount);
    }
    await (await button(driver, 'Save and apply to students')).click();
    await waitForText(driver, 'Fees applied', 60_000);

    await (
      await driver.wait(
        until.elementLocated(By.xpath("//*[@role='tab'][normalize-space()='Payments']")),
        30_000,
      )
    ).click();
    await (await button(driver, 'Record Payment', 60_000)).click();
    const dialog = "//div[@role='dialog']";
    await waitForText(driver, "This term's fees are Tuition and Books.", 60_000);
    await screenshot(driver, '13-first-payment-no-fee-types');
    await (await button(driver, 'Use them as fee types')).click();
    const types = `${dialog}//*[@role='group'][@aria-label='Type']//button`;
    await driver.wait(
      async () =>
        (
          await Promise.all((await driver.findElements(By.xpath(types))).map((b) => b.getText()))
        ).join(', ') === 'Tuition, Books',
      60_000,
      'the applied fees did not become the fee types',
    );
    await driver
      .findElement(By.xpath(`${dialog}//input[@placeholder='Search by name or student ID…']`))
      .sendKeys('ada');
    await (
      await driver.wait(until.elementLocated(By.xpath(`${dialog}//*[@role='option']`)), 60_000)
    ).click();
    await (await field(driver, 'Amount')).sendKeys('40000');
    await driver
      .findElement(By.xpath(`${dialog}//button[normalize-space()='Record Payment']`))
      .click();
    await waitForText(driver, 'Payment recorded', 60_000);
    await screenshot(driver, '14-first-payment');
    const { records: payments } = await server.control('GET', '/records?store=payments');
    assert.deepEqual(
      payments.map((p) => [p.amount, p.paymentType]),
      [[40000, 'Tuition']],
    );
  },
);
