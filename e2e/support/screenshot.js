// Saves a full-window screenshot (element screenshots are unreliable in WebKitGTK) when
// E2E_SCREENSHOTS names a folder; tests call it at the screens worth looking at.
import { mkdir, writeFile } from 'node:fs/promises';
import { join } from 'node:path';

// WebKit hands a screenshot over only after the page has next drawn something, and a page with
// nothing left to draw does not draw again until something on it changes: a still screen kept
// the call waiting for up to minutes, until a clock on the page ticked. While the call waits, a
// transparent pixel comes and goes on the page, which gives it something to draw and changes
// nothing in the picture.
const BLINK = `
  const mark = document.createElement('div');
  mark.setAttribute('data-screenshot-mark', '');
  mark.style.cssText =
    'position:fixed;left:0;top:0;width:1px;height:1px;pointer-events:none;background:transparent';
  window.__screenshotBlink = setInterval(() => {
    if (mark.isConnected) mark.remove();
    else document.body.appendChild(mark);
  }, 40);`;
const STOP_BLINK = `
  clearInterval(window.__screenshotBlink);
  for (const m of document.querySelectorAll('[data-screenshot-mark]')) m.remove();`;

/** The whole window as a Base64 PNG, without waiting on a page that has nothing to draw. */
export async function windowShot(driver) {
  await driver.executeScript(BLINK);
  try {
    return await driver.takeScreenshot();
  } finally {
    await driver.executeScript(STOP_BLINK).catch(() => undefined);
  }
}

export async function screenshot(driver, name) {
  const folder = process.env.E2E_SCREENSHOTS;
  if (!folder) return;
  await mkdir(folder, { recursive: true });
  // Let the window paint what the test just waited for: two frames of the page have passed.
  await driver.executeAsyncScript(
    'const done = arguments[arguments.length - 1];' +
      'requestAnimationFrame(() => requestAnimationFrame(() => done()));',
  );
  await writeFile(join(folder, `${name}.png`), await windowShot(driver), 'base64');
}
