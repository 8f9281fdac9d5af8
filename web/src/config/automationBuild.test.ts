import { describe, expect, it } from 'vitest';
import { automationBuildFrom } from './automationBuild';

/** A page head holding only the given meta tags, as the parser reads it. */
function pageWith(metas: Record<string, string>): Pick<Document, 'querySelector'> {
  return {
    querySelector: ((selector: string) => {
      const name = /meta\[name="([^"]+)"\]/.exec(selector)?.[1];
      if (name === undefined || !(name in metas)) return null;
      return { getAttribute: (attr: string) => (attr === 'content' ? metas[name] : null) };
    }) as Document['querySelector'],
  };
}

describe('the automation build read from its page', () => {
  it.each([
    ['no page (a test in Node)', undefined, null],
    ['a page without the mark (the product)', pageWith({ description: 'x' }), null],
    ['the mark with its lock', pageWith({ 'tvh-automation': 'idle-lock-ms=300000' }), 300_000],
    ['a lock among other settings', pageWith({ 'tvh-automation': 'a=1; idle-lock-ms=2500' }), 2500],
  ])('%s', (_, page, idleLockMs) => {
    const build = automationBuildFrom(page);
    if (idleLockMs === null) expect(build).toBeNull();
    else expect(build).toEqual({ idleLockMs });
  });

  it.each(['idle-lock-ms=0', 'idle-lock-ms=-5', 'idle-lock-ms=12s', 'idle-lock-ms=', ''])(
    'a mark whose lock is not a whole number of milliseconds (%j) keeps the hooks, not the lock',
    (content) => {
      expect(automationBuildFrom(pageWith({ 'tvh-automation': content }))).toEqual({
        idleLockMs: null,
      });
    },
  );
});
