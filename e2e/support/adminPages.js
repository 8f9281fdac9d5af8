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

export async function signInAsAdmin(driver, email, password) {
  await driver.executeScript("location.assign('/login/admin');");
  await driver.wait(
    async () =>
      (await driver.findElements(By.xpath("//button[normalize-space()='Sign in']"))).length === 1,
    60_000,
    'the sign-in page did not show',
  );
  await (await field(driver, 'Email')).sendKeys(email);
  await (await field(driver, 'Password')).sendKeys(password);
  await button(driver, 'Sign in').click();
  await driver.wait(
    async () => (await pathname(driver).catch(() => null)) === '/admin',
    150_000,
    'no admin area',
  );
}
