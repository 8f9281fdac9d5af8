// A keyboard user in the window: keys pressed where focus is, and what a screen reader would
// read of the focused control.
import { Key } from 'selenium-webdriver';

/** Presses keys on whatever has focus; `{ shift: true }` holds Shift while they go. */
export async function pressKeys(driver, keys, { shift = false } = {}) {
  let actions = driver.actions();
  if (shift) actions = actions.keyDown(Key.SHIFT);
  actions = actions.sendKeys(...[keys].flat());
  if (shift) actions = actions.keyUp(Key.SHIFT);
  await actions.perform();
}

/** Whether focus is on `element` (or, with `within`, anywhere inside it). */
export function hasFocus(driver, element, { within = false } = {}) {
  return driver.executeScript(
    'return arguments[1] ? arguments[0].contains(document.activeElement) : document.activeElement === arguments[0];',
    element,
    within,
  );
}

/**
 * The focused control: its id, whether it is marked invalid, and its description (the texts its
 * aria-describedby names, in order).
 */
export function focusedControl(driver) {
  return driver.executeScript(`
    const el = document.activeElement;
    const description = (el.getAttribute('aria-describedby') || '')
      .split(' ')
      .filter(Boolean)
      .map((id) => (document.getElementById(id)?.textContent ?? '').trim())
      .join(' ');
    return { id: el.id, invalid: el.getAttribute('aria-invalid') === 'true', description };
  `);
}

/**
 * Reaches `element` as a keyboard user does: Tab (Shift+Tab when it stands before the focus)
 * until it has focus, at most `limit` presses.
 */
export async function tabTo(driver, element, { limit = 150 } = {}) {
  const before = await driver.executeScript(
    'return !!(document.activeElement.compareDocumentPosition(arguments[0]) & Node.DOCUMENT_POSITION_PRECEDING);',
    element,
  );
  for (let presses = 0; presses < limit; presses++) {
    if (await hasFocus(driver, element)) return;
    await pressKeys(driver, Key.TAB, { shift: before });
  }
  const name = (await element.getAttribute('aria-label')) || (await element.getText());
  throw new Error(`${limit} presses of ${before ? 'Shift+Tab' : 'Tab'} did not reach "${name}"`);
}
