import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { By, Key, until } from 'selenium-webdriver';
import { startApp } from '../support/app.js';
import { startDevserver } from '../support/devserver.js';
import { waitForField } from '../support/page.js';

// Full-window pictures of each step when E2E_SCREENSHOTS names a folder (for looking, not
// for asserting).
async function picture(driver, name) {
  const dir = process.env.E2E_SCREENSHOTS;
  if (!dir) return;
  await mkdir(dir, { recursive: true });
  const { writeFile } = await import('node:fs/promises');
  await writeFile(join(dir, `${name}.png`), await driver.takeScreenshot(), 'base64');
}

const path = (driver) => driver.executeScript('return location.pathname');

async function waitForPath(driver, expected, timeoutMs = 30_000) {
  let seen = '';
  await driver
    .wait(async () => (seen = await path(driver)) === expected, timeoutMs)
    .catch((error) => {
      error.message = `waited for ${expected}, the page is at ${seen}: ${error.message}`;
      throw error;
    });
}

async function waitForText(driver, text, timeoutMs = 20_000) {
  const xpath = `//*[contains(normalize-space(.), ${JSON.stringify(text)}) and not(*[contains(normalize-space(.), ${JSON.stringify(text)})])]`;
  return driver.wait(until.elementLocated(By.xpath(xpath)), timeoutMs, `text "${text}"`);
}

async function button(driver, name) {
  return driver.findElement(By.xpath(`//button[normalize-space(.)=${JSON.stringify(name)}]`));
}

async function replaceText(driver, input, text) {
  await input.click();
  await input.sendKeys(Key.chord(Key.CONTROL, 'a'), Key.BACK_SPACE);
  if (text) await input.sendKeys(text);
}

describe('a school signs up in the application window', () => {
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

  test(
    'sign-up, e-mail verification with resend, and naming the school',
    { timeout: 240_000 },
    async () => {
      const { driver } = app;
      // A new computer's start page sends the user on to the sign-in form by itself; moving the
      // page meanwhile could cut that move short and leave it on the start page.
      await driver.wait(
        () => driver.executeScript("return !!document.querySelector('#root')?.firstChild"),
        30_000,
      );
      await waitForPath(driver, '/login');
      await waitForText(driver, 'Admin Login');
      await picture(driver, '01-login');

      // The staff sign-up's two drop-downs sit inside their card, whatever their longest option.
      await driver.executeScript(
        "history.pushState(null, '', '/signup/non-teaching'); dispatchEvent(new PopStateEvent('popstate'));",
      );
      await waitForText(driver, 'Role category');
      const overflow = await driver.executeScript(`
        const form = document.querySelector('form');
        const edge = form.getBoundingClientRect().right;
        return [...form.querySelectorAll('select')].map((s) => s.getBoundingClientRect().right - edge);
      `);
      assert.equal(overflow.length, 2);
      assert.ok(
        overflow.every((px) => px <= 0.5),
        `a drop-down reaches past the card by ${overflow} px`,
      );
      await picture(driver, '01b-staff-signup');
      await driver.executeScript('history.back();');
      await waitForPath(driver, '/login');

      await (await button(driver, 'Sign up')).click();
      await waitForText(driver, 'Admin Sign Up');
      await (await waitForField(driver, 'Email')).sendKeys('head@dawn.test');
      await (await waitForField(driver, 'Password')).sendKeys('dawnpass1');
      await picture(driver, '02-signup');
      await (await button(driver, 'Sign up')).click();
      await waitForPath(driver, '/verify-email');
      await waitForText(driver, 'Verify your email');
      await waitForText(driver, 'head@dawn.test');

      const code = await waitForField(driver, 'Verification code');
      await code.sendKeys('ab12c');
      assert.equal(await code.getAttribute('value'), '12');
      await picture(driver, '03-verify');

      await (await button(driver, 'Resend code')).click();
      await waitForText(driver, 'A new code has been sent');
      const resend = await driver.wait(
        until.elementLocated(
          By.xpath("//button[starts-with(normalize-space(.), 'Resend code (')]"),
        ),
        10_000,
      );
      // Held with a count of the seconds left: how many have gone already is the machine's affair.
      assert.match(await resend.getText(), /^Resend code \(([12]?\d|30)s\)$/);
      assert.equal(await resend.isEnabled(), false);
      // The count goes down while the button stays held.
      await driver.wait(
        async () => /^Resend code \((1?\d|2[0-8])s\)$/.test(await resend.getText()),
        40_000,
        'the resend count did not go down',
      );
      assert.equal(await resend.isEnabled(), false);
      await driver.wait(
        async () => (await resend.getText()) === 'Resend code' && (await resend.isEnabled()),
        40_000,
        'the resend button is free again',
      );

      const sent = await server.control('GET', '/verification-code?email=head@dawn.test');
      await replaceText(driver, code, sent.code);
      await (await button(driver, 'Verify')).click();
      await waitForText(driver, 'Email verified');
      await waitForPath(driver, '/welcome');
      await picture(driver, '04-welcome');

      const name = await waitForField(driver, 'School name');
      await name.sendKeys('Dawn Sch', Key.ENTER);
      await waitForText(driver, 'Name is too short');
      await replaceText(driver, name, '');
      await name.sendKeys(Key.ENTER);
      await waitForText(driver, 'School must have a name');
      assert.deepEqual(await server.requests('infoUpdate'), []);

      await replaceText(driver, name, 'Dawn Secondary School');
      await (await button(driver, 'Continue')).click();
      await waitForPath(driver, '/welcome/setup');
      const [update] = await server.requests('infoUpdate');
      const schoolId = (await server.requests('verifySignupEmail'))[0].variables.id;
      assert.deepEqual(update.variables, {
        input: { id: schoolId, name: 'Dawn Secondary School' },
      });
      const stored = await driver.executeScript(
        'return [sessionStorage.getItem("password"), Object.keys(sessionStorage), JSON.stringify(localStorage)];',
      );
      assert.equal(stored[0], null);
      assert.deepEqual(stored[1], ['token']);
      assert.ok(!stored[2].includes('dawnpass1'));
      await picture(driver, '05-setup');
    },
  );
});
