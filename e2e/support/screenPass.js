// The pass over the built screens of a role's area, in the window that is already signed in: each
// screen at the default window size and at a large one, read for what must never reach a user
// (screenText.js: a raw code or record id, a lower-cased name, a message meant for developers), for
// a document wider than the window, and by an accessibility engine (axePass.js). Every screen is
// kept as a screenshot for review, in E2E_SCREENSHOTS when it names a folder, else in the build
// folder's e2e-screens.
import { mkdir, readFile, writeFile } from 'node:fs/promises';
import { join, resolve } from 'node:path';
import { accessibilityFaults } from './axePass.js';
import { CONTROL_LAYOUT } from './controlLayout.js';
import { goWithinPage } from './page.js';
import { addressCaseFaults, screenTextFaults, toastFaults } from './screenText.js';
import { windowShot } from './screenshot.js';

const ROOT = resolve(import.meta.dirname, '..', '..');
const SCREENS_FOLDER =
  process.env.E2E_SCREENSHOTS ?? join(ROOT, process.env.BUILD_DIR ?? 'build', 'e2e-screens');

export const WINDOW_SIZES = [
  { width: 1200, height: 800 },
  { width: 1600, height: 1000 },
];

/** Sets the window's size and waits until the page is laid out at its width. */
export async function takeWindowSize(driver, size) {
  await driver.manage().window().setRect(size);
  await driver.wait(
    async () =>
      (await driver.executeScript('return window.innerWidth;')) <= size.width &&
      (await driver.executeScript('return window.innerWidth;')) > size.width - 40,
    10_000,
    `the window did not take the width ${size.width}`,
  );
}

/** The built routes of one area ('admin', 'teacher', 'non-teaching-staff'), as patterns. */
export async function builtRoutes(area) {
  const all = JSON.parse(await readFile(join(import.meta.dirname, 'builtRoutes.json'), 'utf8'));
  return all[area];
}

/** A pattern with its parameters filled from `params` ({ ':id': … } by pattern prefix). */
export function fillRoute(pattern, params) {
  const rule = Object.keys(params)
    .filter((prefix) => pattern.startsWith(prefix))
    .sort((a, b) => b.length - a.length)[0];
  const values = rule ? params[rule] : {};
  // A screen that routes its own pages below it ("…/*") is opened at its base.
  return pattern.replace(/\/\*$/, '').replace(/:(\w+)/g, (whole, name) => {
    if (!(name in values)) throw new Error(`no value for ${whole} in ${pattern}`);
    return values[name];
  });
}

// What a screen still busy reading says; a screen is judged once none of it shows.
const BUSY = /Loading\b[^\n]*|Downloading [^\n]*…|Searching…|Checking…/;

/**
 * Text that runs past the box that holds it: cut off by a hidden overflow or spilling over its
 * panel. Only the innermost such box is named. A box that scrolls does so on purpose, and so does
 * one shortened with an ellipsis whose whole text a title gives on hover.
 */
const OVERFLOWING_TEXT = `
  // A pop-up placed out of the flow (a menu, a tip) is not text the box holds.
  const placedApart = (node, box) => {
    for (let at = node.parentElement; at && at !== box; at = at.parentElement) {
      if (/absolute|fixed/.test(getComputedStyle(at).position)) return true;
    }
    return false;
  };
  const textRight = (box) => {
    let right = -Infinity;
    const texts = document.createTreeWalker(box, NodeFilter.SHOW_TEXT);
    for (let node = texts.nextNode(); node; node = texts.nextNode()) {
      if (!node.data.trim() || placedApart(node, box)) continue;
      const range = document.createRange();
      range.selectNodeContents(node);
      for (const rect of range.getClientRects()) if (rect.width > 0) right = Math.max(right, rect.right);
    }
    return right;
  };
  const overflowing = [];
  for (const box of document.body.querySelectorAll('*')) {
    if (box.clientWidth < 2 || box.scrollWidth <= box.clientWidth + 1) continue;
    if (box.closest('script, style, noscript, select, input, textarea, [data-identifier]')) continue;
    const style = getComputedStyle(box);
    if (style.visibility === 'hidden' || /auto|scroll/.test(style.overflowX)) continue;
    if (style.textOverflow === 'ellipsis' && box.closest('[title]')) continue;
    const edge = box.getBoundingClientRect().left + box.clientLeft + box.clientWidth;
    const right = textRight(box);
    if (right > edge + 1) overflowing.push({ box, by: Math.round(right - edge) });
  }
  for (const { box, by } of overflowing) {
    if (overflowing.some((other) => other.box !== box && box.contains(other.box))) continue;
    const words = box.innerText.trim().replace(/\\s+/g, ' ').slice(0, 40);
    layout.push('"' + words + '" runs ' + by + ' px past its box');
  }
`;

/**
 * The screen's text as rendered and as written in the page (a code word set in capitals by a
 * style is the design's, not a raw code), without the ids it labels for the school to read (its
 * own "School ID"), and what its layout shows that it must not.
 */
const READ_SCREEN = `
  const exempt = [...document.querySelectorAll('[data-identifier]')];
  const drop = (text) => exempt.reduce((left, shown) => left.split(shown.innerText).join(''), text);
  const shown = (element) => {
    const box = element.closest('select') ?? element;
    return box.getClientRects().length > 0 && getComputedStyle(box).visibility !== 'hidden';
  };
  const written = [];
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const parent = node.parentElement;
    if (!parent || parent.closest('script, style, noscript, [data-identifier]')) continue;
    if (node.data.trim() && shown(parent)) written.push(node.data);
  }
  const layout = [];
  if (document.querySelector('[data-slot=lock-screen] button[aria-label="Unlock"]')) {
    layout.push('the lock screen covers it');
  }
  const root = document.documentElement;
  if (root.scrollWidth > root.clientWidth) {
    layout.push('the document is ' + root.scrollWidth + ' px wide in a ' + root.clientWidth + ' px window');
  }
  ${OVERFLOWING_TEXT}
  ${CONTROL_LAYOUT}
  return { text: drop(document.body.innerText), raw: written.join('\\n'), layout };
`;

/** The text of each toast on the screen, its mark and its close button included. */
const READ_TOASTS = `
  return [...document.querySelectorAll('[role="status"][aria-live]')].map((message) =>
    (message.parentElement ?? message).innerText.replace(/×\\s*$/, ''),
  );
`;

/** The faults in the words a screen shows: its toasts, and the addresses it was given. */
async function wordFaults(driver, text, addresses) {
  return [
    ...addressCaseFaults(text, addresses),
    ...toastFaults(await driver.executeScript(READ_TOASTS)),
  ];
}

/** "" once the screen has settled, else the busy text it still shows after `timeoutMs`. */
async function waitUntilSettled(driver, timeoutMs) {
  let busy = '';
  return driver
    .wait(async () => {
      const text = await driver.executeScript('return document.body.innerText;').catch(() => '');
      busy = text.match(BUSY)?.[0] ?? '';
      return !busy;
    }, timeoutMs)
    .then(
      () => '',
      () => busy,
    );
}

/**
 * Opens each path at each window size and returns the faults found, one line each ("" when
 * none). `name` prefixes the screenshots; `names` are the people the screens may name, as they
 * are to be shown; `addresses` the e-mail addresses they may show, as they were written.
 */
export async function passScreens(
  driver,
  paths,
  { name, names = [], addresses = [], settleMs = 30_000 } = {},
) {
  const faults = [];
  await mkdir(SCREENS_FOLDER, { recursive: true });
  for (const size of WINDOW_SIZES) {
    await takeWindowSize(driver, size);
    for (const [n, path] of paths.entries()) {
      // A user moving through the screens: the idle lock must not cover the pass.
      await driver
        .actions()
        .move({ x: 4 + (n % 2), y: 4, origin: 'viewport' })
        .perform();
      await goWithinPage(driver, path);
      const busy = await waitUntilSettled(driver, settleMs);
      const { text, raw, layout } = await driver.executeScript(READ_SCREEN);
      const found = [
        ...screenTextFaults(text, { raw, names }),
        ...layout,
        ...(await accessibilityFaults(driver)),
      ];
      found.push(...(await wordFaults(driver, text, addresses)));
      if (busy) found.push(`still shows "${busy.slice(0, 80)}" after ${settleMs / 1000} s`);
      const slug = path.replace(/^\//, '').replace(/[^A-Za-z0-9]+/g, '-');
      // The screen has settled on the text read above; nothing is awaited of its frames, which a
      // still page does not draw.
      await writeFile(
        join(SCREENS_FOLDER, `${name}-${size.width}x${size.height}-${slug}.png`),
        await windowShot(driver),
        'base64',
      );
      console.log(`${size.width}×${size.height} ${path}: ${found.join('; ') || 'as it should be'}`);
      for (const fault of found) faults.push(`${path} at ${size.width}×${size.height}: ${fault}`);
    }
  }
  return faults.join('\n');
}
