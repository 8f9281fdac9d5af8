// @vitest-environment page
// A damaged database file, met by an online sign-in on the real SQL plugin: the user is told in
// words, with the ways out and what the file still showed of its unsent changes, and starting
// again keeps the damaged file aside.
import '../../test/support/matchMedia';
import { cleanup, fireEvent, screen, waitFor } from '@testing-library/react';
import { openSync, readdirSync, statSync, truncateSync, writeSync, closeSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { renderSession } from '../../test/support/renderSession';
import { serveSessions, type SessionHarness } from '../../test/support/sessionHarness';
import { AdminLoginPage } from './pages/signInPages';
import { OfflineLoginForm } from './components/OfflineLoginForm';
import { DAMAGED_OFFLINE_TEXT } from './damagedDatabaseWords';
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

// The page holding the settings table's root, overwritten: the open reads that table first.
const settingsPageOverwritten: Damage = (file, { pageSize, metaPage }) => {
  const fd = openSync(file, 'r+');
  writeSync(fd, Buffer.alloc(pageSize, 0xff), 0, pageSize, (metaPage - 1) * pageSize);
  closeSync(fd);
};

async function layoutOf(h: SessionHarness) {
  const sql = h.db._getDb()!;
  const [{ page_size: pageSize }] = await sql.select<{ page_size: number }>('PRAGMA page_size');
  const [{ rootpage: metaPage }] = await sql.select<{ rootpage: number }>(
    "SELECT rootpage FROM sqlite_master WHERE name = '_meta'",
  );
  return { pageSize, metaPage };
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
      await first.db.bulkPut(
        'students',
        Array.from({ length: queued }, (_, i) => ({
          id: `local_${i}`,
          firstName: 'Ann',
          lastName: 'Lee',
          studentId: `S${i}`,
        })),
        { queue: true },
      );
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
