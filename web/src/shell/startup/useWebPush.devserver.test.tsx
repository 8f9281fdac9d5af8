// @vitest-environment page
import { describe, expect, it, vi } from 'vitest';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { mountServerPage, until } from '@test/support/serverPageWorld';
import { useWebPush, type WebPushDeps } from './useWebPush';

const suite = pageServerSuite();

function Push({ deps }: { deps: Partial<WebPushDeps> }) {
  useWebPush(deps);
  return null;
}

/** A page whose active service worker hands out `subscription`. */
function pushPage(subscription: PushSubscriptionJSON, logError: WebPushDeps['logError']) {
  const registration = {
    active: {},
    pushManager: { subscribe: async () => ({ toJSON: () => subscription }) },
  };
  return {
    serviceWorker: () =>
      ({ getRegistration: async () => registration }) as unknown as Pick<
        ServiceWorkerContainer,
        'getRegistration'
      >,
    pushSupported: () => true,
    requestPermission: async () => 'granted',
    publicKey: '',
    logError,
  };
}

const KEYS = { p256dh: 'p', auth: 'a' };

describe('web push registration', { timeout: 120_000 }, () => {
  it.each([
    {
      why: 'a subscription without an endpoint',
      subscription: { keys: KEYS },
      endSession: false,
      message: 'The push subscription has no endpoint.',
    },
    {
      why: 'a session that has ended',
      subscription: { endpoint: 'https://push.test/1', keys: KEYS },
      endSession: true,
      message: 'Your session has expired. Please sign in again.',
    },
  ])('logs the server refusing $why', async ({ subscription, endSession, message }) => {
    const seeded = await suite.server.seed({});
    if (endSession) await suite.server.control('POST', '/revoke', { token: seeded.school.token });
    const logError = vi.fn();
    mountServerPage(suite, seeded.school.token, <Push deps={pushPage(subscription, logError)} />);
    await until(() => logError.mock.calls.length > 0);
    expect(logError.mock.calls).toEqual([['[push] registration failed:', message]]);
    expect(await suite.server.requests('AddPushSubscription')).toHaveLength(1);
  });
});
