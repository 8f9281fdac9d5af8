// @vitest-environment page
import { ApolloClient, ApolloProvider, InMemoryCache } from '@apollo/client';
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import type { ReactNode } from 'react';
import { MemoryRouter, Route, Routes } from 'react-router-dom';
import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';
import { DB } from '@/db';
import { setSchool } from '@/ui/store/schoolSlice';
import type { SqlBridge } from '@test/sqlbridge';
import { FakeTimers } from '@test/support/fakeTimers';
import { hookWorld, openPageDb, type HookWorld } from '@test/support/hookHarness';
import { until } from '@test/support/serverPageWorld';
import { AdminNewTeacher } from './AdminNewTeacher';
import { AdminEditNonTeachingStaff } from './AdminEditNonTeachingStaff';
import { NonTeachingStaffDirectory, Teachers } from './StaffDirectoryPage';

let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
});
afterAll(async () => {
  await bridge?.stop();
});
afterEach(() => cleanup());

// Nothing here reaches a server: offline pages never send, and the lists read the local store.
const noServer = () =>
  new ApolloClient({ uri: 'http://127.0.0.1:9/graphql', cache: new InMemoryCache() });

function mount(path: string, routes: ReactNode, online: boolean): HookWorld {
  const world = hookWorld({ online });
  world.store.dispatch(setSchool({ id: 'school-1', name: 'Hill Top School' } as never));
  render(
    <ApolloProvider client={noServer()}>
      {world.wrapAll(
        <MemoryRouter initialEntries={[path]}>
          <Routes>
            {routes}
            <Route path="/admin/staff/teachers/:id" element={<p>Teacher page</p>} />
          </Routes>
        </MemoryRouter>,
      )}
    </ApolloProvider>,
  );
  return world;
}

const type = (label: string, value: string) =>
  fireEvent.change(screen.getByLabelText(label), { target: { value } });

let seq = 0;
const teacher = (fields: Record<string, unknown>) => ({
  id: `t${++seq}${Date.now()}`,
  role: 'teacher',
  email: `t${seq}-${Date.now()}@school.test`,
  ...fields,
});

describe('new teacher offline', () => {
  it('keeps the teacher here under a local id, queues it once, and opens its page', async () => {
    const world = mount(
      '/admin/staff/teachers/new',
      <Route path="/admin/staff/teachers/new" element={<AdminNewTeacher />} />,
      false,
    );
    type('First name *', 'Femi');
    type('Last name *', 'Bakare');
    type('Email *', ' Femi.Bakare@School.TEST ');
    fireEvent.click(screen.getByRole('button', { name: 'Create teacher' }));
    await until(() => !!screen.queryByText('Teacher page'));
    expect(world.toasts).toEqual([
      [
        'success',
        "Femi Bakare was saved locally — will sync (and the account will become usable) once you're back online.",
      ],
    ]);
    const pending = (await DB.getPendingChanges('teachers', 50)).filter((c) =>
      JSON.stringify(c).includes('femi.bakare@school.test'),
    );
    expect(pending).toHaveLength(1);
    const row = (await DB.get('teachers', pending[0].recordId)) as Record<string, unknown>;
    expect(row).toMatchObject({ firstName: 'Femi', email: 'femi.bakare@school.test', isDirty: 1 });
    expect(String(row.id)).not.toMatch(/^[0-9a-f]{24}$/);
  });

  it('refuses subject rows offline and shows the checks in the banner', async () => {
    await DB.put(
      'subjects',
      { id: `sub-${Date.now()}`, name: 'Physics', category: 'CORE', type: 'GENERAL' } as never,
      { queue: false },
    );
    mount(
      '/admin/staff/teachers/new',
      <Route path="/admin/staff/teachers/new" element={<AdminNewTeacher />} />,
      false,
    );
    fireEvent.click(screen.getByRole('button', { name: 'Create teacher' }));
    expect(screen.getByRole('alert').textContent).toBe('First and last name are required.');
    type('First name *', 'Femi');
    type('Last name *', 'Bakare');
    type('Email *', 'femi2@school.test');
    fireEvent.click(screen.getByRole('button', { name: 'Add a subject' }));
    await until(() => screen.queryAllByRole('option', { name: 'Physics' }).length > 0);
    fireEvent.change(screen.getByLabelText('Subject 1'), {
      target: {
        value: (screen.getAllByRole('option', { name: 'Physics' })[0] as HTMLOptionElement).value,
      },
    });
    fireEvent.click(screen.getByRole('button', { name: 'Create teacher' }));
    expect(screen.getByRole('alert').textContent).toMatch(
      /^You're offline — initial subject assignments need a connection/,
    );
  });
});

describe('directories over the local records', () => {
  it('lists a teacher without ratings, counts, filters attendance, and searches once after typing stops', async () => {
    const noRatings = teacher({
      firstName: 'Ngozi',
      lastName: 'Eze',
      studentRatings: null,
      attendanceRate: null,
      teachingLoad: null,
    });
    const full = teacher({
      firstName: 'Tunde',
      lastName: 'Ade',
      attendanceRate: 100,
      teachingLoad: 41,
    });
    await DB.bulkPut('teachers', [noRatings, full] as never, { queue: false });
    const timers = new FakeTimers();
    mount('/t', <Route path="/t" element={<Teachers timers={timers} />} />, true);
    // Before the first local read the count is not yet known: never "0 Teachers".
    expect(screen.queryByText(/^0 Teachers$/)).toBeNull();
    expect(screen.getByText('Loading…', { selector: 'span' })).toBeTruthy();
    await until(() => !!screen.queryByText(/Ngozi Eze/));
    expect(screen.getByText(/Tunde Ade/)).toBeTruthy();
    expect(screen.getByText('Unsustainable workload')).toBeTruthy();
    const total = (await DB.getPage('teachers', 500, 0)).total;
    expect(screen.getByText(`${total} Teachers`)).toBeTruthy();

    fireEvent.click(screen.getByRole('button', { name: 'Filter teachers' }));
    const high = screen.getAllByRole('slider', { name: /Attendance Rate/ }).at(-1)!;
    fireEvent.change(high, { target: { value: '99' } });
    fireEvent.click(screen.getByRole('button', { name: 'Apply' }));
    await until(() => !screen.queryByText(/Tunde Ade/));
    expect(screen.getByText(/Ngozi Eze/)).toBeTruthy();

    fireEvent.click(screen.getByRole('button', { name: 'Filter teachers' }));
    fireEvent.click(screen.getByRole('button', { name: 'Clear' }));
    fireEvent.click(screen.getByRole('button', { name: 'Apply' }));
    await until(() => !!screen.queryByText(/Tunde Ade/));

    fireEvent.change(screen.getByLabelText('Search teachers'), { target: { value: 'e' } });
    fireEvent.change(screen.getByLabelText('Search teachers'), { target: { value: 'eze' } });
    await act(() => timers.advance(299));
    expect(screen.getByText(/Tunde Ade/)).toBeTruthy();
    await act(() => timers.advance(1));
    await until(() => !screen.queryByText(/Tunde Ade/));
    expect(screen.getByText('1 Teacher')).toBeTruthy();
  });

  it('the other directory counts staff and says when there are none', async () => {
    mount('/s', <Route path="/s" element={<NonTeachingStaffDirectory />} />, true);
    await until(() => !!screen.queryByText('No staff records found'));
    expect(screen.getByText('0 Staff')).toBeTruthy();
  });
});

describe('non-teaching staff edit page offline', () => {
  it('refuses the role and supervision section, and queues nothing', async () => {
    const id = `nts-${Date.now()}`;
    await DB.put(
      'non_teaching_staff',
      {
        id,
        firstName: 'Kemi',
        lastName: 'Ade',
        email: `${id}@school.test`,
        role: 'BURSAR',
        roleCategory: 'SUPPORT',
      } as never,
      { queue: false },
    );
    const world = mount(
      `/e/${id}`,
      <Route path="/e/:id" element={<AdminEditNonTeachingStaff />} />,
      false,
    );
    await until(() => !!screen.queryByText(/Editing Kemi Ade/));
    const role = screen.getByRole('region', { name: 'Role & supervision' });
    fireEvent.click(role.querySelector('button')!);
    fireEvent.click(screen.getAllByRole('button', { name: 'Save' })[0]);
    await until(() => world.toasts.length > 0);
    expect(world.toasts).toEqual([
      ['error', 'Changing the supervisor or team needs a connection.'],
    ]);
    expect(
      (await DB.getPendingChanges('non_teaching_staff', 50)).filter((c) => c.recordId === id),
    ).toEqual([]);

    const profile = screen.getByRole('region', { name: 'Profile' });
    fireEvent.click(profile.querySelector('button')!);
    fireEvent.click(screen.getAllByRole('button', { name: 'Save' })[0]);
    await until(() => world.toasts.length > 1);
    expect(world.toasts[1]).toEqual([
      'success',
      "Profile updated. Saved on this computer; it will be sent when you're back online.",
    ]);
    expect(
      (await DB.getPendingChanges('non_teaching_staff', 50)).filter((c) => c.recordId === id),
    ).toHaveLength(1);
  });
});
