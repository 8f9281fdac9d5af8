// @vitest-environment page
// The start-up effects that drive the socket, against the local school live.server.
import { act, cleanup, render, renderHook, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { storeHarness } from '@test/support/appStore';
import { devserverSuite } from '@test/support/devserverSuite';
import { closeSockets, socketTo, statesOf } from '@test/support/socketClients';
import { SocketProvider, type SocketClient } from '../../sync/socket';
import { setSchool, setTeacher } from '../../ui/store';
import { useReconnectWhenOnline } from './useReconnectWhenOnline';
import { useSchoolRoom } from './useSchoolRoom';

const live = devserverSuite();

beforeEach(async () => {
  sessionStorage.clear();
});
afterEach(() => {
  cleanup();
  closeSockets();
  vi.restoreAllMocks();
});

describe('the socket after a lost connection', () => {
  it('gives up after five attempts and connects again when the page is back online', async () => {
    const client = socketTo(live.server.url);
    await waitFor(() => expect(client.state).toBe('connected'));
    const seen = statesOf(client);
    await live.server.control('POST', '/connections', { up: false });
    await waitFor(() => expect(client.state).toBe('failed'), { timeout: 10_000 });
    expect(seen.filter((s) => s === 'reconnecting')).toHaveLength(5);
    expect(seen.slice(0, 2)).toEqual(['disconnected', 'reconnecting']);

    await live.server.control('POST', '/connections', { up: true });
    const { rerender } = renderHook(({ online }) => useReconnectWhenOnline(client, online), {
      initialProps: { online: false },
    });
    // Staying offline, or a first render already online, starts nothing.
    rerender({ online: false });
    expect(client.state).toBe('failed');
    rerender({ online: true });
    await waitFor(() => expect(client.state).toBe('connected'));
  });
});

describe('the school room', () => {
  function RoomHarness({ client }: { client: SocketClient }) {
    useSchoolRoom(client);
    return null;
  }

  it('authenticates and joins the school, and leaves the old room before joining a new one', async () => {
    const seeded = await live.server.seed();
    sessionStorage.setItem('token', seeded.school.token);
    const client = socketTo(live.server.url);
    const harness = storeHarness();
    harness.store.dispatch(setSchool({ id: seeded.school.id, name: 'Hill Top School' }));
    render(
      harness.wrap(
        <SocketProvider client={client}>
          <RoomHarness client={client} />
        </SocketProvider>,
      ),
    );
    await waitFor(async () =>
      expect(await live.server.socketEvents()).toEqual([
        ['authenticate', { token: '[redacted]' }],
        ['joinSchoolRoom', { schoolId: seeded.school.id }],
      ]),
    );
    // The server put the socket in the room: events for the school reach it.
    const got = new Promise((resolve) => client.socket.once('school news', resolve));
    await live.server.control('POST', '/publish', {
      channel: 'socket',
      room: `school:${seeded.school.id}`,
      event: 'school news',
      payload: { ok: 1 },
    });
    expect(await got).toEqual({ ok: 1 });

    await live.server.control('DELETE', '/requests');
    const other = '0123456789abcdef01234567';
    act(() => void harness.store.dispatch(setSchool({ id: other, name: 'Other School' })));
    await waitFor(async () =>
      expect(await live.server.socketEvents()).toEqual([
        ['leaveSchoolRoom', { schoolId: seeded.school.id }],
        ['authenticate', { token: '[redacted]' }],
        ['joinSchoolRoom', { schoolId: other }],
      ]),
    );
  });

  it("takes a teacher's school from the teacher record, and a staff member joins nothing", async () => {
    const client = socketTo(live.server.url);
    const harness = storeHarness();
    harness.store.dispatch(setTeacher({ id: 't1', school: { id: 'school-of-teacher' } }));
    const { unmount } = render(
      harness.wrap(
        <SocketProvider client={client}>
          <RoomHarness client={client} />
        </SocketProvider>,
      ),
    );
    await waitFor(async () =>
      expect((await live.server.socketEvents()).at(-1)).toEqual([
        'joinSchoolRoom',
        { schoolId: 'school-of-teacher' },
      ]),
    );
    unmount();
    await waitFor(async () =>
      expect((await live.server.socketEvents()).at(-1)).toEqual([
        'leaveSchoolRoom',
        { schoolId: 'school-of-teacher' },
      ]),
    );

    await live.server.control('DELETE', '/requests');
    const staff = storeHarness();
    render(
      staff.wrap(
        <SocketProvider client={client}>
          <RoomHarness client={client} />
        </SocketProvider>,
      ),
    );
    // A round trip the server answers proves everything sent before it has arrived.
    await client.socket.emitWithAck('leaveExamRoom', { examId: 'none' });
    expect(await live.server.socketEvents()).toEqual([['leaveExamRoom', { examId: 'none' }]]);
  });
});
