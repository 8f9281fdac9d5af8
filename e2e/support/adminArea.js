// The administrator's area in the real window: signing in against the local school server,
// finding controls by their visible text, and the idle lock taken in hand.
import { By } from 'selenium-webdriver';
import { automationSettings } from './app.js';

export async function waitForText(driver, text, timeoutMs = 20_000) {
  await driver.wait(
    async () =>
      driver.executeScript('return document.body.innerText.includes(arguments[0]);', text),
    timeoutMs,
    `"${text}" did not appear`,
  );
}

export const button = (driver, label) =>
  driver.findElement(By.xpath(`//button[normalize-space()=${JSON.stringify(label)}]`));

// The settings page is one long column under a sticky header and the toasts: a control is
// brought to the middle of the window before the real click, as a user would scroll to it.
export async function clickCentred(driver, element) {
  await driver.executeScript("arguments[0].scrollIntoView({ block: 'center' });", element);
  await element.click();
}

export async function field(driver, label) {
  const text = JSON.stringify(label);
  return driver.findElement(
    By.xpath(
      `//input[@id = //label[normalize-space(.)=${text}]/@for] | //label[span[normalize-space(.)=${text}]]//input`,
    ),
  );
}

export const lockScreenButtons = (driver) =>
  driver.findElements(By.css('[data-slot=lock-screen] button[aria-label="Unlock"]'));

export const pathname = (driver) => driver.executeScript('return location.pathname;');

// The page's idle lock runs on a timer of the automation build's length; the test keeps hold of
// the timers the page arms with it so that it can let the idle lock happen without waiting.
const { idleLockMs: IDLE_LOCK_MS } = await automationSettings();

export async function holdIdleTimers(driver) {
  await driver.executeScript(
    `if (window.__idleTimers) return;
     const timers = new Map();
     const set = window.setTimeout.bind(window);
     const clear = window.clearTimeout.bind(window);
     window.setTimeout = (fn, ms, ...rest) => {
       const handle = set(fn, ms, ...rest);
       if (ms === arguments[0]) timers.set(handle, fn);
       return handle;
     };
     window.clearTimeout = (handle) => {
       timers.delete(handle);
       clear(handle);
     };
     window.__idleTimers = timers;`,
    IDLE_LOCK_MS,
  );
}

/** Lets the armed idle lock go off now, as after 15 minutes without activity. */
export async function idleLockNow(driver) {
  const fired = await driver.executeScript(
    `const timers = [...window.__idleTimers];
     window.__idleTimers.clear();
     for (const [handle, fn] of timers) {
       window.clearTimeout(handle);
       fn();
     }
     return timers.length;`,
  );
  if (fired !== 1) throw new Error(`expected one idle lock armed, found ${fired}`);
  await driver.wait(
    async () => (await lockScreenButtons(driver)).length === 1,
    20_000,
    'the lock screen did not cover the area',
  );
}

/** The lock screen over the area after a reload or an idle lock: the password opens it again. */
export async function unlock(driver, password) {
  await driver.wait(
    async () => (await lockScreenButtons(driver)).length === 1,
    60_000,
    'the lock screen did not show',
  );
  await holdIdleTimers(driver);
  const input = await field(driver, 'Password');
  await input.clear();
  await input.sendKeys(password);
  await driver.findElement(By.css('button[aria-label="Unlock"]')).click();
  await driver.wait(
    async () => (await lockScreenButtons(driver)).length === 0,
    60_000,
    'the lock screen did not open',
  );
}

/**
 * Signs the administrator of a new, set-up school in against the local school server; answers
 * the seeded school.
 */
export async function signInAdmin(driver, server, { email, password, name }) {
  const { school } = await server.seed({ school: { email, password, name } });
  await driver.executeScript("location.assign('/login/admin');");
  await driver.wait(
    async () =>
      (await pathname(driver)) === '/login/admin' &&
      (await driver.findElements(By.xpath("//button[normalize-space()='Sign in']"))).length === 1,
    60_000,
    'the sign-in page did not show',
  );
  await holdIdleTimers(driver);
  await (await field(driver, 'Email')).sendKeys(email);
  await (await field(driver, 'Password')).sendKeys(password);
  await button(driver, 'Sign in').click();
  await driver
    .wait(async () => (await pathname(driver)) === '/admin', 300_000)
    .catch(async (error) => {
      const seen = await driver.executeScript(
        'return location.pathname + ": " + document.body.innerText.slice(0, 300);',
      );
      const asked = (await server.requests()).map((r) => r.operation).join(', ');
      error.message = `the sign-in did not land in the area (at ${seen}; asked: ${asked}): ${error.message}`;
      throw error;
    });
  return school;
}

/** Moves within the page, so the key stays in memory. */
export async function goWithinPage(driver, path) {
  await driver.executeScript(
    "history.pushState(null, '', arguments[0]); dispatchEvent(new PopStateEvent('popstate'));",
    path,
  );
}
