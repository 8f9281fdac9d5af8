// @vitest-environment page
import { act, render, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { useConnectivityProbe } from './useConnectivityProbe';
import { FakeTimers } from '../../test/support/fakeTimers';

function Flag({ fetchImpl, timers }: { fetchImpl: typeof fetch; timers: FakeTimers }) {
  const online = useConnectivityProbe(10_000, {
    fetch: fetchImpl,
    timers,
    probeUrls: ['http://p/a'],
  });
  return <p>{online ? 'online' : 'offline'}</p>;
}

describe('useConnectivityProbe', () => {
  it('re-renders with the online flag and stops probing when unmounted', async () => {
    const timers = new FakeTimers();
    let up = true;
    let requests = 0;
    const fetchImpl = (async () => {
      requests += 1;
      if (!up) throw new TypeError('fetch failed');
      return new Response(null, { status: 204 });
    }) as typeof fetch;
    const view = render(<Flag fetchImpl={fetchImpl} timers={timers} />);
    await act(() => timers.advance(0));
    expect(screen.getByText('online')).toBeTruthy();
    up = false;
    await act(() => timers.advance(20_000));
    expect(screen.getByText('offline')).toBeTruthy();
    view.unmount();
    const after = requests;
    await timers.advance(60_000);
    expect(requests).toBe(after);
    expect(timers.pendingDelays()).toEqual([]);
  });
});
