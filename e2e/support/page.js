// Reading and working the application's pages the way a person does: by the texts, labels and
// buttons on the screen.
import { By, Key } from 'selenium-webdriver';

export const pathname = (driver) => driver.executeScript('return location.pathname;');

export async function waitForPath(driver, expected, timeoutMs = 30_000) {
  let seen = '';
  await driver
    .wait(async () => (seen = await pathname(driver)) === expected, timeoutMs)
    .catch((error) => {
      error.message = `waited for ${expected}, the page is at ${seen}: ${error.message}`;
      throw error;
    });
}

export const pageText = (driver) => driver.executeScript('return document.body.innerText;');

export async function waitForText(driver, text, timeoutMs = 20_000) {
  await driver
    .wait(async () => (await pageText(driver)).includes(text), timeoutMs)
    .catch(async (error) => {
      const shown = (await pageText(driver)).slice(0, 600).replace(/\s+/g, ' ');
      error.message = `"${text}" did not appear (the page shows: ${shown}): ${error.message}`;
      throw error;
    });
}

/** How many times `text` stands on the page. */
export async function countText(driver, text) {
  return (await pageText(driver)).split(text).length - 1;
}

/** The input a label names (`for`) or holds. */
export function field(driver, label) {
  const text = JSON.stringify(label);
  return driver.findElement(
    By.xpath(
      `//input[@id = //label[normalize-space(.)=${text}]/@for] | //label[span[normalize-space(.)=${text}]]//input`,
    ),
  );
}

export function button(driver, label) {
  return driver.findElement(By.xpath(`//button[normalize-space()=${JSON.stringify(label)}]`));
}

/** Waits for an enabled button with this label (it may come and go while the page works). */
export async function waitForButton(driver, label, timeoutMs = 20_000) {
  const xpath = `//button[normalize-space()=${JSON.stringify(label)} and not(@disabled)]`;
  return driver.wait(
    async () => (await driver.findElements(By.xpath(xpath)))[0] ?? false,
    timeoutMs,
    `no "${label}" button`,
  );
}

export async function replaceText(input, text) {
  await input.click();
  await input.sendKeys(Key.chord(Key.CONTROL, 'a'), Key.BACK_SPACE);
  if (text) await input.sendKeys(text);
}

/** Moves within the page (the router follows), so the database key stays in memory. */
export async function goWithinPage(driver, path) {
  await driver.executeScript(
    "history.pushState(null, '', arguments[0]); dispatchEvent(new PopStateEvent('popstate'));",
    path,
  );
  await waitForPath(driver, path);
}

/** Signs in on the online sign-in form at /login/admin and waits for the area. */
export async function signInOnline(driver, email, password) {
  await waitForPath(driver, '/login/admin', 60_000);
  await waitForButton(driver, 'Sign in', 60_000);
  await replaceText(await field(driver, 'Email'), email);
  await replaceText(await field(driver, 'Password'), password);
  await (await button(driver, 'Sign in')).click();
  // Signing in opens (and on a first sign-in builds) the local database: slow on a busy machine.
  await waitForPath(driver, '/admin', 300_000);
}
