import { describe, expect, it, vi } from 'vitest';
import { FakeTimers } from '../../test/support/fakeTimers';
import { parseTokenLifetime, refreshDelay, TokenRefresh } from './tokenRefresh';

describe('parseTokenLifetime and the refresh delay', () => {
  it.each([
    [900, 720_000],
    ['900', 720_000],
    ['15m', 720_000],
    ['5s', 10_000],
    ['2 h', 5_760_000],
    ['1.5H', 4_320_000],
    ['250ms', 10_000],
    ['1d', 69_120_000],
    ['soon', 2_880_000],
    [undefined, 2_880_000],
    ['', 2_880_000],
    [0, 2_880_000],
    ['1.2.3', 2_880_000],
    ['-5s', 2_880_000],
  ])('%j schedules after %i ms', (expiresIn, delay) => {
    expect(refreshDelay(parseTokenLifetime(expiresIn))).toBe(delay);
  });
});

function harness(answers: Array<() => Promise<unknown>>) {
  const timers = new FakeTimers();
  const sent: Array<{ name: string; fetchPolicy: unknown }> = [];
  const client = {
    mutate: vi.fn(
      async (options: {
        mutation: { definitions: Array<{ name?: { value: string } }> };
        fetchPolicy?: unknown;
      }) => {
        sent.push({
          name: options.mutation.definitions[0].name!.value,
          fetchPolicy: options.fetchPolicy,
        });
        const next = answers.shift();
        if (!next) throw new Error('no answer prepared');
        return next();
      },
    ),
  };
  const saved: string[] = [];
  const stored: string[] = [];
  const log = { warn: vi.fn(), error: vi.fn() };
  const refresh = new TokenRefresh({
    timers,
    saveSessionToken: (token) => saved.push(token),
    storeToken: async (token) => {
      stored.push(token);
    },
    log,
  });
  return { timers, client: client as never, sent, saved, stored, log, refresh };
}

describe('TokenRefresh', () => {
  it('renews with the role mutation, keeps the token and schedules by the new lifetime', async () => {
    const h = harness([
      async () => ({ data: { teacherRefreshToken: { token: 'T2', expiresIn: '15m' } } }),
    ]);
    h.refresh.start(h.client, 'teacher', 900);
    await h.timers.advance(719_999);
    expect(h.sent).toEqual([]);
    await h.timers.advance(1);
    expect(h.sent).toEqual([{ name: 'TeacherRefreshToken', fetchPolicy: 'no-cache' }]);
    expect(h.saved).toEqual(['T2']);
    expect(h.stored).toEqual(['T2']);
    expect(h.timers.pendingDelays()).toEqual([720_000]);
  });

  it.each([
    ['non-teaching-staff', 'StaffRefreshToken', 'staffRefreshToken'],
    ['admin', 'RefreshToken', 'refreshToken'],
    ['someone', 'RefreshToken', 'refreshToken'],
  ])('uses the mutation of role %s', async (role, operation, field) => {
    const h = harness([async () => ({ data: { [field]: { token: 'N', expiresIn: 60 } } })]);
    h.refresh.start(h.client, role, '1h');
    await h.timers.advance(2_880_000);
    expect(h.sent.map((s) => s.name)).toEqual([operation]);
    expect(h.saved).toEqual(['N']);
  });

  it('retries a failed renewal every five minutes while it keeps failing', async () => {
    const fail = async () => {
      throw new Error('network down');
    };
    const h = harness([
      fail,
      fail,
      async () => ({ data: { refreshToken: { token: 'ok', expiresIn: 60 } } }),
    ]);
    h.refresh.start(h.client, 'admin', '5s');
    await h.timers.advance(10_000);
    expect(h.log.warn).toHaveBeenCalledWith(
      '[TokenRefresh] Refresh failed, retrying in 5 min:',
      'network down',
    );
    expect(h.timers.pendingDelays()).toEqual([300_000]);
    await h.timers.advance(300_000);
    expect(h.sent).toHaveLength(2);
    await h.timers.advance(300_000);
    expect(h.saved).toEqual(['ok']);
    expect(h.timers.pendingDelays()).toEqual([48_000]);
  });

  it('logs the server refusal of a renewal and tries again in five minutes', async () => {
    const h = harness([
      async () => ({ data: null, errors: [{ message: 'Your session has ended.' }] }),
    ]);
    h.refresh.start(h.client, 'admin', 60);
    await h.timers.advance(48_000);
    expect(h.log.warn).toHaveBeenCalledWith(
      '[TokenRefresh] Refresh failed, retrying in 5 min:',
      'Your session has ended.',
    );
    expect(h.saved).toEqual([]);
    expect(h.timers.pendingDelays()).toEqual([300_000]);
  });

  it('stops for good when the answer has no token', async () => {
    const h = harness([async () => ({ data: { refreshToken: { token: null } } })]);
    h.refresh.start(h.client, 'admin', 60);
    await h.timers.advance(48_000);
    expect(h.log.warn).toHaveBeenCalledWith(
      '[TokenRefresh] Server returned no token — stopping refresh',
    );
    expect(h.timers.pendingDelays()).toEqual([]);
    expect(h.saved).toEqual([]);
  });

  it('cancels the timer on stop, also when the answer is still on its way', async () => {
    let answer: (value: unknown) => void = () => undefined;
    const h = harness([() => new Promise((resolve) => (answer = resolve))]);
    h.refresh.start(h.client, 'admin', 60);
    h.refresh.stop();
    await h.timers.advance(100_000);
    expect(h.sent).toEqual([]);

    h.refresh.start(h.client, 'admin', 60);
    await h.timers.advance(48_000);
    expect(h.sent).toHaveLength(1);
    h.refresh.stop();
    answer({ data: { refreshToken: { token: 'late', expiresIn: 60 } } });
    await h.timers.advance(1);
    expect(h.saved).toEqual([]);
    expect(h.timers.pendingDelays()).toEqual([]);
  });

  it('keeps one timer when started again', async () => {
    const h = harness([]);
    h.refresh.start(h.client, 'admin', 60);
    h.refresh.start(h.client, 'teacher', 900);
    expect(h.timers.pendingDelays()).toEqual([720_000]);
  });
});
