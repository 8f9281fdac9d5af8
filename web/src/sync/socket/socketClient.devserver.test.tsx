// @vitest-environment page
// The page's socket against the local school server: its path, its state and its hooks.
import { cleanup, renderHook, waitFor } from '@testing-library/react';
import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import type { ReactNode } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { devserverSuite } from '@test/support/devserverSuite';
import { closeSockets, socketTo, statesOf } from '@test/support/socketClients';
import { SocketProvider, useSocketProgress, useSocketStatus } from '.';

const live = devserverSuite();

beforeEach(async () => {
  sessionStorage.clear();
});
afterEach(() => {
  cleanup();
  closeSockets();
  vi.restoreAllMocks();
});

describe('the socket client', () => {
  it('connects on the "/socket-io" path at once and reports it', async () => {
    const client = socketTo(live.server.url);
    const seen = statesOf(client);
    expect(client.state).toBe('disconnected');
    await waitFor(() => expect(client.state).toBe('connected'));
    expect(seen).toEqual(['connected']);
    expect(client.socket.io.opts.path).toBe('/socket-io');
    expect(client.socket.io.opts.withCredentials).toBe(true);
    expect(client.socket.io.reconnectionAttempts()).toBe(5);
  });

  it('never asks a server at the library\'s default "/socket.io" path', async () => {
    const paths: string[] = [];
    const plain: Server = createServer((req, res) => {
      paths.push(new URL(req.url ?? '/', 'http://x').pathname);
      res.writeHead(404).end();
    });
    plain.on('upgrade', (req, socket) => {
      paths.push(new URL(req.url ?? '/', 'http://x').pathname);
      socket.destroy();
    });
    await new Promise<void>((resolve) => plain.listen(0, '127.0.0.1', resolve));
    try {
      const client = socketTo(`http://127.0.0.1:${(plain.address() as AddressInfo).port}`);
      await waitFor(() => expect(client.state).toBe('failed'), { timeout: 10_000 });
      expect(client.connected).toBe(false);
      expect(paths.length).toBeGreaterThan(0);
      expect(paths.every((p) => p === '/socket-io/')).toBe(true);
    } finally {
      plain.close();
    }
  });
});

describe('socket hooks', () => {
  it('follow the state and the stages a long task reports', async () => {
    const seeded = await live.server.seed();
    const client = socketTo(live.server.url);
    const logError = vi.fn();
    const wrapper = ({ children }: { children: ReactNode }) => (
      <SocketProvider client={client}>{children}</SocketProvider>
    );
    const { result } = renderHook(
      () => ({
        status: useSocketStatus(),
        progress: useSocketProgress('session setup progress', 'Saving', logError),
      }),
      { wrapper },
    );
    expect(result.current.progress).toEqual({ text: 'Saving', progress: 0 });
    await waitFor(() => expect(result.current.status).toBe('connected'));
    await client.socket.emitWithAck('authenticate', { token: seeded.school.token });
    await client.socket.emitWithAck('joinSchoolRoom', { schoolId: seeded.school.id });

    const publish = (payload: unknown) =>
      live.server.control('POST', '/publish', {
        channel: 'socket',
        room: `school:${seeded.school.id}`,
        event: 'session setup progress',
        payload,
      });
    await publish({ stage: 'Creating terms', progress: 40 });
    await waitFor(() =>
      expect(result.current.progress).toEqual({ text: 'Creating terms', progress: 40 }),
    );
    await publish({ stage: 'Stopped', progress: 40, error: 'The term dates overlap.' });
    await waitFor(() => expect(result.current.progress.text).toBe('Stopped'));
    expect(logError).toHaveBeenCalledWith('Error: ', 'The term dates overlap.');

    await live.server.control('POST', '/connections', { up: false });
    await waitFor(() => expect(result.current.status).toBe('failed'), { timeout: 10_000 });
  });

  it('refuses to run without the socket client', () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    expect(() => renderHook(() => useSocketStatus())).toThrow(/SocketProvider/);
  });
});
