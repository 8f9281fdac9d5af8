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

/** Opens the location field (Ctrl+L), types the path and accepts it. */
export async function answerOpenDialog(title, path, { folder = false } = {}) {
  const id = await waitForDialog(title);
  await focus(id);
  // Out of the recent-files view (where a folder cannot be chosen) into the home folder.
  if (folder) {
    await xdotool('key', '--clearmodifiers', 'alt+Home');
    await new Promise((r) => setTimeout(r, 500));
  }
  await xdotool('key', '--clearmodifiers', 'ctrl+l');
  await new Promise((r) => setTimeout(r, 300));
  await xdotool('key', '--clearmodifiers', 'ctrl+a');
  // A folder chooser opens on its recent files; going into the typed folder first (its path
  // with a slash, then Return) lets its "Open" button (Alt+O) choose the folder shown.
  await xdotool('type', '--delay', '20', folder ? `${path.replace(/\/$/, '')}/` : path);
  await new Promise((r) => setTimeout(r, 300));
  await xdotool('key', 'Return');
  if (!folder) return;
  for (let i = 0; i < 3; i += 1) {
    await new Promise((r) => setTimeout(r, 800));
    try {
      await xdotool('search', '--onlyvisible', '--name', `^${title}$`);
    } catch {
      return;
    }
    await xdotool('key', '--clearmodifiers', 'alt+o');
  }
}
