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
