import { afterEach, describe, expect, test } from 'vitest';
import {
  NOT_IN_HOST,
  emit,
  errorText,
  invoke,
  isInHost,
  listen,
  type HostBridge,
  type HostEvent,
  type InvokeArgs,
  type InvokeOptions,
} from './host';

type Call = { cmd: string; args?: InvokeArgs; options?: InvokeOptions };

// A stand-in for the injected bridge that records calls and answers from a script.
function fakeBridge(answer: (call: Call) => Promise<unknown>) {
  const calls: Call[] = [];
  const listeners = new Map<number, (e: HostEvent) => void>();
  let next = 1;
  const bridge: HostBridge = {
    invoke: (cmd, args, options) => {
      const call = { cmd, args, options };
      calls.push(call);
      return answer(call);
    },
    listen: async (event, handler) => {
      const id = next++;
      listeners.set(id, handler);
      await bridge.invoke('plugin:event|listen', { event, handler: id });
      return id;
    },
    unlisten: async (event, id) => {
      listeners.delete(id);
      return bridge.invoke('plugin:event|unlisten', { event, eventId: id });
    },
  };
  (globalThis as { __TVH_HOST__?: HostBridge }).__TVH_HOST__ = bridge;
  return { calls, listeners };
}

afterEach(() => {
  delete (globalThis as { __TVH_HOST__?: HostBridge }).__TVH_HOST__;
});

describe('host bridge', () => {
  test('knows whether the page runs inside the host', () => {
    expect(isInHost()).toBe(false);
    fakeBridge(async () => null);
    expect(isInHost()).toBe(true);
  });

  test('invoke passes the command, its arguments and a progress callback', async () => {
    const progress: unknown[] = [];
    const { calls } = fakeBridge(async (call) => {
      call.options?.onEvent?.({ chunk: 1 });
      call.options?.onEvent?.({ chunk: 2 });
      return { ok: call.args?.n };
    });
    const result = await invoke<{ ok: number }, { chunk: number }>(
      'plugin:updater|download_and_install',
      { n: 3 },
      { onEvent: (p) => progress.push(p) },
    );
    expect(result).toEqual({ ok: 3 });
    expect(calls[0].cmd).toBe('plugin:updater|download_and_install');
    expect(progress).toEqual([{ chunk: 1 }, { chunk: 2 }]);
  });

  test('a failed call rejects with the host text whatever its shape', async () => {
    const shapes: unknown[] = [
      'Command frobnicate not found',
      new Error('Command frobnicate not found'),
      { message: 'Command frobnicate not found' },
    ];
    for (const shape of shapes) {
      fakeBridge(() => Promise.reject(shape));
      await expect(invoke('frobnicate')).rejects.toBe('Command frobnicate not found');
    }
  });

  test('outside the host every call rejects with a clear text', async () => {
    await expect(invoke('plugin:sql|load', { db: 'sqlite:x.db' })).rejects.toBe(NOT_IN_HOST);
    await expect(listen('download-progress', () => {})).rejects.toBe(NOT_IN_HOST);
  });

  test('listen registers through the event module and its result stops listening', async () => {
    const { calls, listeners } = fakeBridge(async () => null);
    const seen: unknown[] = [];
    const stop = await listen<number>('download-progress', (e) => seen.push(e.payload));
    expect(calls[0]).toMatchObject({
      cmd: 'plugin:event|listen',
      args: { event: 'download-progress' },
    });
    const [id, handler] = [...listeners.entries()][0];
    handler({ event: 'download-progress', id, payload: 42 });
    expect(seen).toEqual([42]);
    await stop();
    expect(calls[1]).toMatchObject({
      cmd: 'plugin:event|unlisten',
      args: { event: 'download-progress', eventId: id },
    });
    expect(listeners.size).toBe(0);
  });

  test('emit goes through the event module, with or without a payload', async () => {
    const { calls } = fakeBridge(async () => null);
    await emit('a');
    await emit('b', { x: 1 });
    expect(calls.map((c) => c.args)).toEqual([{ event: 'a' }, { event: 'b', payload: { x: 1 } }]);
  });

  test('errorText reads strings, errors and message objects', () => {
    expect(errorText('plain')).toBe('plain');
    expect(errorText(new Error('boxed'))).toBe('boxed');
    expect(errorText({ message: 'shaped' })).toBe('shaped');
    expect(errorText(7)).toBe('7');
  });
});
