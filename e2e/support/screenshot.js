// Saves a full-window screenshot (element screenshots are unreliable in WebKitGTK) when
// E2E_SCREENSHOTS names a folder; tests call it at the screens worth looking at.
import { mkdir, writeFile } from 'node:fs/promises';
import { join } from 'node:path';

export async function screenshot(driver, name) {
  const folder = process.env.E2E_SCREENSHOTS;
  if (!folder) return;
  await mkdir(folder, { recursive: true });
  // Let the window paint what the test just waited for.
  await new Promise((r) => setTimeout(r, 500));
  await writeFile(join(folder, `${name}.png`), await driver.takeScreenshot(), 'base64');
}
