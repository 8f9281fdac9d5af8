import { describe, expect, it } from 'vitest';
import { SessionExpiry } from './sessionExpiry';
import { MemoryStorage } from '../../test/support/memoryStorage';

function setup(token: string | null, auth: string | null) {
  const session = new MemoryStorage();
  const local = new MemoryStorage();
  if (token !== null) session.setItem('token', token);
  if (auth !== null) local.setItem('auth', auth);
  const calls: string[] = [];
  const expiry = new SessionExpiry(
    {
      stopTokenRefresh: () => calls.push('stop'),
      alert: (h, m) => calls.push(`alert ${h}: ${m}`),
      navigate: (url) => calls.push(`navigate ${url}`),
    },
    { session, local },
  );
  return { expiry, session, calls };
}

describe('session expiry', () => {
  it('ends the session once per page load', () => {
    const { expiry, session, calls } = setup('t1', JSON.stringify({ id: 'u', type: 'teacher' }));
    expect(expiry.expire()).toBe(true);
    session.setItem('token', 't2');
    expect(expiry.expire()).toBe(false);
    expect(calls).toEqual([
      'stop',
      'alert Session Expired: Your session has expired. Please log in again.',
      'navigate /login/teacher',
    ]);
    expect(expiry.expired).toBe(true);
  });

  it('does nothing without a stored token', () => {
    const { expiry, calls } = setup(null, JSON.stringify({ type: 'admin' }));
    expect(expiry.expire()).toBe(false);
    expect(calls).toEqual([]);
    expect(expiry.expired).toBe(false);
  });

  it.each([
    [null, '/login'],
    ['{broken', '/login'],
    [JSON.stringify({ type: 'non-teaching-staff' }), '/login/non-teaching-staff'],
    [JSON.stringify({ type: '../admin?x' }), '/login'],
  ])('with auth %s goes to %s', (auth, url) => {
    const { expiry, session, calls } = setup('t', auth);
    expiry.expire();
    expect(session.getItem('token')).toBeNull();
    expect(calls.at(-1)).toBe(`navigate ${url}`);
  });
});
