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
  await answerUntilClosed(title, async () => {
    await xdotool('key', '--clearmodifiers', 'ctrl+a');
    await xdotool('type', '--delay', '20', path);
    await xdotool('key', 'Return');
  });
}

/** Whether the dialog is gone from the screen within `timeoutMs`. */
async function closesWithin(title, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    try {
      await xdotool('search', '--onlyvisible', '--name', `^${title}$`);
    } catch {
      return true;
    }
    if (Date.now() > deadline) return false;
    await new Promise((r) => setTimeout(r, 200));
  }
}

/**
 * Types the answer into the dialog until it closes. On a busy machine the keys can arrive before
 * the dialog has put its focus where they belong; the dialog then stays open, and the answer is
 * typed again (each attempt selects what a field holds before typing).
 */
async function answerUntilClosed(title, type, attempts = 3) {
  for (let attempt = 1; ; attempt += 1) {
    await focus(await waitForDialog(title));
    await type();
    if (await closesWithin(title, 10_000)) return;
    if (attempt === attempts) throw new Error(`the dialog "${title}" did not take the answer`);
  }
}

/** Opens the location field (Ctrl+L), types the path and accepts it. */
export async function answerOpenDialog(title, path, { folder = false } = {}) {
  if (!folder) {
    await answerUntilClosed(title, async () => {
      await xdotool('key', '--clearmodifiers', 'ctrl+l');
      await new Promise((r) => setTimeout(r, 300));
      await xdotool('key', '--clearmodifiers', 'ctrl+a');
      await xdotool('type', '--delay', '20', path);
      await new Promise((r) => setTimeout(r, 300));
      await xdotool('key', 'Return');
    });
    return;
  }
  // A folder chooser opens on its recent files, where a folder cannot be chosen: out of them
  // into the home folder, then into the typed folder (its path with a slash, then Return), so
  // that its "Open" button (Alt+O) chooses the folder shown.
  await focus(await waitForDialog(title));
  await xdotool('key', '--clearmodifiers', 'alt+Home');
  await new Promise((r) => setTimeout(r, 500));
  await xdotool('key', '--clearmodifiers', 'ctrl+l');
  await new Promise((r) => setTimeout(r, 300));
  await xdotool('key', '--clearmodifiers', 'ctrl+a');
  await xdotool('type', '--delay', '20', `${path.replace(/\/$/, '')}/`);
  await new Promise((r) => setTimeout(r, 300));
  await xdotool('key', 'Return');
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
