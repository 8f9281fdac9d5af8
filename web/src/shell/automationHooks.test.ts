import { describe, expect, it } from 'vitest';
import { AUTOMATION_HOOKS, installAutomationHooks, type AutomationHooks } from './automationHooks';

describe('automation hooks', () => {
  it.each([{}, { VITE_AUTOMATION: '' }, { VITE_AUTOMATION: '0' }])(
    'are not defined by a build made with %o',
    (env) => {
      const target = {};
      expect(installAutomationHooks(env, target, { setIdleLockMs: () => {} })).toBe(false);
      expect(AUTOMATION_HOOKS in target).toBe(false);
    },
  );

  it('hand the idle lock length to the database in the automation build', () => {
    const target: Record<string, unknown> = {};
    const given: number[] = [];
    const installed = installAutomationHooks({ VITE_AUTOMATION: '1' }, target, {
      setIdleLockMs: (ms) => given.push(ms),
    });
    expect(installed).toBe(true);
    const hooks = target[AUTOMATION_HOOKS] as AutomationHooks;
    hooks.setIdleLockMs(15_000);
    expect(given).toEqual([15_000]);
    expect(Object.isFrozen(hooks)).toBe(true);
  });
});
