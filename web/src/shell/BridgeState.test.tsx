// @vitest-environment page
import { cleanup, render, screen, waitFor } from '@testing-library/react';
import { afterEach, expect, test } from 'vitest';
import type { HostBridge, HostEvent } from '../platform/host';
import { BridgeState, checkBridge } from './BridgeState';

// A bridge whose event module echoes emitted events to the registered listeners, the way
// the host does; `emitFails` makes the host refuse the emit.
function installBridge({ emitFails = false } = {}) {
  const listeners = new Map<number, { event: string; handler: (e: HostEvent) => void }>();
  let next = 1;
  const bridge: HostBridge = {
    invoke: async (cmd, args) => {
      if (cmd !== 'plugin:event|emit') return null;
      if (emitFails) throw 'Command plugin:event|emit not allowed by ACL';
      for (const [id, l] of listeners) {
        if (l.event === args?.event) l.handler({ event: l.event, id, payload: args?.payload });
      }
      return null;
    },
    listen: async (event, handler) => {
      const id = next++;
      listeners.set(id, { event, handler });
      return id;
    },
    unlisten: async (_event, id) => listeners.delete(id),
  };
  (globalThis as { __TVH_HOST__?: HostBridge }).__TVH_HOST__ = bridge;
  return listeners;
}

afterEach(() => {
  cleanup();
  delete (globalThis as { __TVH_HOST__?: HostBridge }).__TVH_HOST__;
});

test('the bridge check round-trips an event and leaves no listener behind', async () => {
  const listeners = installBridge();
  await checkBridge();
  expect(listeners.size).toBe(0);
});

test('the bridge check gives up when no event comes back', async () => {
  const listeners = installBridge();
  const bridge = (globalThis as { __TVH_HOST__?: HostBridge }).__TVH_HOST__!;
  bridge.invoke = async () => null; // the host swallows the emit
  await expect(checkBridge(20)).rejects.toBe('no answer within 20 ms');
  expect(listeners.size).toBe(0);
});

test('the mark reports a working bridge and stays out of sight', async () => {
  installBridge();
  render(<BridgeState />);
  await waitFor(() => expect(screen.getByTestId('bridge-state').dataset.state).toBe('ok'));
  expect(screen.getByTestId('bridge-state').hidden).toBe(true);
});

test('the mark shows the host refusal', async () => {
  installBridge({ emitFails: true });
  render(<BridgeState />);
  await waitFor(() => expect(screen.getByTestId('bridge-state').dataset.state).toBe('failed'));
  expect(screen.getByRole('alert').textContent).toContain('not allowed by ACL');
});

test('outside the host the mark says where to open it', () => {
  render(<BridgeState />);
  expect(screen.getByTestId('bridge-state').dataset.state).toBe('outside');
});
