import { describe, expect, it } from 'vitest';
import { FakeClock } from '../../test/fakeClock';
import { announceStages, SIGN_IN_STAGE_TEXT, STAGE_LINE_AFTER_MS } from './signInStages';

describe('the loading line of a sign-in', () => {
  it.each([
    [
      'a sign-in done within a second keeps its first line',
      [['stage', 'database'], ['stage', 'key'], ['wait', 900], ['stop']],
      [],
    ],
    [
      'a slow one names the stage it is in once a second has passed, then each new stage',
      [
        ['stage', 'database'],
        ['wait', STAGE_LINE_AFTER_MS],
        ['stage', 'key'],
        ['stage', 'key'],
        ['stage', 'record'],
        ['stop'],
        ['stage', 'database'],
        ['wait', 5000],
      ],
      [SIGN_IN_STAGE_TEXT.database, SIGN_IN_STAGE_TEXT.key, SIGN_IN_STAGE_TEXT.record],
    ],
    [
      'a stage that begins after the first second shows at once',
      [
        ['wait', 3000],
        ['stage', 'key'],
      ],
      [SIGN_IN_STAGE_TEXT.key],
    ],
  ] as const)('%s', (_name, steps, shown) => {
    const clock = new FakeClock();
    const lines: string[] = [];
    const stages = announceStages((line) => lines.push(line), clock);
    for (const step of steps) {
      if (step[0] === 'stage') stages.stage(step[1]);
      else if (step[0] === 'wait') clock.advance(step[1]);
      else stages.stop();
    }
    expect(lines).toEqual(shown);
  });
});
