// @vitest-environment page
// Which class the class area shows for the address it is given.
import '@test/support/matchMedia';
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { createMemoryRouter, RouterProvider } from 'react-router-dom';
import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';
import { DB } from '@/db';
import type { SqlBridge } from '@test/sqlbridge';
import { hookWorld, openPageDb } from '@test/support/hookHarness';
import { setTeacher } from '@/ui/store';
import { ClassDashboard } from './ClassDashboard';
import { ClassOverview } from './ClassOverview';

let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
  await DB.put('class_sections', { id: 'sec-a', section: 'A', classId: 'cls-1' }, { queue: false });
});
afterAll(async () => {
  await bridge?.stop();
});
afterEach(cleanup);

function open(path: string, teacher?: Record<string, unknown>, home = <p>the class page</p>) {
  const world = hookWorld({ online: false });
  if (teacher) world.store.dispatch(setTeacher(teacher));
  const router = createMemoryRouter(
    [
      ...['/admin/classes/:id', '/teacher/class/:id'].map((route) => ({
        path: route,
        element: <ClassOverview />,
        children: [
          { index: true, element: home },
          { path: '*', element: <p>the class page</p> },
        ],
      })),
      { path: '*', element: <p>elsewhere</p> },
    ],
    { initialEntries: [path] },
  );
  render(world.wrapAll(<RouterProvider router={router} />));
  return router;
}

describe('the class area', () => {
  it('shows a section that exists', async () => {
    open('/admin/classes/sec-a');
    expect(await screen.findByText('the class page')).toBeTruthy();
  });

  it('says an unknown section could not be found and leads back to all classes', async () => {
    const router = open('/admin/classes/no-such-section');
    expect(await screen.findByText('This class could not be found.')).toBeTruthy();
    expect(screen.queryByText('the class page')).toBeNull();
    expect(screen.queryByRole('navigation', { name: 'Class' })).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'All Classes' }));
    expect(router.state.location.pathname).toBe('/admin/classes');
  });

  it.each([
    ['their own section', 'sec-a', null],
    ['another section', 'sec-b', 'You can open only the class you teach.'],
  ])("shows a teacher's class pages for %s only", async (_, id, refusal) => {
    const router = open(`/teacher/class/${id}/dashboard`, { id: 't1', classSectionId: 'sec-a' });
    if (!refusal) {
      expect(await screen.findByText('the class page')).toBeTruthy();
      return;
    }
    expect(await screen.findByText(refusal)).toBeTruthy();
    expect(screen.queryByText('the class page')).toBeNull();
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Open my class' })));
    expect(router.state.location.pathname).toBe('/teacher/class/sec-a/dashboard');
    expect(await screen.findByText('the class page')).toBeTruthy();
  });

  it('tells a teacher without a class that they have none', async () => {
    open('/teacher/class/sec-a', { id: 't2' });
    expect(await screen.findByText('You are not the class teacher of a class.')).toBeTruthy();
  });

  it.each([
    ['/teacher/class/sec-a', { id: 't1', classSectionId: 'sec-a' }],
    ['/admin/classes/sec-a', undefined],
  ])("from %s the dashboard's links open the class's own pages", async (path, teacher) => {
    await DB.put(
      'students',
      { id: 'st-1', firstName: 'Ada', lastName: 'Obi', studentId: 'S1', classId: 'sec-a' },
      { queue: false },
    );
    // Every figure the students' ring shows on its way: it counts once the students are read.
    const rings = new Set<string>();
    const watch = new MutationObserver(() => {
      for (const el of document.querySelectorAll('[aria-label="Students"]'))
        rings.add(el.parentElement?.textContent ?? '');
    });
    watch.observe(document.body, { subtree: true, childList: true, characterData: true });
    const router = open(path, teacher, <ClassDashboard />);
    const seeAll = await screen.findAllByRole('button', { name: 'See all' });
    await waitFor(() => expect([...rings].some((t) => t.includes('Students:1'))).toBe(true));
    watch.disconnect();
    expect([...rings].some((t) => t.includes('Students:0'))).toBe(false);
    await DB._getDb()!.execute("DELETE FROM students WHERE id = 'st-1'");
    fireEvent.click(seeAll[0]);
    expect(router.state.location.pathname).toBe(`${path}/attendance`);
  });
});
