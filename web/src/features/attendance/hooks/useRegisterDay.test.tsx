// @vitest-environment page
import { act } from '@testing-library/react';
import { createRoot, type Root } from 'react-dom/client';
import { afterAll, afterEach, beforeAll, expect, test, vi } from 'vitest';
import { DB } from '@/db';
import type { SqlBridge } from '@test/sqlbridge';
import { hookWorld, openPageDb } from '@test/support/hookHarness';
import { useRegisterDay } from './useRegisterDay';

let bridge: SqlBridge;
let root: Root | null = null;

beforeAll(async () => {
  bridge = await openPageDb();
}, 60_000);
afterAll(async () => {
  await bridge?.stop();
});
afterEach(() => {
  const mounted = root;
  root = null;
  if (mounted) act(() => mounted.unmount());
  vi.restoreAllMocks();
});

const states: Array<{ day: string; firstLoading: boolean; loading: boolean }> = [];

function Probe({ day }: { day: string }) {
  const register = useRegisterDay('sec1', day);
  states.push({ day, firstLoading: register.firstLoading, loading: register.loading });
  return null;
}

/** Renders as the page does, outside `act`: React draws on its own schedule. */
function show(day: string, world: ReturnType<typeof hookWorld>) {
  const element = document.createElement('div');
  root ??= createRoot(element);
  root.render(world.wrapAll(<Probe day={day} />));
}

// Not the shared page wait: that one steps inside act(), and these renders must stay outside it,
// drawn on React's own schedule as the page is.
async function until(check: () => boolean) {
  for (let i = 0; i < 400 && !check(); i++) await new Promise((r) => setTimeout(r, 5));
}

// The stored read answers at once: its start and its end reach React as one update, as a quick
// read on a busy page does, so `loading` is never drawn true. The day must still count as read.
test.each([
  ['the day first shown', ['2026-10-05']],
  ['a day chosen later', ['2026-10-05', '2026-10-06']],
])('%s counts as read when its read never shows as loading', async (_case, days) => {
  const previous = (globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT;
  (globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = false;
  try {
    vi.spyOn(DB, 'storeFilter').mockResolvedValue(null);
    const reads = vi
      .spyOn(DB, 'getPage')
      .mockResolvedValue({ items: [], total: 0, hasMore: false } as never);
    const world = hookWorld({ online: true });
    states.length = 0;
    for (const day of days) {
      const before = reads.mock.calls.length;
      show(day, world);
      await until(() => reads.mock.calls.length > before);
    }
    const last = days.at(-1)!;
    await until(() => states.some((s) => s.day === last && !s.firstLoading));
    expect(states.filter((s) => s.day === last).some((s) => !s.firstLoading)).toBe(true);
  } finally {
    (globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = previous;
  }
});
