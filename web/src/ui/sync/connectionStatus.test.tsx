// @vitest-environment page
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { createMemoryRouter, Link, Outlet, RouterProvider } from 'react-router-dom';
import { afterEach, describe, expect, it } from 'vitest';
import { FakeTimers } from '@test/support/fakeTimers';
import { FailedRequestTracker } from '../../sync/failedRequestTracker';
import { RequestTrackersProvider } from '../../sync/requestTrackers';
import { SavingTracker } from '../../sync/savingTracker';
import { OnlineFlagProvider } from '../data/onlineFlag';
import {
  ConnectionNotice,
  NEEDS_CONNECTION_TEXT,
  OFFLINE_PART_FAILED_TEXT,
  ONLINE_PART_FAILED_TEXT,
} from './ConnectionNotice';
import { SavingIndicator } from './SavingIndicator';

afterEach(cleanup);

function setup({ online, path, timers }: { online: boolean; path: string; timers?: FakeTimers }) {
  let retried = 0;
  const saving = new SavingTracker();
  const holder: { router?: ReturnType<typeof createMemoryRouter> } = {};
  const failedRequests = new FailedRequestTracker(
    () => holder.router?.state.location.pathname ?? '',
  );
  const frame = (
    <>
      <ConnectionNotice onRetry={() => retried++} />
      <SavingIndicator timers={timers} />
      <Link to="/teacher/duties">Duties</Link>
      <Outlet />
    </>
  );
  holder.router = createMemoryRouter(
    [
      {
        path: '/teacher',
        element: frame,
        children: [
          { path: 'duties', handle: { needsConnection: true }, element: <p>duties</p> },
          { path: 'attendance', element: <p>attendance</p> },
        ],
      },
    ],
    { initialEntries: [path] },
  );
  const view = (flag: boolean) => (
    <RequestTrackersProvider trackers={{ failedRequests, saving }}>
      <OnlineFlagProvider online={flag}>
        <RouterProvider router={holder.router!} />
      </OnlineFlagProvider>
    </RequestTrackersProvider>
  );
  const rendered = render(view(online));
  return {
    failedRequests,
    saving,
    router: holder.router,
    setOnline: (flag: boolean) => rendered.rerender(view(flag)),
    retries: () => retried,
  };
}

const banner = () => screen.queryByRole('status')?.textContent ?? null;

describe('the connection banner', () => {
  it('says a marked screen needs the connection while offline, and nothing online', () => {
    const s = setup({ online: false, path: '/teacher/duties' });
    expect(banner()).toContain(NEEDS_CONNECTION_TEXT);
    expect(screen.queryByRole('button', { name: 'Try again' })).toBeNull();
    expect(screen.getByText('duties')).toBeTruthy();
    s.setOnline(true);
    expect(banner()).toBeNull();
  });

  it('says a failed foreground request on this screen, online and offline', () => {
    const s = setup({ online: true, path: '/teacher/attendance' });
    expect(banner()).toBeNull();
    act(() => s.failedRequests.mark('GetAttendance'));
    expect(banner()).toContain(ONLINE_PART_FAILED_TEXT);
    s.setOnline(false);
    expect(banner()).toContain(OFFLINE_PART_FAILED_TEXT);
  });

  it('ignores background requests', () => {
    const s = setup({ online: true, path: '/teacher/attendance' });
    act(() => s.failedRequests.mark('GetTeacherChanges'));
    expect(banner()).toBeNull();
  });

  it('clears the failure after moving to another screen', () => {
    const s = setup({ online: true, path: '/teacher/attendance' });
    act(() => s.failedRequests.mark('GetAttendance'));
    expect(banner()).toContain(ONLINE_PART_FAILED_TEXT);
    fireEvent.click(screen.getByText('Duties'));
    expect(banner()).toBeNull();
    expect(s.failedRequests.route).toBeNull();
  });

  it('"Try again" clears the failure and asks the screen to load again', () => {
    const s = setup({ online: true, path: '/teacher/attendance' });
    act(() => s.failedRequests.mark('GetAttendance'));
    fireEvent.click(screen.getByRole('button', { name: 'Try again' }));
    expect(s.retries()).toBe(1);
    expect(banner()).toBeNull();
  });
});

describe('the saving pill', () => {
  it('never shows for a save answered within 300 ms', async () => {
    const timers = new FakeTimers();
    const s = setup({ online: true, path: '/teacher/attendance', timers });
    let finish = () => {};
    act(() => {
      finish = s.saving.begin('UpdateAttendance');
    });
    await act(() => timers.advance(299));
    act(() => finish());
    await act(() => timers.advance(1000));
    expect(screen.queryByText(/Saving/)).toBeNull();
  });

  it('shows after 300 ms, counts several saves and goes when they end', async () => {
    const timers = new FakeTimers();
    const s = setup({ online: true, path: '/teacher/attendance', timers });
    let first = () => {};
    let second = () => {};
    act(() => {
      first = s.saving.begin('UpdateAttendance');
    });
    await act(() => timers.advance(300));
    expect(screen.getByText('Saving…')).toBeTruthy();
    act(() => {
      second = s.saving.begin('UpdateAttendance');
    });
    expect(screen.getByText('Saving 2 changes…')).toBeTruthy();
    act(() => {
      first();
      second();
    });
    expect(screen.queryByText(/Saving/)).toBeNull();
  });
});
