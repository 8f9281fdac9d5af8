// Sign-in and unlock in the real window (the automation build under Xvfb, against the local
// school server), each against the parts it cannot do without, measured in the same run and the
// same window: the login request's round trip, the key derivation, and making (or opening) the
// same database through the same bridge in one transaction; for an unlock, the key derivation
// and one read. Run through bench/run-signin.sh (a display, a private network).
import { readFile } from 'node:fs/promises';
import { startApp, waitForStartPage } from '../../e2e/support/app.js';
import { startDevserver } from '../../e2e/support/devserver.js';
import {
  field,
  holdIdleTimers,
  idleLockNow,
  lockScreenButtons,
  openSignIn,
  replaceText,
  SYNC_PILL,
  waitForButton,
} from '../../e2e/support/page.js';
import { goalLine } from '../goal.mjs';

const ACCOUNT = { email: 'bench@school.test', password: 'bench password', name: 'Bench School' };
const SIGNIN_ROUNDS = Number(process.env.BENCH_SIGNIN_ROUNDS ?? 3);
const UNLOCK_ROUNDS = Number(process.env.BENCH_UNLOCK_ROUNDS ?? 3);
const PARTS_REPEATS = Number(process.env.BENCH_PART_REPEATS ?? 3);

// Presses a button in the page and answers the ms until `until` holds and the frame after it
// has been drawn (`ms`), and until it was first seen to hold (`shown`): what the page does
// between the two holds that frame back. `until` is a function source run each frame.
async function timedPress(driver, selector, until) {
  const outcome = await driver.executeAsyncScript(
    `const done = arguments[arguments.length - 1];
     const until = ${until};
     const button = document.querySelector(arguments[0]);
     if (!button) return done({ error: 'no button ' + arguments[0] });
     const start = performance.now();
     const deadline = start + 600000;
     button.click();
     const frame = () => requestAnimationFrame(() => {
       if (until()) {
         const shown = performance.now() - start;
         return requestAnimationFrame(() => done({ ms: performance.now() - start, shown }));
       }
       if (performance.now() > deadline) return done({ error: 'not done within 600 s' });
       frame();
     });
     frame();`,
    selector,
  );
  if (outcome.error) throw new Error(outcome.error);
  return outcome;
}

const inArea = `() => location.pathname === '/admin' && !!document.querySelector(${JSON.stringify(
  SYNC_PILL.value,
)})`;

async function signIn(driver) {
  await openSignIn(driver, 'admin');
  await holdIdleTimers(driver);
  await waitForButton(driver, 'Sign in', 60_000);
  await replaceText(await field(driver, 'Email'), ACCOUNT.email);
  await replaceText(await field(driver, 'Password'), ACCOUNT.password);
  return timedPress(driver, 'form button[type=submit]', inArea);
}

async function unlockTimes(driver) {
  const wrong = [];
  const right = [];
  for (let round = 0; round < UNLOCK_ROUNDS; round++) {
    await idleLockNow(driver);
    const unlock = '[data-slot=lock-screen] button[aria-label="Unlock"]';
    await replaceText(await field(driver, 'Password'), 'not the password');
    wrong.push(
      (
        await timedPress(
          driver,
          unlock,
          `() => document.body.innerText.includes('Invalid password')`,
        )
      ).ms,
    );
    await replaceText(await field(driver, 'Password'), ACCOUNT.password);
    right.push(
      (
        await timedPress(
          driver,
          unlock,
          `() => !document.querySelector('[data-slot=lock-screen] button[aria-label="Unlock"]')`,
        )
      ).ms,
    );
    await holdIdleTimers(driver);
    if ((await lockScreenButtons(driver)).length !== 0) throw new Error('still locked');
  }
  return { wrong: median(wrong), right: median(right) };
}

/** The server's answer, the key and the database, each timed alone in the window's page. */
async function signInParts(driver) {
  await driver.manage().setTimeouts({ script: 600_000 });
  const parts = await driver.executeAsyncScript(
    `const done = arguments[arguments.length - 1];
     ${bundle}
     window.__TVH_SIGNIN_PARTS__(arguments[0]).then(
       (value) => done({ value }),
       (e) => done({ error: String((e && e.message) || e) }));`,
    {
      server: server.url,
      email: ACCOUNT.email,
      password: ACCOUNT.password,
      repeats: PARTS_REPEATS,
    },
  );
  if (parts.error) throw new Error(`the sign-in parts failed: ${parts.error}`);
  return parts.value;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const bundle = await readFile(process.argv[2], 'utf8');
// Sign-in is timed against a server that hashes passwords as a school's server does.
const server = await startDevserver({ fullPasswordHashing: true });
let figures;
try {
  await server.seed({ school: ACCOUNT });
  const firsts = [];
  const laters = [];
  let app = null;
  try {
    // The parts are timed on a fresh computer's start page, where nothing else runs: in a
    // signed-in window the area's own reads and first sync would slow them and so raise the floor.
    app = await startApp();
    await waitForStartPage(app.driver);
    const parts = await signInParts(app.driver);
    // Each round is a fresh computer: its first sign-in, then a later one after a restart.
    for (let round = 1; round <= SIGNIN_ROUNDS; round += 1) {
      if (app) await app.stop({ removeFolders: true });
      app = await startApp();
      const dirs = app.dirs;
      await waitForStartPage(app.driver);
      firsts.push(await signIn(app.driver));
      await app.stop();
      app = await startApp({ dirs });
      await waitForStartPage(app.driver);
      laters.push(await signIn(app.driver));
    }
    const unlock = await unlockTimes(app.driver);
    figures = {
      first: median(firsts.map((f) => f.ms)),
      later: median(laters.map((f) => f.ms)),
      firstShown: median(firsts.map((f) => f.shown)),
      laterShown: median(laters.map((f) => f.shown)),
      unlock,
      parts,
    };
  } finally {
    await app?.stop({ removeFolders: true });
  }
} finally {
  await server.stop();
}

const ms = (x) => `${x.toFixed(0)} ms`;
const p = figures.parts;
const firstFloor = p.login + p.derive + p.create;
const laterFloor = p.login + p.derive + p.reopen;
const unlockFloor = p.derive + p.read;
const line = (label, ratio, bound, sides) =>
  console.log(goalLine(label, 'in window', ratio, bound, sides));
line(
  'first sign-in on a fresh computer, Sign in to the area drawn',
  figures.first / firstFloor,
  1.5,
  `sign-in ${ms(figures.first)} (median of ${SIGNIN_ROUNDS}); login ${ms(p.login)} + key ${ms(p.derive)} + new database ${ms(p.create)} = ${ms(firstFloor)}`,
);
line(
  'later sign-in, Sign in to the area drawn',
  figures.later / laterFloor,
  1.5,
  `sign-in ${ms(figures.later)} (median of ${SIGNIN_ROUNDS}); login ${ms(p.login)} + key ${ms(p.derive)} + open database ${ms(p.reopen)} = ${ms(laterFloor)}`,
);
// Not a goal: when the area was first seen, so the lines above read against what held back the
// frame after it.
console.log(
  `sign-in, Sign in to the area first seen: first ${ms(figures.firstShown)}, later ${ms(figures.laterShown)} (medians)`,
);
line(
  'unlock, right password',
  figures.unlock.right / unlockFloor,
  2,
  `unlock ${ms(figures.unlock.right)}; key ${ms(p.derive)} + one read ${ms(p.read)} = ${ms(unlockFloor)}`,
);
console.log(
  `bridge, one read: ${ms(p.read)} still, ${ms(p.readSpinning)} while a CSS spinner turns (the loading layer shows one through every sign-in)`,
);
line(
  'unlock, wrong password to "Invalid password"',
  figures.unlock.wrong / unlockFloor,
  2,
  `refusal ${ms(figures.unlock.wrong)}; key ${ms(p.derive)} + one read ${ms(p.read)} = ${ms(unlockFloor)}`,
);
