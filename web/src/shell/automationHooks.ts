// What the end-to-end build (made with VITE_AUTOMATION=1) lets its tests reach in the page: the
// idle lock's length, so a test can wait for the real lock of the window it drives without the
// build's full length. Other builds define nothing.
import { DB } from '../db';

export interface AutomationHooks {
  setIdleLockMs(ms: number): void;
}

export interface AutomationEnv {
  readonly VITE_AUTOMATION?: string;
}

export const AUTOMATION_HOOKS = '__TVH_AUTOMATION__';

/** Defines the hooks on `target` in the automation build; answers whether it did. */
export function installAutomationHooks(
  env: AutomationEnv = import.meta.env as AutomationEnv,
  target: object = globalThis,
  db: Pick<typeof DB, 'setIdleLockMs'> = DB,
): boolean {
  if (env.VITE_AUTOMATION !== '1') return false;
  const hooks: AutomationHooks = { setIdleLockMs: (ms) => db.setIdleLockMs(ms) };
  Object.defineProperty(target, AUTOMATION_HOOKS, { value: Object.freeze(hooks) });
  return true;
}
