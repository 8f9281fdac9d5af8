// @vitest-environment page
import '../../test/support/matchMedia';
import { act, cleanup, fireEvent, screen, waitFor } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { FakeTimers } from '../../test/support/fakeTimers';
import { renderSession } from '../../test/support/renderSession';
import { serveSessions, type SessionHarness } from '../../test/support/sessionHarness';
import { SyncEngine } from '../sync/engine/syncEngine';
import type { SyncClient, SyncDb } from '../sync/engine/types';
import { adminSyncConfigs } from '../sync/operations/library';
import { ADMIN_LOGIN, TEACHER_LOGIN } from '../sync/operations/accountDocuments';
import { setTeacher } from '../ui/store/personSlices';
import { IDLE_LOCK_MS } from '../db/keyChain';
import { OfflineLoginForm } from './components/OfflineLoginForm';
import { RoleLockScreen } from './components/RoleLockScreen';
import { SignOutPrompt } from './components/SignOutPrompt';
import { loginAndRefreshToken } from './loginAndRefreshToken';
import { TeacherLoginPage } from './pages/signInPages';
import { useResetApp } from './useResetApp';
import type { StoppableEngine } from './signOut';

const session = serveSessions(cleanup);
const harness = (start?: number) => session.harness(start);

async function seedTeacher() {
  const seeded = await session.server.seed({
    teachers: [{ email: 'ada@school.test', password: 'teachpass', firstName: 'Ada' }],
  });
  return { teacher: seeded.teachers[0], schoolId: seeded.school.id };
}

async function signIn(
  h: SessionHarness,
  role: 'teacher' | 'admin',
  email: string,
  password: string,
) {
  const answer = await h.handle.client.mutate({
    mutation: role === 'teacher' ? TEACHER_LOGIN : ADMIN_LOGIN,
    variables: { email, password },
  });
  const result = await loginAndRefreshToken(
    { role, password, data: answer.data, client: null },
    h.deps,
  );
  expect(result.success).toBe(true);
  return result.user!;
}

function type(label: string, value: string) {
  fireEvent.change(screen.getByLabelText(label), { target: { value } });
}

describe('sign-in form', { timeout: 120_000 }, () => {
  it('keeps an e-mail of 4 characters or a password of 3 from the server, then signs in', async () => {
    const { teacher } = await seedTeacher();
    const h = harness();
    const view = renderSession(
      h,
      { '/login/teacher': <TeacherLoginPage />, '/teacher': <p>area</p> },
      '/login/teacher',
    );
    expect(screen.getByRole('heading', { name: 'Teacher Login' })).toBeTruthy();

    for (const [email, password] of [
      ['a@bc', 'teachpass'],
      ['ada@school.test', 'abc'],
      ['adaschool.test', 'teachpass'],
    ]) {
      type('Email', email);
      type('Password', password);
      fireEvent.click(screen.getByRole('button', { name: 'Sign in' }));
    }
    await new Promise((r) => setTimeout(r, 300));
    expect(await session.server.requests('teacherLogin')).toEqual([]);

    type('Email', 'ada@school.test');
    type('Password', 'teachpass');
    fireEvent.click(screen.getByRole('button', { name: 'Sign in' }));
    await waitFor(() => expect(view.path()).toBe('/teacher'), { timeout: 60_000 });
    expect(view.store.getState().teacher.teacher).toMatchObject({
      id: teacher.id,
      firstName: 'Ada',
    });
    expect(view.messages).toContain('loading: Logging in...');
    expect(await session.server.requests('teacherLogin')).toHaveLength(1);
  });

  it("shows the server's refusal and stays on the page", async () => {
    await seedTeacher();
    const h = harness();
    const view = renderSession(h, { '/login/teacher': <TeacherLoginPage /> }, '/login/teacher');
    type('Email', 'ada@school.test');
    type('Password', 'wrong-one');
    fireEvent.click(screen.getByRole('button', { name: 'Sign in' }));
    await waitFor(() => expect(view.messages).toContain('error: Invalid email or password.'), {
      timeout: 60_000,
    });
    expect(view.path()).toBe('/login/teacher');
    expect(h.local.getItem('auth')).toBeNull();
  });
});

describe('lock screen', { timeout: 120_000 }, () => {
  it('covers the page after 15 idle minutes; a wrong password keeps it, the right one lifts it in place', async () => {
    const { teacher } = await seedTeacher();
    const h = harness();
    await signIn(h, 'teacher', 'ada@school.test', 'teachpass');
    const lock = <RoleLockScreen type="teacher" store="teachers" setUser={setTeacher} />;
    const view = renderSession(
      h,
      {
        '/teacher/students': (
          <>
            <p>students page</p>
            {lock}
          </>
        ),
      },
      '/teacher/students',
    );
    expect(screen.queryByLabelText('Password')).toBeNull();

    act(() => h.clock.advance(IDLE_LOCK_MS - 1));
    expect(screen.queryByLabelText('Password')).toBeNull();
    act(() => h.clock.advance(1));
    expect(screen.getByLabelText('Password')).toBeTruthy();
    expect(screen.getByRole('heading', { name: 'Welcome, Ada' })).toBeTruthy();

    type('Password', 'not-it');
    fireEvent.click(screen.getByRole('button', { name: 'Unlock' }));
    await waitFor(() => expect(view.messages).toContain('error: Invalid password'), {
      timeout: 60_000,
    });
    expect(screen.getByLabelText('Password')).toBeTruthy();
    expect(view.path()).toBe('/teacher/students');

    type('Password', 'teachpass');
    fireEvent.click(screen.getByRole('button', { name: 'Unlock' }));
    await waitFor(() => expect(screen.queryByLabelText('Password')).toBeNull(), {
      timeout: 60_000,
    });
    expect(view.path()).toBe('/teacher/students');
    expect(screen.getByText('students page')).toBeTruthy();
    expect(view.store.getState().teacher.teacher).toMatchObject({ id: teacher.id });
  });

  it('sends a user without their own record here to the role sign-in', async () => {
    const { teacher } = await seedTeacher();
    const h = harness();
    await signIn(h, 'teacher', 'ada@school.test', 'teachpass');
    await h.db._getDb()!.execute('DELETE FROM teachers WHERE id = ?', [teacher.id]);
    h.db.clearSession();
    const view = renderSession(
      h,
      {
        '/': <OfflineLoginForm type="teacher" store="teachers" setUser={setTeacher} />,
        '/login/teacher': <p>sign in</p>,
      },
      '/',
    );
    type('Password', 'teachpass');
    fireEvent.click(screen.getByRole('button', { name: 'Unlock' }));
    await waitFor(() => expect(view.path()).toBe('/login/teacher'), { timeout: 60_000 });
    expect(view.messages).toContain('error: Local data unavailable — please reconnect and sync');
  });

  it('refuses a password under 3 characters before opening anything', async () => {
    const h = harness();
    h.local.setItem(
      'auth',
      JSON.stringify({ id: 'aaaaaaaaaaaaaaaaaaaaaaaa', name: 'ada', type: 'teacher' }),
    );
    const view = renderSession(
      h,
      { '/': <OfflineLoginForm type="teacher" store="teachers" setUser={setTeacher} /> },
      '/',
    );
    type('Password', 'ab');
    fireEvent.click(screen.getByRole('button', { name: 'Unlock' }));
    expect(view.messages).toEqual(['error: Enter a valid password']);
    expect(h.db._getDb()).toBeNull();
  });

  it('sends a stored user without an id to the online sign-in', async () => {
    const h = harness();
    h.local.setItem('auth', '{"name":"ada"}');
    const view = renderSession(
      h,
      {
        '/': <OfflineLoginForm type="teacher" store="teachers" setUser={setTeacher} />,
        '/login/teacher': <p>sign in</p>,
      },
      '/',
    );
    await waitFor(() => expect(view.path()).toBe('/login/teacher'));
    expect(view.messages).toContain('error: No stored session. Please login online first');
  });
});

function SignOutButton({ engine }: { engine: StoppableEngine }) {
  const reset = useResetApp(engine);
  return (
    <>
      <button type="button" onClick={() => void reset.resetApp()}>
        Sign out
      </button>
      <SignOutPrompt reset={reset} />
    </>
  );
}

describe('sign-out', { timeout: 120_000 }, () => {
  it('asks about two waiting changes; Cancel keeps everything, Ok signs out and stops the engine', async () => {
    const seeded = await session.server.seed({});
    const h = harness();
    const school = await signIn(h, 'admin', 'admin@school.test', 'adminpass');
    const timers = new FakeTimers();
    const engine = new SyncEngine({
      client: h.handle.client as unknown as SyncClient,
      configs: adminSyncConfigs().filter((c) => c.storeName === 'students'),
      db: h.db as SyncDb,
      auth: { id: seeded.school.id, type: 'admin' },
      eventTarget: null,
      storage: null,
      initialOnline: true,
      timers,
      intervalMs: 3_600_000,
    });
    engine.start();
    await waitFor(
      async () =>
        expect((await session.server.requests('GetStudentChanges')).length).toBeGreaterThan(0),
      { timeout: 60_000 },
    );
    await h.db.put(
      'students',
      { id: 'local_a', firstName: 'Ann', lastName: 'Lee', studentId: 'S1' },
      { queue: true },
    );
    await h.db.put(
      'students',
      { id: 'local_b', firstName: 'Ben', lastName: 'Lee', studentId: 'S2' },
      { queue: true },
    );

    const view = renderSession(
      h,
      { '/admin/settings': <SignOutButton engine={engine} />, '/login': <p>sign in</p> },
      '/admin/settings',
    );
    fireEvent.click(screen.getByRole('button', { name: 'Sign out' }));
    await screen.findByRole('heading', { name: 'Unsynced changes' });
    expect(screen.getByText(/^2 changes haven't reached the server yet\./)).toBeTruthy();

    fireEvent.click(screen.getByRole('button', { name: 'Cancel' }));
    expect(screen.queryByRole('heading', { name: 'Unsynced changes' })).toBeNull();
    expect(view.path()).toBe('/admin/settings');
    expect(JSON.parse(h.local.getItem('auth')!)).toMatchObject({ id: school.id, type: 'admin' });
    expect((await h.db.getSyncQueueCounts()).waiting).toBe(2);

    fireEvent.click(screen.getByRole('button', { name: 'Sign out' }));
    await screen.findByRole('heading', { name: 'Unsynced changes' });
    const pullsBefore = (await session.server.requests('GetStudentChanges')).length;
    fireEvent.click(screen.getByRole('button', { name: 'Ok' }));
    await waitFor(() => expect(view.messages.at(-1)).toBe('success: Logged out successfully'), {
      timeout: 60_000,
    });
    expect(view.messages).toContain('loading: \u{1F504} Logging out...');
    expect(view.path()).toBe('/login');
    expect(h.db.isLocked()).toBe(true);
    expect(h.local.getItem('auth')).toBeNull();
    await timers.advance(3_600_000 * 2);
    expect((await session.server.requests('GetStudentChanges')).length).toBe(pullsBefore);
  });
});
