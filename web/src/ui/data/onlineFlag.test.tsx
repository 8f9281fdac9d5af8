// @vitest-environment page
// A screen's own online flag starts from what the running monitors already know.
import { cleanup, render } from '@testing-library/react';
import { afterEach, expect, test, vi } from 'vitest';
import { ConnectivityMonitor } from '../../sync/connectivity';
import { buildServerSettings } from '../../sync/serverSettings';
import { useIsOnline } from './onlineFlag';

// The page's fetch is stubbed, not spied on: test files share the page, and a spy stays on the
// list a later file's restore of its own mocks goes through (putting back an older fetch).
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

/** Renders a screen that notes the flag of each of its renders. */
function screenSeeing() {
  const seen: boolean[] = [];
  function Screen() {
    seen.push(useIsOnline());
    return null;
  }
  render(<Screen />);
  return seen;
}

test.each([
  ['offline', false],
  ['online', true],
])(
  'a screen opened while a running monitor knows the computer is %s says so from its first render',
  async (_, reachable) => {
    vi.stubGlobal('fetch', async () => {
      if (!reachable) throw new TypeError('fetch failed');
      return new Response(null, { status: 204 });
    });
    const engine = new ConnectivityMonitor({ probeUrls: buildServerSettings().probeUrls });
    engine.start();
    try {
      await vi.waitFor(() => expect(engine.online).toBe(reachable));
      const seen = screenSeeing();
      expect(seen[0]).toBe(reachable);
      expect(seen.every((online) => online === reachable)).toBe(true);
    } finally {
      engine.stop();
    }
  },
);

test('with no monitor decided, a screen is not called offline before its probe answers', () => {
  vi.stubGlobal('fetch', () => new Promise<Response>(() => undefined));
  expect(screenSeeing()[0]).toBe(true);
});
