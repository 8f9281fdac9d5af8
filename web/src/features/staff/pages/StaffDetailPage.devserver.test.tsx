// @vitest-environment page
import { ApolloProvider } from '@apollo/client';
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import type { ReactNode } from 'react';
import { MemoryRouter, Route, Routes } from 'react-router-dom';
import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';
import { DB } from '@/db';
import type { SyncClient } from '@/sync/engine/types';
import { adminSyncConfigs } from '@/sync/operations/library';
import type { SqlBridge } from '@test/sqlbridge';
import { devserverSuite } from '@test/support/devserverSuite';
import { hookWorld, openPageDb, type HookWorld } from '@test/support/hookHarness';
import { shows, until } from '@test/support/serverPageWorld';
import { StaffPermissionsEditor } from '../components/StaffPermissionsEditor';
import { AdminTeacherDetail } from './StaffDetailPage';

const suite = devserverSuite();
let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
});
afterAll(async () => {
  await bridge?.stop();
});
afterEach(() => cleanup());

const FOLLOWED = ['teachers', 'non_teaching_staff', 'subject_assignments', 'timetables'];

function mount(token: string, id: string, online: boolean, tree: ReactNode = null): HookWorld {
  const handle = suite.client(token, { offline: !online });
  const world = hookWorld({
    online,
    client: handle.client as unknown as SyncClient as never,
    configs: adminSyncConfigs().filter((c) => FOLLOWED.includes(c.storeName)),
  });
  render(
    <ApolloProvider client={handle.client}>
      {world.wrapAll(
        <MemoryRouter initialEntries={['/list', `/admin/staff/teachers/${id}`]} initialIndex={1}>
          <Routes>
            <Route path="/list" element={<p>The list</p>} />
            <Route path="/admin/staff/teachers/:id" element={tree ?? <AdminTeacherDetail />} />
          </Routes>
        </MemoryRouter>,
      )}
    </ApolloProvider>,
  );
  return world;
}

async function seeded() {
  const seed = await suite.server.seed({
    teachers: [
      { email: 'ngozi@school.test', password: 'teachpass', firstName: 'Ngozi', lastName: 'Eze' },
    ],
  });
  return { token: seed.school.token, id: seed.teachers[0].id, schoolId: seed.school.id };
}

describe('teacher detail page', { timeout: 60_000 }, () => {
  it('offline shows the local copy and no removal or e-mail actions that need the server', async () => {
    const { token, id } = await seeded();
    await DB.put(
      'teachers',
      {
        id,
        firstName: 'Ngozi',
        lastName: 'Local',
        email: 'local@school.test',
        role: 'teacher',
      } as never,
      { queue: false },
    );
    mount(token, id, false);
    await until(shows('Ngozi Local'));
    expect(screen.getByText('Offline')).toBeTruthy();
    const remove = screen.getByRole('button', { name: 'Remove from staff' }) as HTMLButtonElement;
    expect(remove.disabled).toBe(true);
    expect(remove.title).toBe('Needs a connection');
    expect(screen.queryByLabelText('Email confirmation')).toBeNull();
  });

  it('counts the attendance records once the server has answered, never 0 before', async () => {
    const { token, id, schoolId } = await seeded();
    await suite.server.control('POST', '/seed', {
      schoolId,
      records: { staff_attendance: [{ staff: id, date: '2026-10-05', status: 'PRESENT' }] },
    });
    await DB.put(
      'teachers',
      {
        id,
        firstName: 'Ngozi',
        lastName: 'Eze',
        email: 'ngozi@school.test',
        role: 'teacher',
      } as never,
      { queue: false },
    );
    const titles = new Set<string>();
    const watch = new MutationObserver(() => {
      for (const h of document.querySelectorAll('h2, h3'))
        if (h.textContent?.startsWith('Attendance & Performance')) titles.add(h.textContent);
    });
    watch.observe(document.body, { subtree: true, childList: true, characterData: true });
    mount(token, id, true);
    await until(() => titles.has('Attendance & Performance Reviews (1)'));
    watch.disconnect();
    expect(titles.has('Attendance & Performance Reviews (0)')).toBe(false);
  });

  it('online stores the server copy clean, keeps a local e-mail over a null one, and sends the link', async () => {
    const { token, id } = await seeded();
    await suite.server.control('POST', '/edit', {
      store: 'teachers',
      id,
      set: { email: null, lastName: 'Eze-Obi' },
    });
    await DB.put(
      'teachers',
      {
        id,
        firstName: 'Ngozi',
        lastName: 'Eze',
        email: 'kept@school.test',
        role: 'teacher',
      } as never,
      { queue: false },
    );
    mount(token, id, true);
    await until(
      async () =>
        ((await DB.get('teachers', id)) as { lastName?: string } | null)?.lastName === 'Eze-Obi',
    );
    expect(await DB.get('teachers', id)).toMatchObject({ email: 'kept@school.test', isDirty: 0 });
    expect((await DB.getPendingChanges('teachers', 50)).filter((c) => c.recordId === id)).toEqual(
      [],
    );
    await until(shows('No confirmation email has been sent yet.'));
    expect(screen.getAllByText('kept@school.test').length).toBeGreaterThan(0);

    await suite.server.control('POST', '/edit', {
      store: 'teachers',
      id,
      set: { email: 'ngozi@school.test' },
    });
    fireEvent.click(screen.getByRole('button', { name: 'Send confirmation email' }));
    await until(shows('Sent to ngozi@school.test.'));
    await suite.server.control('POST', '/staff-email/confirm', { staffId: id });
    cleanup();
    mount(token, id, true);
    await until(shows('Email confirmed'));
  });

  it('removal: confirmed, sent, followed by the pulls in order, and the person cannot sign in', async () => {
    const { token, id } = await seeded();
    const world = mount(token, id, true);
    await until(shows('Ngozi Eze'));
    const engine = world.engine();
    const followed: string[] = [];
    const syncOne = engine.syncOne.bind(engine);
    engine.syncOne = async (store: string) => {
      followed.push(`${store}:${(await suite.server.requests('RemoveStaffMember')).length}`);
      return syncOne(store);
    };
    fireEvent.click(screen.getByRole('button', { name: 'Remove from staff' }));
    await until(shows('Remove Ngozi Eze from the staff?'));
    const confirm = screen.getAllByRole('button', { name: 'Remove from staff' }).at(-1)!;
    fireEvent.click(confirm);
    await until(shows('The list'));
    expect(world.toasts).toContainEqual(['success', 'Ngozi Eze was removed from the staff']);
    // Each store is followed once the removal has reached the server, in this order.
    expect(followed).toEqual(FOLLOWED.map((store) => `${store}:1`));
    const pulls = (await suite.server.requests('')).map((r) => String(r.operation));
    const removedAt = pulls.indexOf('RemoveStaffMember');
    for (const op of [
      'GetTeacherChanges',
      'GetNonTeachingStaffChanges',
      'GetSubjectAssignmentChanges',
      'GetTimetableChanges',
    ])
      expect(pulls.indexOf(op, removedAt), op).toBeGreaterThan(removedAt);
    const login = await fetch(`${suite.server.url}/graphql`, {
      method: 'POST',
      headers: { 'content-type': 'application/json' },
      body: JSON.stringify({
        query:
          'mutation ($e: String!, $p: String!) { teacherLogin(email: $e, password: $p) { token } }',
        variables: { e: 'ngozi@school.test', p: 'teachpass' },
      }),
    });
    expect(((await login.json()) as { errors?: { message: string }[] }).errors?.[0].message).toBe(
      'Your account has been deactivated.',
    );
  });
});

describe('StaffPermissionsEditor', () => {
  it('keeps a held key outside the list ticked and sends it back', async () => {
    const saved: string[][] = [];
    render(
      <StaffPermissionsEditor
        permissions={['legacy_role', 'MANAGE_LIBRARY']}
        onSave={(list) => {
          saved.push(list);
          return true;
        }}
      />,
    );
    expect(screen.getByText('Legacy Role')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Edit' }));
    expect(screen.getAllByRole('checkbox')).toHaveLength(20);
    expect(
      (screen.getByRole('checkbox', { name: 'Legacy Role' }) as HTMLInputElement).checked,
    ).toBe(true);
    fireEvent.click(screen.getByRole('checkbox', { name: /Manage Exams/ }));
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Save' })));
    expect(saved).toEqual([['LEGACY_ROLE', 'MANAGE_LIBRARY', 'MANAGE_EXAMS']]);
    expect(screen.queryByRole('checkbox')).toBeNull();
  });
});
