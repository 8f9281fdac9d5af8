import { describe, expect, it } from 'vitest';
import { AUTOMATION_HOOKS, installAutomationHooks, type AutomationHooks } from './automationHooks';

describe('automation hooks', () => {
  it('are not defined on a page without the automation mark', () => {
    const target = {};
    expect(installAutomationHooks(null, target, { setIdleLockMs: () => {} })).toBe(false);
    expect(AUTOMATION_HOOKS in target).toBe(false);
  });

  it('hand the idle lock length to the database in the automation build', () => {
    const target: Record<string, unknown> = {};
    const given: number[] = [];
    const installed = installAutomationHooks({ idleLockMs: 300_000 }, target, {
      setIdleLockMs: (ms) => given.push(ms),
    });
    expect(installed).toBe(true);
    const hooks = target[AUTOMATION_HOOKS] as AutomationHooks;
    hooks.setIdleLockMs(15_000);
    expect(given).toEqual([15_000]);
    expect(Object.isFrozen(hooks)).toBe(true);
  });
});
