// A lookup of several elements fails as a whole when one it found went away while the driver
// was handing it over: the page was only in the middle of a render. Every such lookup of the
// suite, from the window or from an element, looks again then; a lasting failure still fails.
import { WebDriver, WebElement } from 'selenium-webdriver';

const ATTEMPTS = 5;

for (const type of [WebDriver, WebElement]) {
  const find = type.prototype.findElements;
  type.prototype.findElements = async function findElementsPastRenders(locator) {
    for (let attempt = 1; ; attempt += 1) {
      try {
        return await find.call(this, locator);
      } catch (error) {
        if (error?.name !== 'StaleElementReferenceError' || attempt === ATTEMPTS) throw error;
      }
    }
  };
}
