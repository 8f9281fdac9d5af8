// @vitest-environment page
// A damaged database file, met by an online sign-in or by a read later in the session, on the
// real SQL plugin: the user is told in words, with the ways out and what the file still showed
// of its unsent changes, and starting again keeps the damaged file aside.
import '../../test/support/matchMedia';
import { cleanup, fireEvent, screen, waitFor } from '@testing-library/react';
import { openSync, readdirSync, statSync, truncateSync, writeSync, closeSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { renderSession } from '../../test/support/renderSession';
import { serveSessions, type SessionHarness } from '../../test/support/sessionHarness';
import { AdminLoginPage } from './pages/signInPages';
import { OfflineLoginForm } from './components/OfflineLoginForm';
import { DamagedDatabaseCover } from './components/DamagedDatabaseCover';
import { DAMAGED_OFFLINE_TEXT } from './damagedDatabaseWords';
import { STARTED_AGAIN } from './leaveDamagedSession';
import { DAMAGED_DATABASE_TEXT } from '../db/damagedFile';
import { setSchool } from '../ui/store/schoolSlice';
import { roleDatabaseName } from '@tvh/common/config/roles';

const session = serveSessions(cleanup);

function signInThroughForm() {
  fireEvent.change(screen.getByLabelText('Email'), { target: { value: 'admin@school.test' } });
  fireEvent.change(screen.getByLabelText('Password'), { target: { value: 'adminpass' } });
  fireEvent.click(screen.getByRole('button', { name: 'Sign in' }));
}

const routes = { '/login': <AdminLoginPage />, '*': <p>area</p> };

/** Damages the closed file; `layout` was read from it while it was open. */
type Damage = (file: string, layout: { pageSize: number; metaPage: number }) => void;

const cutShort: Damage = (file) => truncateSync(file, Math.floor(statSync(file).size / 2));

function overwritePage(file: string, pageSize: number, page: number): void {
  const fd = openSync(file, 'r+');
  writeSync(fd, Buffer.alloc(pageSize, 0xff), 0, pageSize, (page - 1) * pageSize);
  closeSync(fd);
}

// The page holding the settings table's root, overwritten: the open reads that table first.
const settingsPageOverwritten: Damage = (file, { pageSize, metaPage }) =>
  overwritePage(file, pageSize, metaPage);

/** The page size of the open file and the page holding the root of `table`. */
async function rootPageOf(h: SessionHarness, table: string) {
  const sql = h.db._getDb()!;
  const [{ page_size: pageSize }] = await sql.select<{ page_size: number }>('PRAGMA page_size');
  const [{ rootpage }] = await sql.select<{ rootpage: number }>(
    'SELECT rootpage FROM sqlite_master WHERE name = ?',
    [table],
  );
  return { pageSize, rootpage };
}

async function layoutOf(h: SessionHarness) {
  const { pageSize, rootpage } = await rootPageOf(h, '_meta');
  return { pageSize, metaPage: rootpage };
}

/** Students made here, their creates waiting to be sent. */
function queueStudents(h: SessionHarness, count: number) {
  return h.db.bulkPut(
    'students',
    Array.from({ length: count }, (_, i) => ({
      id: `local_${i}`,
      firstName: 'Ann',
      lastName: 'Lee',
      studentId: `S${i}`,
    })),
    { queue: true },
  );
}

describe('a damaged database at sign-in', { timeout: 120_000 }, () => {
  it.each([
    [
      'cut short',
      cutShort,
      300,
      'Whether it held changes not yet sent to the server could not be read.',
    ],
    [
      'with its settings page overwritten',
      settingsPageOverwritten,
      3,
      'It held 3 changes not yet sent to the server (3 in Students).',
    ],
  ])(
    'a file %s is told in words with the ways out; starting again sets it aside',
    async (_how, damage, queued, unsentWords) => {
      const seeded = await session.server.seed({});
      const first = session.harness();
      const firstView = renderSession(first, routes, '/login');
      signInThroughForm();
      await waitFor(() => expect(firstView.path()).not.toBe('/login'), { timeout: 60_000 });
      await queueStudents(first, queued);
      const layout = await layoutOf(first);
      await first.close();
      cleanup();

      const dir = session.bridge.configDir;
      const name = `${roleDatabaseName('admin', seeded.school.id)}.db`;
      damage(join(dir, name), layout);
      const damagedSize = statSync(join(dir, name)).size;

      const h = session.harness();
      const view = renderSession(h, routes, '/login');
      signInThroughForm();
      const notice = await screen.findByRole('alert', {}, { timeout: 60_000 });
      expect(notice.textContent).toContain("This computer's copy of your data is damaged");
      expect(notice.textContent).toContain(unsentWords);
      expect(notice.textContent).toContain("You can start again from the school server's copy");
      expect(notice.textContent).toContain('restore it in Settings under Backup & Restore');
      expect(view.path()).toBe('/login');
      expect(view.messages.filter((m) => m.startsWith('error:'))).toEqual([]);

      fireEvent.click(screen.getByRole('button', { name: "Start again from the server's copy" }));
      await waitFor(() => expect(view.path()).not.toBe('/login'), { timeout: 60_000 });
      const files = readdirSync(dir);
      const aside = files.filter((f) => f.startsWith(name.replace(/\.db$/, '.damaged-')));
      expect(aside).toHaveLength(1);
      // Kept as it was found, and a new database took its name.
      expect(statSync(join(dir, aside[0])).size).toBe(damagedSize);
      expect(files).toContain(name);
      expect(await h.db.getSyncQueueCounts()).toMatchObject({ waiting: 0 });
    },
  );

  it('an offline unlock of a damaged file says so and how to get out, with no sign-in form left to guess at', async () => {
    const seeded = await session.server.seed({});
    const first = session.harness();
    const firstView = renderSession(first, routes, '/login');
    signInThroughForm();
    await waitFor(() => expect(firstView.path()).not.toBe('/login'), { timeout: 60_000 });
    const auth = first.local.getItem('auth')!;
    await first.close();
    cleanup();
    const dir = session.bridge.configDir;
    const name = `${roleDatabaseName('admin', seeded.school.id)}.db`;
    cutShort(join(dir, name), { pageSize: 0, metaPage: 0 });

    const h = session.harness();
    h.local.setItem('auth', auth);
    const view = renderSession(
      h,
      { '/': <OfflineLoginForm type="admin" store="schools" setUser={setSchool} /> },
      '/',
    );
    fireEvent.change(screen.getByLabelText('Password'), { target: { value: 'adminpass' } });
    fireEvent.click(screen.getByRole('button', { name: 'Unlock' }));
    await waitFor(() => expect(view.messages).toContain(`error: ${DAMAGED_OFFLINE_TEXT}`), {
      timeout: 60_000,
    });
  });
});

type DamagedCall = (h: SessionHarness) => Promise<unknown>;

const readStudents: DamagedCall = (h) => h.db.getAll('students');
const writeStudent: DamagedCall = (h) =>
  h.db.put(
    'students',
    { id: 'local_9', firstName: 'Kojo', lastName: 'Lee', studentId: 'S9' },
    { queue: true },
  );

describe('a database damaged during the session', { timeout: 120_000 }, () => {
  const inSession = {
    '/login': <AdminLoginPage />,
    '/login/admin': <AdminLoginPage />,
    '*': (
      <>
        <p>area</p>
        <DamagedDatabaseCover role="admin" />
      </>
    ),
  };

  it.each([
    ['read', readStudents, "Start again from the server's copy", true],
    ['write', writeStudent, 'Back to sign in', false],
  ])(
    'a %s that meets the damage covers the area with the notice and its ways out',
    async (_what, call, wayOut, setAside) => {
      const seeded = await session.server.seed({});
      const h = session.harness();
      const view = renderSession(h, inSession, '/login');
      signInThroughForm();
      await waitFor(() => expect(view.path()).not.toBe('/login'), { timeout: 60_000 });
      await queueStudents(h, 2);
      expect(screen.queryByRole('alert')).toBeNull();

      // The students table's page, overwritten in the file under the open connection, which
      // then drops the pages it kept: its next use of the table reads the file.
      await h.db.checkpoint();
      const { pageSize, rootpage } = await rootPageOf(h, 'students');
      const dir = session.bridge.configDir;
      const name = `${roleDatabaseName('admin', seeded.school.id)}.db`;
      overwritePage(join(dir, name), pageSize, rootpage);
      await h.db._getDb()!.execute('PRAGMA shrink_memory');

      await expect(call(h)).rejects.toThrow(DAMAGED_DATABASE_TEXT);
      const notice = await screen.findByRole('alert', {}, { timeout: 60_000 });
      expect(notice.textContent).toContain("This computer's copy of your data is damaged");
      expect(notice.textContent).toContain(
        'It held 2 changes not yet sent to the server (2 in Students).',
      );
      expect(notice.textContent).toContain("You can start again from the school server's copy");
      expect(view.path()).not.toMatch(/^\/login/);

      fireEvent.click(screen.getByRole('button', { name: wayOut }));
      await waitFor(() => expect(view.path()).toBe('/login/admin'), { timeout: 60_000 });
      expect(screen.queryByRole('alert')).toBeNull();
      const aside = readdirSync(dir).filter((f) =>
        f.startsWith(name.replace(/\.db$/, '.damaged-')),
      );
      signInThroughForm();
      if (setAside) {
        expect(view.messages).toContain(`info: ${STARTED_AGAIN}`);
        expect(aside).toHaveLength(1);
        expect(h.local.getItem('auth')).toBeNull();
        // Signing in again starts a new database from the server's copy.
        await waitFor(() => expect(view.path()).not.toMatch(/^\/login/), { timeout: 60_000 });
        expect(await h.db.getAll('students')).toEqual([]);
        expect(screen.queryByRole('alert')).toBeNull();
      } else {
        // The file stays as it is: the next use of the damaged table in the new session meets
        // it again, with the same notice.
        expect(aside).toEqual([]);
        await waitFor(() => expect(view.path()).not.toMatch(/^\/login/), { timeout: 60_000 });
        await expect(readStudents(h)).rejects.toThrow(DAMAGED_DATABASE_TEXT);
        const again = await screen.findByRole('alert', {}, { timeout: 60_000 });
        expect(again.textContent).toContain(
          'It held 2 changes not yet sent to the server (2 in Students).',
        );
      }
    },
  );
});
