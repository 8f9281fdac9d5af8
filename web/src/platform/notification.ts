// The page's notification object inside the application window. WebKit's own notifications
// would need the web view to grant them; the desktop ones go through the host's notification
// plugin instead, so the shim replaces `Notification` on globalThis while the page runs in
// the host. Outside the host the browser's object stays.

import { invoke, isInHost } from './host';

type Permission = 'default' | 'denied' | 'granted';

export class HostNotification {
  static permission: Permission = 'default';

  static async requestPermission(callback?: (permission: Permission) => void): Promise<Permission> {
    const answer = await invoke<string>('plugin:notification|request_permission');
    const permission: Permission = answer === 'granted' || answer === 'denied' ? answer : 'default';
    HostNotification.permission = permission;
    callback?.(permission);
    return permission;
  }

  readonly title: string;
  readonly body: string;
  onclick: ((event: Event) => void) | null = null;
  onclose: ((event: Event) => void) | null = null;
  onerror: ((event: Event) => void) | null = null;
  onshow: ((event: Event) => void) | null = null;

  constructor(title: string, options: { body?: string } = {}) {
    this.title = String(title);
    this.body = options.body === undefined ? '' : String(options.body);
    invoke('plugin:notification|notify', { title: this.title, body: this.body }).then(
      () => this.onshow?.(new Event('show')),
      () => this.onerror?.(new Event('error')),
    );
  }

  close(): void {
    // The desktop notification service closes it by itself.
  }
}

/** Puts the host-backed object in place of `Notification` when the page runs in the host. */
export function installNotificationShim(target: typeof globalThis = globalThis): boolean {
  if (!isInHost()) return false;
  Object.defineProperty(target, 'Notification', {
    value: HostNotification,
    configurable: true,
    writable: true,
  });
  return true;
}
