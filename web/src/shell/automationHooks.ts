// What the automation build (end-to-end tests only) lets its tests reach in the page: the idle
// lock's length, so a test can wait for the real lock of the window it drives without the build's
// full length. Other builds define nothing.
import { automationBuildFrom, type AutomationBuild } from '../config/automationBuild';
import { DB } from '../db';

export interface AutomationHooks {
  setIdleLockMs(ms: number): void;
}

export const AUTOMATION_HOOKS = '__TVH_AUTOMATION__';

/** Defines the hooks on `target` in the automation build; answers whether it did. */
export function installAutomationHooks(
  build: AutomationBuild | null = automationBuildFrom(),
  target: object = globalThis,
  db: Pick<typeof DB, 'setIdleLockMs'> = DB,
): boolean {
  if (!build) return false;
  const hooks: AutomationHooks = { setIdleLockMs: (ms) => db.setIdleLockMs(ms) };
  Object.defineProperty(target, AUTOMATION_HOOKS, { value: Object.freeze(hooks) });
  return true;
}
