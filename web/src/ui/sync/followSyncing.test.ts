import { describe, expect, it } from 'vitest';
import { FakeTimers } from '@test/support/fakeTimers';
import { SYNCING_CHECK_MS, followSyncing } from './followSyncing';

describe('followSyncing', () => {
  it('reports the end of a run that sent no event after it let go', async () => {
    const timers = new FakeTimers();
    let busy = true;
    const reports: boolean[] = [];
    followSyncing({ isSyncing: () => busy }, timers, (s) => reports.push(s));
    expect(reports).toEqual([true]);
    busy = false;
    await timers.advance(SYNCING_CHECK_MS);
    expect(reports).toEqual([true, false]);
    await timers.advance(SYNCING_CHECK_MS * 5);
    expect(reports).toEqual([true, false]);
  });

  it('follows a start from the next check, as the engine counts the run only after announcing it', async () => {
    const timers = new FakeTimers();
    let busy = false;
    const reports: boolean[] = [];
    followSyncing({ isSyncing: () => busy }, timers, (s) => reports.push(s), SYNCING_CHECK_MS);
    busy = true;
    expect(reports).toEqual([]);
    await timers.advance(SYNCING_CHECK_MS);
    busy = false;
    await timers.advance(SYNCING_CHECK_MS);
    expect(reports).toEqual([true, false]);
  });

  it('stops looking when stopped', async () => {
    const timers = new FakeTimers();
    const reports: boolean[] = [];
    const stop = followSyncing({ isSyncing: () => true }, timers, (s) => reports.push(s));
    stop();
    await timers.advance(SYNCING_CHECK_MS * 3);
    expect(reports).toEqual([true]);
  });
});
