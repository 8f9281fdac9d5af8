// The desktop-notification permission and web-push registration steps of start-up.
import { describe, expect, it, vi } from 'vitest';
import {
  ensureNotificationPermission,
  type NotificationPermissionDeps,
} from './useDesktopNotificationPermission';
import { registerWebPush, type WebPushDeps } from './useWebPush';

function permissionDeps(over: Partial<NotificationPermissionDeps> = {}) {
  const log: unknown[][] = [];
  const errors: unknown[][] = [];
  const invoked: string[] = [];
  const deps: NotificationPermissionDeps = {
    isInHost: () => true,
    notification: () => undefined,
    invoke: async <T>(cmd: string) => {
      invoked.push(cmd);
      return false as T;
    },
    log: (...a) => log.push(a),
    logError: (...a) => errors.push(a),
    ...over,
  };
  return { deps, log, errors, invoked };
}

const pageNotification = (permission: NotificationPermission, answer: NotificationPermission) => {
  const requestPermission = vi.fn(async () => answer);
  return {
    requestPermission,
    notification: () => ({ permission, requestPermission }) as unknown as typeof Notification,
  };
};

describe('desktop notification permission', () => {
  it('does nothing outside the application window', async () => {
    const t = permissionDeps({ isInHost: () => false });
    await ensureNotificationPermission(t.deps);
    expect(t.log).toEqual([]);
    expect(t.invoked).toEqual([]);
  });

  it('asks the host while the page has no answer yet, then requests it from the page', async () => {
    const page = pageNotification('default', 'granted');
    const t = permissionDeps({ notification: page.notification });
    await ensureNotificationPermission(t.deps);
    expect(t.invoked).toEqual(['plugin:notification|is_permission_granted']);
    expect(t.log).toEqual([
      ['Notification permission granted?', false],
      ['Permission request result:', 'granted'],
    ]);
  });

  it("takes the page's answer when it has one and asks nothing more once granted", async () => {
    const page = pageNotification('granted', 'granted');
    const t = permissionDeps({ notification: page.notification });
    await ensureNotificationPermission(t.deps);
    expect(t.invoked).toEqual([]);
    expect(page.requestPermission).not.toHaveBeenCalled();
    expect(t.log).toEqual([['Notification permission granted?', true]]);
  });

  it('logs a failure of the host instead of throwing', async () => {
    const boom = new Error('no notification service');
    const t = permissionDeps({
      invoke: async () => {
        throw boom;
      },
    });
    await ensureNotificationPermission(t.deps);
    expect(t.errors).toEqual([['Notification setup error:', boom]]);
  });
});

function pushDeps(over: Partial<WebPushDeps> & { active?: boolean } = {}) {
  const errors: unknown[][] = [];
  const sent: PushSubscriptionJSON[] = [];
  const subscribe = vi.fn(async (_options: PushSubscriptionOptionsInit) => ({
    toJSON: () => ({ endpoint: 'https://push.example/1', keys: { p256dh: 'k', auth: 'a' } }),
  }));
  const registration = {
    active: over.active === false ? null : {},
    pushManager: { subscribe },
  };
  const deps: WebPushDeps = {
    serviceWorker: () =>
      ({ getRegistration: async () => registration }) as unknown as ServiceWorkerContainer,
    pushSupported: () => true,
    requestPermission: async () => 'granted',
    publicKey: 'BKey',
    send: async (sub) => void sent.push(sub),
    logError: (...a) => errors.push(a),
    ...over,
  };
  return { deps, errors, sent, subscribe };
}

describe('web push registration', () => {
  it('subscribes with user-visible messages and the key, and sends the subscription', async () => {
    const t = pushDeps();
    await registerWebPush(t.deps);
    expect(t.subscribe).toHaveBeenCalledWith({
      userVisibleOnly: true,
      applicationServerKey: 'BKey',
    });
    expect(t.sent).toEqual([
      { endpoint: 'https://push.example/1', keys: { p256dh: 'k', auth: 'a' } },
    ]);
    expect(t.errors).toEqual([]);
  });

  it('subscribes without a key while the build has none', async () => {
    const t = pushDeps({ publicKey: '' });
    await registerWebPush(t.deps);
    expect(t.subscribe).toHaveBeenCalledWith({ userVisibleOnly: true });
  });

  it('stops at once without an active service worker, saying why', async () => {
    const t = pushDeps({ active: false });
    await registerWebPush(t.deps);
    expect(t.subscribe).not.toHaveBeenCalled();
    expect(t.errors).toEqual([
      ['[push] registration failed:', 'No service worker is active on this page.'],
    ]);
  });

  it('stops quietly when permission is not granted or the page cannot push', async () => {
    for (const over of [
      { requestPermission: async () => 'denied' },
      { pushSupported: () => false },
      { serviceWorker: () => undefined },
    ] as Partial<WebPushDeps>[]) {
      const t = pushDeps(over);
      await registerWebPush(t.deps);
      expect(t.subscribe).not.toHaveBeenCalled();
      expect(t.errors).toEqual([]);
    }
  });

  it('logs a refused subscription', async () => {
    const t = pushDeps({
      send: async () => {
        throw new Error('The push subscription has no endpoint.');
      },
    });
    await registerWebPush(t.deps);
    expect(t.errors).toEqual([
      ['[push] registration failed:', 'The push subscription has no endpoint.'],
    ]);
  });
});
