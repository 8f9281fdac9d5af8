// Moving about the administrator's area in the real window: signing in, going to a path within
// the page (so the database key stays in memory), and finding buttons, fields and texts.
import { By } from 'selenium-webdriver';

export async function waitForText(driver, text, timeoutMs = 30_000) {
  await driver.wait(
    // A script that meets a page still loading fails; the next try reads the loaded page.
    async () =>
      driver
        .executeScript('return document.body.innerText.includes(arguments[0]);', text)
        .catch(() => false),
    timeoutMs,
    `"${text}" did not appear`,
  );
}

export const button = (driver, label) =>
  driver.findElement(By.xpath(`//button[normalize-space()=${JSON.stringify(label)}]`));

// Toasts may lie over a button low in the window: it is scrolled to the middle and pressed.
export async function press(driver, label) {
  await driver.executeScript(
    "arguments[0].scrollIntoView({ block: 'center' }); arguments[0].click();",
    await driver.findElement(
      By.xpath(`//button[contains(normalize-space(), ${JSON.stringify(label)})]`),
    ),
  );
}

export async function field(driver, label) {
  const text = JSON.stringify(label);
  return driver.findElement(
    By.xpath(
      `//input[@id = //label[normalize-space(.)=${text}]/@for] | //label[span[normalize-space(.)=${text}]]//input`,
    ),
  );
}

export const pathname = (driver) => driver.executeScript('return location.pathname;');

export async function go(driver, path) {
  await driver.executeScript(
    `history.pushState(null, '', ${JSON.stringify(path)}); dispatchEvent(new PopStateEvent('popstate'));`,
  );
}

// Signs in on the role's sign-in page and waits for the role's area; the first sync of a
// busy machine can hold the page on "Logging in…" for a long while.
export async function signIn(driver, role, area, email, password) {
  await driver.executeScript(`location.assign('/login/${role}');`);
  await driver.wait(
    async () =>
      (await pathname(driver).catch(() => null)) === `/login/${role}` &&
      (await driver.findElements(By.xpath("//button[normalize-space()='Sign in']"))).length === 1,
    60_000,
    'the sign-in page did not show',
  );
  await (await field(driver, 'Email')).sendKeys(email);
  await (await field(driver, 'Password')).sendKeys(password);
  await button(driver, 'Sign in').click();
  await driver.wait(
    async () => (await pathname(driver).catch(() => null)) === area,
    150_000,
    `no ${area} area`,
  );
}

export const signInAsAdmin = (driver, email, password) =>
  signIn(driver, 'admin', '/admin', email, password);
