import { useEffect } from 'react';
import { invoke, isInHost } from '../../platform/host';

export interface NotificationPermissionDeps {
  isInHost(): boolean;
  /** The page's notification object (inside the host, the shim that reaches the desktop). */
  notification(): Pick<typeof Notification, 'permission' | 'requestPermission'> | undefined;
  invoke<T>(cmd: string): Promise<T>;
  log(...args: unknown[]): void;
  logError(...args: unknown[]): void;
}

const defaults: NotificationPermissionDeps = {
  isInHost,
  notification: () => globalThis.Notification,
  invoke: (cmd) => invoke(cmd),
  log: (...args) => console.log(...args),
  logError: (...args) => console.error(...args),
};

/** Asks the desktop for permission to show notifications once, inside the application window. */
export async function ensureNotificationPermission(deps: NotificationPermissionDeps = defaults) {
  if (!deps.isInHost()) return;
  try {
    const page = deps.notification();
    const granted =
      page && page.permission !== 'default'
        ? page.permission === 'granted'
        : await deps.invoke<boolean>('plugin:notification|is_permission_granted');
    deps.log('Notification permission granted?', granted);
    if (!granted && page) {
      const answer = await page.requestPermission();
      deps.log('Permission request result:', answer);
    }
  } catch (error) {
    deps.logError('Notification setup error:', error);
  }
}

export function useDesktopNotificationPermission(deps?: NotificationPermissionDeps) {
  useEffect(() => {
    void ensureNotificationPermission(deps);
  }, [deps]);
}
