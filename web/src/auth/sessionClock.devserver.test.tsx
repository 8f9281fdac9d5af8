// @vitest-environment page
// The session's token on the page's sign-in, judged by time: a token living longer than a
// browser timer holds, and a computer whose clock runs ahead of the server's.
import '../../test/support/matchMedia';
import { cleanup, fireEvent, screen, waitFor } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { FakeTimers } from '../../test/support/fakeTimers';
import { renderSession } from '../../test/support/renderSession';
import { adminEngine, serveSessions, type SessionHarness } from '../../test/support/sessionHarness';
import { MAX_TIMER_MS } from '../sync/timers';
import { AdminLoginPage, TeacherLoginPage } from './pages/signInPages';
import { TokenRefresh } from './tokenRefresh';

const session = serveSessions(cleanup);
const DAY_MS = 86_400_000;
const HOUR_MS = 3_600_000;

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

  it("syncs on a computer two hours ahead of the server, judging the token by the server's time, and says the clocks disagree", async () => {
    const seeded = await session.server.seed({});
    const h = session.harness(Date.now() + 2 * HOUR_MS);
    const view = renderSession(h, { '/login': <AdminLoginPage />, '*': <p>area</p> }, '/login');
    signInThroughForm('admin@school.test', 'adminpass');
    await waitFor(() => expect(view.path()).not.toBe('/login'), { timeout: 60_000 });
    expect(view.messages).toContain(
      "warning: This computer's clock is 2 hours ahead of the school server's. Your work still syncs, but set this computer's date and time right: the times it shows and puts on your work go by its own clock.",
    );
    // The token lives an hour by the server's clock: by this computer's it ended an hour ago.
    expect(await h.db.hasExpiredToken()).toBe(false);

    await h.db.put(
      'students',
      { id: 'local_a', firstName: 'Ann', lastName: 'Lee', studentId: 'S1' },
      { queue: true },
    );
    const engine = adminEngine(h, seeded.school.id, ['students']);
    let signInAsked = false;
    engine.on('authExpired', () => (signInAsked = true));
    engine.start();
    try {
      await waitFor(async () => expect((await h.db.getSyncQueueCounts()).waiting).toBe(0), {
        timeout: 60_000,
      });
    } finally {
      engine.stop();
    }
    expect(signInAsked).toBe(false);
    expect(await session.server.requests('SyncStudent')).toHaveLength(1);

    // An hour later by the server's clock the token has run out, whatever this computer says.
    h.db.setIdleLockMs(2 * HOUR_MS);
    h.clock.advance(HOUR_MS + 1);
    expect(await h.db.hasExpiredToken()).toBe(true);
  });
});
