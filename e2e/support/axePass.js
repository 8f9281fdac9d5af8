// A screen read by an accessibility engine (axe-core), as a screen-reader or keyboard user meets
// it. The engine is handed to the page through WebDriver: the page's own policy admits no
// injected script tag, and a script run by the automation session is not one.
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
let engineSource;

/**
 * Moderate findings that still fail a screen: the page's outline a screen reader moves by (its
 * one main landmark, one banner, a first-level heading, no skipped level), a skip link that lands
 * somewhere, and every table header saying what its column holds. Critical and serious findings
 * always fail.
 */
export const FAILING_MODERATE_RULES = new Set([
  'landmark-one-main',
  'landmark-no-duplicate-main',
  'landmark-main-is-top-level',
  'landmark-no-duplicate-banner',
  'landmark-banner-is-top-level',
  'page-has-heading-one',
  'heading-order',
  'skip-link',
  'empty-table-header',
]);

/** Whether a finding of axe fails the screen. */
export function failsScreen({ id, impact }) {
  return impact === 'critical' || impact === 'serious' || FAILING_MODERATE_RULES.has(id);
}

/** One line per failing rule: its id, weight, how many elements and the first few of them. */
export function describeFinding({ id, impact, help, nodes }) {
  const where = nodes
    .slice(0, 3)
    .map((node) => node.target.join(' '))
    .join(' | ');
  const more = nodes.length > 3 ? ` and ${nodes.length - 3} more` : '';
  return `axe ${id} (${impact}, ${nodes.length}): ${help} — ${where}${more}`;
}

async function ensureEngine(driver) {
  const present = await driver.executeScript('return typeof window.axe === "object";');
  if (present) return;
  engineSource ??= await readFile(require.resolve('axe-core/axe.min.js'), 'utf8');
  await driver.executeScript(engineSource);
  await driver.executeScript('window.axe.configure({ reporter: "v1" });');
}

/** The screen's accessibility faults, one line each (none when it passes). */
export async function accessibilityFaults(driver) {
  await ensureEngine(driver);
  // A long screen (a register of a whole school) takes the engine a while.
  await driver.manage().setTimeouts({ script: 120_000 });
  // A toast sliding in is half transparent for a moment: the engine reads colours once what is
  // moving has come to rest (a spinner's endless turn aside).
  const outcome = await driver.executeAsyncScript(`
    const done = arguments[arguments.length - 1];
    const moving = (document.getAnimations ? document.getAnimations() : []).filter((animation) => {
      const timing = animation.effect && animation.effect.getComputedTiming();
      return animation.playState === 'running' && timing && timing.iterations !== Infinity;
    });
    Promise.all(moving.map((animation) => animation.finished.catch(() => undefined)))
      .then(() => window.axe.run(document, { resultTypes: ['violations'] }))
      .then(
        (result) => done({ violations: result.violations.map((v) => ({
          id: v.id, impact: v.impact, help: v.help,
          nodes: v.nodes.map((n) => ({ target: n.target.map(String) })),
        })) }),
        (error) => done({ error: String(error && error.message || error) }),
      );
  `);
  if (outcome.error) return [`axe could not read the screen: ${outcome.error}`];
  return outcome.violations.filter(failsScreen).map(describeFinding);
}
