// Answers the application's GTK file choosers the way a user does: the keys are typed into
// the dialog window under Xvfb with xdotool (WebDriver cannot reach a native dialog).
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';

const run = promisify(execFile);

async function xdotool(...args) {
  const { stdout } = await run('xdotool', args, { timeout: 30_000 });
  return stdout.trim();
}

// The dialog's window, found by its title once it is on screen.
export async function waitForDialog(title, timeoutMs = 20_000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    try {
      const ids = await xdotool('search', '--onlyvisible', '--name', `^${title}$`);
      if (ids) return ids.split('\n')[0];
    } catch {
      // no such window yet
    }
    if (Date.now() > deadline) throw new Error(`no dialog "${title}" appeared`);
    await new Promise((r) => setTimeout(r, 200));
  }
}

async function focus(id) {
  await xdotool('windowfocus', '--sync', id);
  // GTK takes a moment to put the keyboard focus into the dialog's entry.
  await new Promise((r) => setTimeout(r, 400));
}

/** Types a full path into a save dialog's name field and accepts it. */
export async function answerSaveDialog(title, path) {
  const id = await waitForDialog(title);
  await focus(id);
  await xdotool('key', '--clearmodifiers', 'ctrl+a');
  await xdotool('type', '--delay', '20', path);
  await xdotool('key', 'Return');
}

/** Opens the location field with "/", types the rest of the path and accepts it. */
export async function answerOpenDialog(title, path, { folder = false } = {}) {
  const id = await waitForDialog(title);
  await focus(id);
  await xdotool('type', '--delay', '20', path);
  await new Promise((r) => setTimeout(r, 300));
  await xdotool('key', 'Return');
  // In a folder chooser the first Return enters the folder; the second chooses it.
  if (folder) {
    await new Promise((r) => setTimeout(r, 500));
    try {
      await xdotool('search', '--onlyvisible', '--name', `^${title}$`);
      await xdotool('key', 'Return');
    } catch {
      // already answered
    }
  }
}
