// @vitest-environment page
import { renderHook } from '@testing-library/react';
import { expect, test } from 'vitest';
import { FakeTimers } from '@test/support/fakeTimers';
import { useScheduledBackup } from './useScheduledBackup';

function mount(enabled: boolean) {
  const timers = new FakeTimers();
  const runs: number[] = [];
  const backup = {
    maybeRunScheduledBackup: async () => {
      runs.push(timers.now);
      return null;
    },
  };
  const hook = renderHook(({ on }) => useScheduledBackup(on, { timers, backup }), {
    initialProps: { on: enabled },
  });
  return { timers, runs, hook };
}

test('looks 60,000 ms after mounting, then every 21,600,000 ms', async () => {
  const { timers, runs } = mount(true);
  await timers.advance(59_999);
  expect(runs).toEqual([]);
  await timers.advance(1);
  expect(runs).toEqual([60_000]);
  await timers.advance(3 * 21_600_000);
  expect(runs).toEqual([60_000, 21_600_000, 43_200_000, 64_800_000]);
});

test('nothing runs while disabled, and unmounting clears both timers', async () => {
  const { timers, runs, hook } = mount(false);
  await timers.advance(30_000_000);
  expect(runs).toEqual([]);
  hook.rerender({ on: true });
  expect(timers.pendingDelays()).toEqual([60_000, 21_600_000]);
  hook.unmount();
  expect(timers.pendingDelays()).toEqual([]);
  await timers.advance(30_000_000);
  expect(runs).toEqual([]);
});
