// Working the application's pages in the real window the way a person does: by the texts,
// labels and buttons on the screen; signing in; moving within the page; and the idle lock taken
// in hand.
import { By, Key, WebDriver, WebElementPromise } from 'selenium-webdriver';
import { appOutputTail, automationSettings } from './app.js';

// ---- where the page is and what it shows -----------------------------------------------------

// A script that meets a page still loading fails; the waits below read the loaded page next time.
const whileLoading = (read, fallback) => read.catch(() => fallback);

export const pathname = (driver) => driver.executeScript('return location.pathname;');

export const pageText = (driver) => driver.executeScript('return document.body.innerText;');

export async function waitForPath(driver, expected, timeoutMs = 30_000) {
  let seen = '';
  await driver
    .wait(async () => (seen = await whileLoading(pathname(driver), seen)) === expected, timeoutMs)
    .catch((error) => {
      error.message = `waited for ${expected}, the page is at ${seen}: ${error.message}`;
      throw error;
    });
}

/**
 * From now until the next page load, keeps every text the page adds, so that a toast that came
 * and went while a slow machine was busy elsewhere still counts for `waitForText`.
 */
export async function rememberShownTexts(driver) {
  await driver.executeScript(`
    if (window.__shownTexts) return;
    window.__shownTexts = [];
    new MutationObserver((changes) => {
      for (const change of changes) {
        // A line that keeps its element and changes its words changes only its text node.
        if (change.type === 'characterData') window.__shownTexts.push(change.target.data);
        for (const node of change.addedNodes)
          if (node.textContent) window.__shownTexts.push(node.textContent);
      }
    }).observe(document.body, { childList: true, subtree: true, characterData: true });
  `);
}

/** Keeps the texts the page shows from now on and answers a mark for `shownSince`. */
export async function markShownTexts(driver) {
  await rememberShownTexts(driver);
  return driver.executeScript('return window.__shownTexts.length;');
}

/** Whether a text `matches` (a function source) accepts has been shown since `mark`. */
const shownSince = (driver, mark, matches) =>
  whileLoading(
    driver.executeScript(
      `return (window.__shownTexts ?? []).slice(arguments[0]).some(${matches});`,
      mark,
    ),
    false,
  );

const shownOrRemembered = (driver, text) =>
  driver.executeScript(
    `return document.body.innerText.includes(arguments[0]) ||
       (window.__shownTexts ?? []).some((shown) => shown.includes(arguments[0]));`,
    text,
  );

/**
 * The page's text for a failure message: its start (where the area's navigation stands) and its
 * end (where the screen's own content is), on one line.
 */
async function pageSummary(driver) {
  const text = (await whileLoading(pageText(driver), '')).replace(/\s+/g, ' ');
  const shown = text.length <= 2_000 ? text : `${text.slice(0, 600)} … ${text.slice(-1_400)}`;
  // What the page's date fields, drop-downs and tick boxes hold is not in its text, and a
  // screen's day, a picker's choice or a tick that did not hold is often the cause.
  const fields = await whileLoading(
    driver.executeScript(
      `const named = (control) => control.closest('label')?.innerText.split('\\n')[0].trim() ||
         control.getAttribute('aria-label') || '?';
       return [
         ...[...document.querySelectorAll('input[data-date-field], input[type=date], input[type=datetime-local]')].map(
           (input) => named(input) + '=' + input.value),
         ...[...document.querySelectorAll('select')].map(
           (select) => named(select) + '=' + (select.selectedOptions[0]?.text ?? '') +
             (select.disabled ? ' (disabled)' : '') + ' of ' + select.options.length),
         ...[...document.querySelectorAll('input[type=checkbox]:checked')].map(
           (box) => named(box) + '=ticked'),
       ];`,
    ),
    [],
  );
  return fields.length ? `${shown} [fields: ${fields.join('; ')}]` : shown;
}

/**
 * The last notices kept by `logNotices` and texts kept by `markShownTexts`, for a failure
 * message; empty when none are kept.
 */
async function lastShownTexts(driver) {
  const [notices, shown] = await whileLoading(
    driver.executeScript(
      'return [window.__noticeLog ?? [], (window.__shownTexts ?? []).slice(-8)];',
    ),
    [[], []],
  );
  const list = (texts) => texts.map((t) => JSON.stringify(t.slice(0, 200))).join(', ');
  return (
    (notices.length ? ` (last notices: ${list(notices)})` : '') +
    (shown.length ? ` (lately shown: ${list(shown)})` : '')
  );
}

export async function waitForText(driver, text, timeoutMs = 30_000) {
  await driver
    .wait(async () => await whileLoading(shownOrRemembered(driver, text), false), timeoutMs)
    .catch((error) => {
      error.message = `"${text}" did not appear: ${error.message}`;
      throw error;
    });
}

// Every wait of the suite that runs out says what the page showed then, the last notices and
// the application's last output: a failure's message is most of what a run on another machine
// leaves behind.
const plainWait = WebDriver.prototype.wait;
WebDriver.prototype.wait = function waitSayingWhatWasShown(condition, ...rest) {
  const waiting = plainWait.call(this, condition, ...rest);
  const explained = waiting.catch(async (error) => {
    if (error?.name === 'TimeoutError') {
      const output = appOutputTail(this);
      error.message +=
        ` (the page shows: ${await pageSummary(this)})` +
        (await lastShownTexts(this)) +
        (output ? `\n--- the application's last output ---\n${output}` : '');
    }
    throw error;
  });
  // A wait for an element hands the element on, and callers act on it straight away.
  return waiting instanceof WebElementPromise ? new WebElementPromise(this, explained) : explained;
};

/**
 * Waits for an element whose whole text is `text`. A screen's own online flag starts from what
 * the running connection monitors know and follows its own probes from then on, so an offline
 * save waits for the screen's "Offline" mark rather than for the sync pill.
 */
export async function waitForElementText(driver, text, timeoutMs = 30_000) {
  const xpath = `//*[normalize-space()=${JSON.stringify(text)}]`;
  await driver
    .wait(async () => (await driver.findElements(By.xpath(xpath))).length > 0, timeoutMs)
    .catch((error) => {
      error.message = `no element reads "${text}": ${error.message}`;
      throw error;
    });
}

/** The sync status pill in the area's header. */
export const SYNC_PILL = By.css('button[aria-label$=". Open the Sync Centre."]');

/** What the sync status pill reads, or "" while it is not shown. */
export async function syncPillText(driver) {
  const pills = await driver.findElements(SYNC_PILL);
  return pills.length ? (await pills[0].getText().catch(() => '')).trim() : '';
}

/** Waits until the sync pill's text starts with `start`. */
async function waitForSyncPill(driver, start, timeoutMs) {
  let pill = '';
  await driver
    .wait(async () => (pill = await syncPillText(driver)).startsWith(start), timeoutMs)
    .catch((error) => {
      error.message = `the sync pill reads "${pill}", not "${start}…": ${error.message}`;
      throw error;
    });
}

/**
 * Waits until the pill reads "All synced…": the download after signing in has landed, so what
 * a test reads offline afterwards is on this computer.
 */
export const waitForAllSynced = (driver, timeoutMs = 300_000) =>
  waitForSyncPill(driver, 'All synced', timeoutMs);

// What the sync engine's own warning says when it has found the connection gone. The pill
// follows a probe of its own, so the pill alone does not tell that the engine noticed.
const ENGINE_OFFLINE_TEXT =
  'You are offline. Keep working: changes are saved on this computer and sent when you reconnect.';

/**
 * Takes the computer off the network (the server's probes and connections down) and waits until
 * the page shows it noticed: the pill reads "Offline…" and the sync engine has shown its offline
 * warning. Bringing the connection back is then a reconnection, which the engine answers with a
 * full pass.
 */
export async function takeOffline(driver, server, timeoutMs = 120_000) {
  const mark = await markShownTexts(driver);
  await server.setReachable(false);
  await waitForSyncPill(driver, 'Offline', timeoutMs);
  await waitForEngineSaid(driver, mark, ENGINE_OFFLINE_TEXT, 'offline', timeoutMs);
}

/** Waits until the sync engine's message `text` has been shown since `mark`. */
async function waitForEngineSaid(driver, mark, text, state, timeoutMs) {
  await driver
    .wait(() => shownSince(driver, mark, `(t) => t.includes(${JSON.stringify(text)})`), timeoutMs)
    .catch((error) => {
      error.message = `the sync engine did not say it is ${state}: ${error.message}`;
      throw error;
    });
}

/**
 * Waits until the settings page itself says it is online (`up`) or offline. The page probes the
 * connection on its own, so it can learn of a change some seconds after the sync engine and the
 * status pill: a save made before then is tried on the server first.
 */
export async function waitForSettingsConnection(driver, up, timeoutMs = 120_000) {
  const state = up ? 'Online' : 'Offline';
  await driver.wait(
    async () =>
      (
        await driver.findElements(
          By.xpath(`//nav[@aria-label='Settings']/div[normalize-space()='${state}']`),
        )
      ).length === 1,
    timeoutMs,
    `the settings page did not say ${state}`,
  );
}

// What the sync engine says when the connection it had lost is back.
const ENGINE_ONLINE_TEXT = 'Back online. Resuming sync…';

/**
 * Brings the server back in reach and waits until the sync engine has said it is back online,
 * so that taking the computer off the network again is a break the engine notices.
 */
export async function bringOnline(driver, server, timeoutMs = 120_000) {
  const mark = await markShownTexts(driver);
  await server.setReachable(true);
  await waitForEngineSaid(driver, mark, ENGINE_ONLINE_TEXT, 'back online', timeoutMs);
}

/**
 * Waits until a pass of the sync engine has ended since `mark` (of `markShownTexts`), as its
 * status line says: "All data synced" or "Sync complete — …".
 */
export async function waitForSyncPassEnd(driver, mark, timeoutMs = 120_000) {
  await driver
    .wait(
      () =>
        shownSince(
          driver,
          mark,
          "(t) => t.includes('All data synced') || t.includes('Sync complete —')",
        ),
      timeoutMs,
    )
    .catch((error) => {
      error.message = `the sync pass did not end: ${error.message}`;
      throw error;
    });
}

/** How many times `text` stands on the page. */
export async function countText(driver, text) {
  return (await pageText(driver)).split(text).length - 1;
}

// ---- controls ----------------------------------------------------------------------------------

/**
 * Presses the button named `label` inside the first element `rowXpath` finds. Both are looked
 * up and the button pressed in one script, retried until it is there: a list that renders again
 * between two separate lookups (a sync landing) would leave a found row stale.
 */
export async function pressInRow(driver, rowXpath, label, timeoutMs = 30_000) {
  await driver.wait(
    () =>
      driver.executeScript(
        `const row = document.evaluate(arguments[0], document, null,
           XPathResult.FIRST_ORDERED_NODE_TYPE, null).singleNodeValue;
         const target = row && [...row.querySelectorAll('button')].find((b) =>
           b.textContent.replace(/\\s+/g, ' ').trim() === arguments[1]);
         if (!target) return false;
         target.scrollIntoView({ block: 'center' });
         target.click();
         return true;`,
        rowXpath,
        label,
      ),
    timeoutMs,
    `no "${label}" button in ${rowXpath}`,
  );
}

function fieldLocator(label) {
  const text = JSON.stringify(label);
  return By.xpath(
    `//input[@id = //label[normalize-space(.)=${text}]/@for] | //label[span[normalize-space(.)=${text}]]//input`,
  );
}

/** The input a label names (`for`) or holds. */
export function field(driver, label) {
  return driver.findElement(fieldLocator(label));
}

/**
 * Waits for the input a label names: a page whose path has changed may not have drawn its form
 * yet (its code may still be loading).
 */
export async function waitForField(driver, label, timeoutMs = 60_000) {
  return driver.wait(
    async () => (await driver.findElements(fieldLocator(label)))[0] ?? false,
    timeoutMs,
    `no field "${label}"`,
  );
}

/** The button whose whole text is `label`. */
export function button(driver, label) {
  return driver.findElement(By.xpath(`//button[normalize-space()=${JSON.stringify(label)}]`));
}

/** Waits for an enabled button with this label (it may come and go while the page works). */
export async function waitForButton(driver, label, timeoutMs = 20_000) {
  const xpath = `//button[normalize-space()=${JSON.stringify(label)} and not(@disabled)]`;
  return driver.wait(
    async () => (await driver.findElements(By.xpath(xpath)))[0] ?? false,
    timeoutMs,
    `no "${label}" button`,
  );
}

// A long page scrolls under a sticky header and the toasts: a control is brought to the middle
// of the window before the real click, as a user would scroll to it. A layer still over it (a
// dialog on its way out, a toast) is waited out, as a user would wait for it to go.
export async function clickCentred(driver, element, timeoutMs = 20_000) {
  await driver.executeScript("arguments[0].scrollIntoView({ block: 'center' });", element);
  await driver.wait(
    () =>
      element.click().then(
        () => true,
        (error) => {
          // A toast over the control for its few seconds reads as either, by where it lies.
          if (
            error?.name === 'ElementClickInterceptedError' ||
            error?.name === 'ElementNotInteractableError'
          )
            return false;
          throw error;
        },
      ),
    timeoutMs,
    'something stayed over the control',
  );
}

/**
 * Presses the button whose text holds `label`, scrolled to the middle, by the page's own click:
 * a toast lying over it does not take the click.
 */
export async function press(driver, label) {
  await driver.executeScript(
    "arguments[0].scrollIntoView({ block: 'center' }); arguments[0].click();",
    await driver.findElement(
      By.xpath(`//button[contains(normalize-space(), ${JSON.stringify(label)})]`),
    ),
  );
}

/** The XPath of the control of this kind inside the label whose text is `label`. */
export const labelled = (label, control) =>
  `//label[span[normalize-space(.)=${JSON.stringify(label)}]]//${control}`;

// Dates and drop-downs are set the way the page's own controls report a choice.
/**
 * Sets the date field under `label` as a script would and waits until the page has kept it: the
 * field is found afresh on every try (a field drawn again since would otherwise take the value
 * unseen), and the value counts as taken only when a later look finds it still there, after the
 * page's render (a controlled field that did not take it shows its old value again).
 */
export async function setDate(driver, label, value, timeoutMs = 30_000) {
  await driver.wait(
    () =>
      driver.executeScript(
        `const input = document.evaluate(arguments[0], document, null,
           XPathResult.FIRST_ORDERED_NODE_TYPE, null).singleNodeValue;
         if (!input) return false;
         if (input.value === arguments[1]) return true;
         const set = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
         set.call(input, arguments[1]);
         input.dispatchEvent(new Event('input', { bubbles: true }));
         return false;`,
        labelled(label, 'input'),
        value,
      ),
    timeoutMs,
    `the date field "${label}" did not keep ${value}`,
  );
}

export async function choose(driver, label, optionText) {
  const select = await driver.findElement(By.xpath(labelled(label, 'select')));
  await chooseIn(driver, select, optionText, { name: `under "${label}"` });
}

/**
 * Chooses the option of `select` whose text is `optionText` (or starts with it, `prefix`) once
 * it is offered and the select is enabled, as the page's own controls report a choice. A failure
 * names the options that were offered.
 */
export async function chooseIn(
  driver,
  select,
  optionText,
  { prefix = false, timeoutMs = 60_000, name = '' } = {},
) {
  await driver
    .wait(
      async () =>
        driver.executeScript(
          `const text = (o) => o.text.trim();
           const option = [...arguments[0].options].find((o) =>
             arguments[2] ? text(o).startsWith(arguments[1]) : text(o) === arguments[1]);
           if (!option || arguments[0].disabled) return false;
           arguments[0].value = option.value;
           arguments[0].dispatchEvent(new Event('change', { bubbles: true }));
           return true;`,
          select,
          optionText,
          prefix,
        ),
      timeoutMs,
    )
    .catch(async (error) => {
      const offered = await driver
        .executeScript(
          `return (arguments[0].disabled ? 'disabled; ' : '') +
             [...arguments[0].options].map((o) => JSON.stringify(o.text.trim())).join(', ');`,
          select,
        )
        .catch(() => 'the list could not be read');
      error.message = `"${optionText}" was not offered${name ? ` ${name}` : ''} (offered: ${offered}): ${error.message}`;
      throw error;
    });
}

/** Replaces what an input holds, typed as a user would. */
export async function replaceText(input, text) {
  await input.click();
  await retype(input, text);
}

/**
 * Replaces what an input holds by key presses, which the page hears as a user's: `clear()` sets
 * the value behind the page's back, and the page's next render may put the old text back before
 * the new one is typed after it.
 */
export async function retype(input, text) {
  await input.sendKeys(Key.chord(Key.CONTROL, 'a'), Key.BACK_SPACE);
  if (text) await input.sendKeys(text);
}

// ---- moving about ------------------------------------------------------------------------------

/** Moves within the page (the router follows), so the database key stays in memory. */
export async function goWithinPage(driver, path) {
  await driver.executeScript(
    "history.pushState(null, '', arguments[0]); dispatchEvent(new PopStateEvent('popstate'));",
    path,
  );
  await waitForPath(driver, new URL(path, 'http://page').pathname);
}

// ---- signing in --------------------------------------------------------------------------------

/** Loads the role's online sign-in form afresh and waits for it. */
export async function openSignIn(driver, role = 'admin') {
  await driver.executeScript('location.assign(arguments[0]);', `/login/${role}`);
  await waitForPath(driver, `/login/${role}`, 60_000);
}

/**
 * Signs in on the role's sign-in form, where the page is or is going, and waits for the role's
 * area. Signing in opens (on a first sign-in builds) the local database and starts the first
 * sync: slow on a busy machine.
 */
export async function signIn(driver, email, password, role = 'admin') {
  await waitForPath(driver, `/login/${role}`, 60_000);
  await waitForButton(driver, 'Sign in', 60_000);
  await replaceText(await field(driver, 'Email'), email);
  await replaceText(await field(driver, 'Password'), password);
  await (await button(driver, 'Sign in')).click();
  await waitForPath(driver, `/${role}`, 300_000).catch(async (error) => {
    const shown = (await whileLoading(pageText(driver), '')).slice(0, 300).replace(/\s+/g, ' ');
    error.message = `the sign-in did not land in the area (the page shows: ${shown}): ${error.message}`;
    throw error;
  });
  await logNotices(driver);
}

/**
 * From now until the next page load, keeps the last notices the page showed (toasts, status
 * lines, alerts), for the message of a wait that fails: a notice that came and went says why.
 * Unlike `rememberShownTexts`, no wait matches against them.
 */
export async function logNotices(driver) {
  await driver.executeScript(`
    if (window.__noticeLog) return;
    window.__noticeLog = [];
    const NOTICE = '[role=status], [role=alert], [role=alertdialog]';
    new MutationObserver((changes) => {
      for (const change of changes) {
        const target = change.target.nodeType === 1 ? change.target : change.target.parentElement;
        const nodes = change.type === 'characterData' ? [target] : [...change.addedNodes];
        for (const node of nodes) {
          const element = node?.nodeType === 1 ? node : node?.parentElement;
          const notice = element?.closest(NOTICE) ?? element?.querySelector?.(NOTICE);
          const text = notice?.textContent?.trim();
          if (text && window.__noticeLog.at(-1) !== text) window.__noticeLog.push(text);
        }
      }
      window.__noticeLog.splice(0, Math.max(0, window.__noticeLog.length - 12));
    }).observe(document.body, { childList: true, subtree: true, characterData: true });
  `);
}

/**
 * Seeds a new school, verified, named and set up, with its administrator, and signs that
 * administrator in with the idle lock in the test's hand (`idleLockNow`); answers the seeded
 * school.
 */
export async function signInAdmin(driver, server, { email, password, name }) {
  const { school } = await server.seed({ school: { email, password, name } });
  await openSignIn(driver, 'admin');
  await holdIdleTimers(driver);
  await signIn(driver, email, password, 'admin');
  return school;
}

// ---- the idle lock -----------------------------------------------------------------------------

export const lockScreenButtons = (driver) =>
  driver.findElements(By.css('[data-slot=lock-screen] button[aria-label="Unlock"]'));

/**
 * Keeps hold of the timers the page arms with the automation build's idle-lock length, so that
 * a test can let the idle lock happen without waiting for it (`idleLockNow`). The timers still
 * run as armed. Lost with a page load: `signInAdmin` and `unlock` install it again.
 */
export async function holdIdleTimers(driver) {
  const { idleLockMs } = await automationSettings();
  await driver.executeScript(
    `if (window.__idleTimers) return;
     const timers = new Map();
     const set = window.setTimeout.bind(window);
     const clear = window.clearTimeout.bind(window);
     window.setTimeout = (fn, ms, ...rest) => {
       const handle = set(fn, ms, ...rest);
       if (ms === arguments[0]) timers.set(handle, fn);
       return handle;
     };
     window.clearTimeout = (handle) => {
       timers.delete(handle);
       clear(handle);
     };
     window.__idleTimers = timers;`,
    idleLockMs,
  );
}

/**
 * Waits for `condition` as a user watching the window would: the pointer moves now and then, so
 * a long wait for a sync is not cut short by the idle lock, which stops the engine.
 */
export async function waitAttended(driver, condition, timeoutMs, message) {
  const deadline = Date.now() + timeoutMs;
  let nudges = 0;
  let nextNudge = Date.now();
  while (Date.now() < deadline) {
    if (await condition()) return;
    if (Date.now() >= nextNudge) {
      await driver
        .actions()
        .move({ x: 4 + (nudges % 2), y: 4, origin: 'viewport' })
        .perform();
      nudges += 1;
      nextNudge = Date.now() + 40_000;
    }
    await driver.sleep(500);
  }
  if (await condition()) return;
  throw new Error(`${message} (waited ${Math.round(timeoutMs / 1000)} s)`);
}

/** Lets the armed idle lock go off now, as after its time without activity. */
export async function idleLockNow(driver) {
  const fired = await driver.executeScript(
    `const timers = [...window.__idleTimers];
     window.__idleTimers.clear();
     for (const [handle, fn] of timers) {
       window.clearTimeout(handle);
       fn();
     }
     return timers.length;`,
  );
  if (fired !== 1) throw new Error(`expected one idle lock armed, found ${fired}`);
  await driver.wait(
    async () => (await lockScreenButtons(driver)).length === 1,
    20_000,
    'the lock screen did not cover the area',
  );
}

/** The lock screen over the area after a reload or an idle lock: the password opens it again. */
export async function unlock(driver, password) {
  await driver.wait(
    async () => (await lockScreenButtons(driver)).length === 1,
    60_000,
    'the lock screen did not show',
  );
  await holdIdleTimers(driver);
  await retype(await field(driver, 'Password'), password);
  await driver.findElement(By.css('button[aria-label="Unlock"]')).click();
  try {
    await driver.wait(async () => (await lockScreenButtons(driver)).length === 0, 60_000);
  } catch (err) {
    // What the lock screen says tells a refused password from an unlock that never finished.
    const said = await driver
      .executeScript(
        "const s = document.querySelector('[data-slot=lock-screen]'); return s ? s.innerText : '';",
      )
      .catch(() => '');
    throw new Error(`the lock screen did not open; it says: ${JSON.stringify(said)}`, {
      cause: err,
    });
  }
}
