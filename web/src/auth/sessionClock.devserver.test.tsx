// @vitest-environment page
// The session's token on the page's sign-in, judged by time: a token living longer than a
// browser timer holds, and a computer whose clock runs ahead of the server's.
import '../../test/support/matchMedia';
import { cleanup, fireEvent, screen, waitFor } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { FakeTimers } from '../../test/support/fakeTimers';
import { renderSession } from '../../test/support/renderSession';
import { serveSessions, type SessionHarness } from '../../test/support/sessionHarness';
import { MAX_TIMER_MS } from '../sync/timers';
import { TeacherLoginPage } from './pages/signInPages';
import { TokenRefresh } from './tokenRefresh';

const session = serveSessions(cleanup);
const DAY_MS = 86_400_000;

/** The harness with a real refresh timer on hand-driven timers in place of its recorder. */
function withRefresh(h: SessionHarness) {
  const timers = new FakeTimers();
  const refresh = new TokenRefresh({
    timers,
    saveSessionToken: (token) => h.session.setItem('token', token),
    storeToken: (token) => h.db.setToken(token),
    log: { warn: () => undefined, error: () => undefined },
  });
  const deps = {
    ...h.deps,
    refresh: {
      start: (...args: Parameters<TokenRefresh['start']>) => refresh.start(...args),
      stop: () => refresh.stop(),
    },
  };
  return { timers, refresh, harness: { ...h, deps } };
}

function signInThroughForm(email: string, password: string) {
  fireEvent.change(screen.getByLabelText('Email'), { target: { value: email } });
  fireEvent.change(screen.getByLabelText('Password'), { target: { value: password } });
  fireEvent.click(screen.getByRole('button', { name: 'Sign in' }));
}

describe('the session token on the clock', { timeout: 120_000 }, () => {
  it('renews a 40-day token once, after 32 days, never at once and again', async () => {
    await session.server.seed({
      teachers: [{ email: 'ada@school.test', password: 'teachpass', firstName: 'Ada' }],
    });
    await session.server.control('POST', '/token', { lifetimeSeconds: 40 * 86_400 });
    const { timers, refresh, harness } = withRefresh(session.harness());
    const view = renderSession(
      harness,
      { '/login/teacher': <TeacherLoginPage />, '/teacher': <p>area</p> },
      '/login/teacher',
    );
    signInThroughForm('ada@school.test', 'teachpass');
    await waitFor(() => expect(view.path()).toBe('/teacher'), { timeout: 60_000 });
    const first = harness.session.getItem('token');

    // Four fifths of 40 days is more than a browser timer holds: the wait is made of parts.
    const rule = 0.8 * 40 * DAY_MS;
    expect(timers.pendingWaits()).toEqual([MAX_TIMER_MS]);
    await timers.advance(rule - 1);
    expect(await session.server.requests('TeacherRefreshToken')).toEqual([]);
    expect(harness.session.getItem('token')).toBe(first);

    await timers.advance(1);
    await waitFor(() => expect(harness.session.getItem('token')).not.toBe(first), {
      timeout: 60_000,
    });
    await waitFor(() => expect(timers.pendingWaits()).toEqual([MAX_TIMER_MS]));
    await timers.advance(DAY_MS);
    expect(await session.server.requests('TeacherRefreshToken')).toHaveLength(1);
    refresh.stop();
  });
});
