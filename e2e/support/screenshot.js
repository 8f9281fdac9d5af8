// Saves a full-window screenshot (element screenshots are unreliable in WebKitGTK) when
// E2E_SCREENSHOTS names a folder; tests call it at the screens worth looking at.
import { mkdir, writeFile } from 'node:fs/promises';
import { join } from 'node:path';

export async function screenshot(driver, name) {
  const folder = process.env.E2E_SCREENSHOTS;
  if (!folder) return;
  await mkdir(folder, { recursive: true });
  // Let the window paint what the test just waited for: two frames of the page have passed.
  await driver.executeAsyncScript(
    'const done = arguments[arguments.length - 1];' +
      'requestAnimationFrame(() => requestAnimationFrame(() => done()));',
  );
  await writeFile(join(folder, `${name}.png`), await driver.takeScreenshot(), 'base64');
}
