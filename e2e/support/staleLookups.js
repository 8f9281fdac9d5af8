// Lookups of a page in the middle of a render.
// - A lookup of several elements fails as a whole when one it found went away while the driver
//   was handing it over. Every such lookup of the suite, from the window or from an element,
//   looks again then; a lasting failure still fails.
// - A lookup of one element is of an element the test expects (a list of none is how the suite
//   asks whether something is absent), and the element may be a render away: after a click, the
//   control it brings has not been drawn yet on a busy machine. It looks again for a while before
//   it fails.
import { WebDriver, WebElement, WebElementPromise } from 'selenium-webdriver';

const ATTEMPTS = 5;
const ONE_ELEMENT_PATIENCE_MS = 20_000;
const LOOK_AGAIN_MS = 100;

for (const type of [WebDriver, WebElement]) {
  const findAll = type.prototype.findElements;
  type.prototype.findElements = async function findElementsPastRenders(locator) {
    for (let attempt = 1; ; attempt += 1) {
      try {
        return await findAll.call(this, locator);
      } catch (error) {
        if (error?.name !== 'StaleElementReferenceError' || attempt === ATTEMPTS) throw error;
      }
    }
  };

  const findOne = type.prototype.findElement;
  type.prototype.findElement = function findElementOnceDrawn(locator) {
    const deadline = Date.now() + ONE_ELEMENT_PATIENCE_MS;
    const found = (async () => {
      for (;;) {
        try {
          return await findOne.call(this, locator);
        } catch (error) {
          if (error?.name !== 'NoSuchElementError' || Date.now() >= deadline) throw error;
        }
        await new Promise((resolve) => setTimeout(resolve, LOOK_AGAIN_MS));
      }
    })();
    // As the original: a promise that also answers the element's own calls (`.click()`, …).
    return new WebElementPromise(this instanceof WebDriver ? this : this.getDriver(), found);
  };
}
