// @vitest-environment page
import { act, cleanup, render, screen } from '@testing-library/react';
import { createMemoryRouter, RouterProvider } from 'react-router-dom';
import { afterEach, expect, it } from 'vitest';
import { ClassNav } from './ClassNav';

afterEach(cleanup);

const marked = () =>
  screen
    .getAllByRole('link')
    .filter((a) => a.getAttribute('aria-current') === 'page')
    .map((a) => a.textContent);

it.each([
  ['/admin/classes/c1', ['Dashboard']],
  ['/admin/classes/c1/', ['Dashboard']],
  ['/admin/classes/c1/dashboard', ['Dashboard']],
  ['/admin/classes/c1/weekly-reports', ['Weekly Reports']],
  ['/admin/classes/c1/check-in', ['Lesson Check-in']],
])('on %s marks %j, and follows a later link', async (path, expected) => {
  const router = createMemoryRouter(
    [{ path: '*', element: <ClassNav base="/admin/classes/c1" /> }],
    {
      initialEntries: ['/admin/classes/c1/students'],
    },
  );
  render(<RouterProvider router={router} />);
  expect(marked()).toEqual(['Students']);
  await act(() => router.navigate(path));
  expect(marked()).toEqual(expected);
  expect(screen.getByRole('link', { name: 'Attendance' }).getAttribute('href')).toBe(
    '/admin/classes/c1/attendance',
  );
});
