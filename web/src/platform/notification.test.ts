import { afterEach, expect, test } from 'vitest';
import type { HostBridge, InvokeArgs } from './host';
import { HostNotification, installNotificationShim } from './notification';

type Holder = { __TVH_HOST__?: HostBridge; Notification?: unknown };

const original = Object.getOwnPropertyDescriptor(globalThis, 'Notification');

afterEach(() => {
  const g = globalThis as Holder;
  delete g.__TVH_HOST__;
  if (original) Object.defineProperty(globalThis, 'Notification', original);
  else delete g.Notification;
  HostNotification.permission = 'default';
});

function fakeHost(answers: Record<string, unknown>) {
  const calls: { cmd: string; args?: InvokeArgs }[] = [];
  (globalThis as Holder).__TVH_HOST__ = {
    invoke: async (cmd, args) => {
      calls.push({ cmd, args });
      if (cmd in answers) return answers[cmd];
      throw `Command ${cmd} not found`;
    },
    listen: async () => 1,
    unlisten: async () => null,
  };
  return calls;
}

test('outside the host the page keeps its own notification object', () => {
  expect(installNotificationShim()).toBe(false);
  expect((globalThis as Holder).Notification).not.toBe(HostNotification);
});

test('inside the host permission and new notifications go through the notification plugin', async () => {
  const calls = fakeHost({
    'plugin:notification|request_permission': 'granted',
    'plugin:notification|notify': null,
  });
  expect(installNotificationShim()).toBe(true);
  const N = (globalThis as unknown as { Notification: typeof HostNotification }).Notification;
  expect(N).toBe(HostNotification);
  expect(N.permission).toBe('default');
  let seen = '';
  expect(await N.requestPermission((p) => (seen = p))).toBe('granted');
  expect(seen).toBe('granted');
  expect(N.permission).toBe('granted');

  const shown = await new Promise<string>((resolve) => {
    const n = new N('Attendance', { body: 'JHS 2 marked' });
    n.onshow = () => resolve('show');
    n.onerror = () => resolve('error');
  });
  expect(shown).toBe('show');
  expect(calls.at(-1)).toEqual({
    cmd: 'plugin:notification|notify',
    args: { title: 'Attendance', body: 'JHS 2 marked' },
  });
});

test('a failed notification reports an error event instead of throwing', async () => {
  fakeHost({});
  installNotificationShim();
  const N = (globalThis as unknown as { Notification: typeof HostNotification }).Notification;
  const outcome = await new Promise<string>((resolve) => {
    const n = new N('Title');
    n.onshow = () => resolve('show');
    n.onerror = () => resolve('error');
  });
  expect(outcome).toBe('error');
});
