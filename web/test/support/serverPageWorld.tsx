// A page that reads and writes the server directly, mounted for a test: the devserver's client,
// an application store recording the toast channel, the online flag and a router.
import { ApolloProvider } from '@apollo/client';
import { act, render } from '@testing-library/react';
import type { ReactElement } from 'react';
import { MemoryRouter } from 'react-router-dom';
import { expect } from 'vitest';
import { getCurrentTest } from 'vitest/suite';
import { OnlineFlagProvider } from '../../src/ui/data/onlineFlag';
import { channelRecorder } from './channelRecorder';
import type { devserverSuite } from './devserverSuite';

export function mountServerPage(
  suite: ReturnType<typeof devserverSuite>,
  token: string,
  page: ReactElement,
  {
    online = true,
    path = '/',
    prepare,
  }: {
    online?: boolean;
    path?: string;
    /** Fills the store (the signed-in person, the school) before the page mounts. */
    prepare?: (store: ReturnType<typeof channelRecorder>['store']) => void;
  } = {},
) {
  const handle = suite.client(token, { offline: !online });
  const channel = channelRecorder();
  prepare?.(channel.store);
  render(
    <ApolloProvider client={handle.client}>
      <channel.wrapper>
        <OnlineFlagProvider online={online}>
          <MemoryRouter initialEntries={[path]}>{page}</MemoryRouter>
        </OnlineFlagProvider>
      </channel.wrapper>
    </ApolloProvider>,
  );
  return channel;
}

type Check = (() => boolean | Promise<boolean>) & { waitedFor?: string };

/** Room left for the failure's own report and the last look at the page. */
const GIVE_UP_BEFORE_TIMEOUT_MS = 1_500;
/** The clock as it is, whatever a test makes `Date.now` say (as the test runner keeps it too). */
const realNow = Date.now;

/**
 * Waits, generously for a busy machine, until the check holds. A check that never holds fails
 * naming what was awaited and the test line that waited, as a CI log shows only a few lines:
 * it gives up a moment before the test's own time is out (whose message would name nothing),
 * and at once if the test has ended, so no act() of a timed-out test runs on into the next.
 */
export async function until(check: Check) {
  const caller = new Error().stack?.split('\n')[2]?.trim() ?? '';
  const test = getCurrentTest();
  const started = test?.result?.startTime ?? realNow();
  const deadline = started + (test?.timeout ?? 30_000) - GIVE_UP_BEFORE_TIMEOUT_MS;
  const running = () => !test || test.result?.state === 'run';
  while (running() && realNow() < deadline && !(await check()))
    await act(() => new Promise((r) => setTimeout(r, 25)));
  const what = check.waitedFor ?? String(check).replace(/\s+/g, ' ').slice(0, 160);
  if (!running()) throw new Error(`the test ended while waiting for ${what} (${caller})`);
  expect(await check(), `waited in vain for ${what} (${caller})`).toBe(true);
}

export const shows = (text: string): Check =>
  Object.assign(() => document.body.textContent?.includes(text) ?? false, {
    waitedFor: `the page to show "${text}"`,
  });

/**
 * A fetch for `suite.client` that keeps the requests naming `operation` until `release` is
 * called, so a test can act while that answer is still awaited.
 */
export function holding(operation: string) {
  let release!: () => void;
  const released = new Promise<void>((r) => (release = r));
  const fetch: typeof globalThis.fetch = async (input, init) => {
    if (typeof init?.body === 'string' && init.body.includes(operation)) await released;
    return globalThis.fetch(input, init);
  };
  return { fetch, release };
}
