// @vitest-environment page
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { MemoryRouter } from 'react-router-dom';
import { afterAll, afterEach, beforeAll, expect, test, vi } from 'vitest';
import { DB } from '../../db';
import type { SqlBridge } from '@test/sqlbridge';
import { openPageDb } from '@test/support/hookHarness';
import { storeHarness } from '@test/support/appStore';
import { setSchool } from '../store/schoolSlice';
import { ActiveSession } from './ActiveSession';
import { isNavActive } from './navActive';
import { SplitScreen } from './SplitScreen';

let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
  await DB.put(
    'sessions',
    { id: 'ses1', year: 2025, currentTerm: 1, school: 'sch1' },
    { queue: false },
  );
  await DB.bulkPut(
    'terms',
    ['First Term', 'Second Term', 'Third Term'].map((name, i) => ({
      id: `t${i}`,
      name,
      session: 'ses1',
    })),
    { queue: false },
  );
});
afterAll(async () => {
  await bridge?.stop();
});
afterEach(cleanup);

test('ActiveSession reads the school session from the local store', async () => {
  const h = storeHarness();
  h.store.dispatch(setSchool({ id: 'sch1', sessionId: 'ses1' }));
  render(h.wrap(<ActiveSession />));
  await screen.findByText('Active Session');
  expect(screen.getByText('2025/2026')).toBeTruthy();
  expect(screen.getByText('Term 2 of 3')).toBeTruthy();
});

test('ActiveSession shows nothing until the session is found', async () => {
  const h = storeHarness();
  h.store.dispatch(setSchool({ id: 'sch1', sessionId: 'missing' }));
  const { container } = render(h.wrap(<ActiveSession />));
  await new Promise((r) => setTimeout(r, 200));
  expect(container.textContent).toBe('');
});

test.each([
  [{ name: 'Students', pathname: 'students' }, '/admin/students/abc', true],
  [{ name: 'Home', pathname: 'admin' }, '/admin/students', true],
  [{ name: 'Classes', pathname: 'classes' }, '/admin/students', false],
  [{ name: 'Classes', pathname: 'students', disableActive: true }, '/admin/students', false],
  [{ name: 'Overview', isActive: (p: string) => p === '/admin' }, '/admin', true],
])('nav item %j on %s active: %s', (item, path, active) => {
  expect(isNavActive(item, path)).toBe(active);
});

test('SplitScreen: brand, header, navigation with the active item, footer, and the page', async () => {
  const h = storeHarness();
  const go = vi.fn();
  render(
    h.wrap(
      <MemoryRouter initialEntries={['/admin/students']}>
        <SplitScreen
          header="Hill Top School"
          navs={[
            { name: 'Students', pathname: 'students', onClick: go, path: 'M0 0h24v24H0z' },
            { name: 'Classes', pathname: 'classes' },
          ]}
          Footer={() => <p>footer here</p>}
        >
          <h1>Students page</h1>
        </SplitScreen>
      </MemoryRouter>,
    ),
  );
  expect(screen.getByAltText('Tarvenhall Logo')).toBeTruthy();
  expect(screen.getByText('Tarvenhall')).toBeTruthy();
  expect(screen.getByText('Hill Top School')).toBeTruthy();
  const students = screen.getByRole('button', { name: 'Students' });
  expect(students.getAttribute('aria-current')).toBe('page');
  expect(screen.getByRole('button', { name: 'Classes' }).getAttribute('aria-current')).toBeNull();
  fireEvent.click(students);
  expect(go).toHaveBeenCalled();
  expect(screen.getByText('footer here')).toBeTruthy();
  expect(screen.getByRole('heading', { name: 'Students page' })).toBeTruthy();
});

test('SplitScreen without header, footer or sidebar', async () => {
  const h = storeHarness();
  const { rerender } = render(
    h.wrap(
      <MemoryRouter>
        <SplitScreen header="Exams" showHeader={false} showFooter={false}>
          <p>page</p>
        </SplitScreen>
      </MemoryRouter>,
    ),
  );
  expect(screen.queryByAltText('Tarvenhall Logo')).toBeNull();
  expect(screen.getByText('Exams')).toBeTruthy();
  rerender(
    h.wrap(
      <MemoryRouter>
        <SplitScreen header="Exams" showSideBar={false}>
          <p>page</p>
        </SplitScreen>
      </MemoryRouter>,
    ),
  );
  await waitFor(() => expect(screen.queryByText('Exams')).toBeNull());
  expect(screen.getByText('page')).toBeTruthy();
});

test('the page is a Tab stop only while its content is taller than it', async () => {
  const h = storeHarness();
  let contentHeight = 300;
  vi.spyOn(HTMLElement.prototype, 'scrollHeight', 'get').mockImplementation(() => contentHeight);
  vi.spyOn(HTMLElement.prototype, 'clientHeight', 'get').mockReturnValue(400);
  const page = (rows: number) =>
    h.wrap(
      <MemoryRouter>
        <SplitScreen header="Reports" showFooter={false}>
          {Array.from({ length: rows }, (_, i) => (
            <p key={i}>row {i}</p>
          ))}
        </SplitScreen>
      </MemoryRouter>,
    );
  const { rerender } = render(page(1));
  const region = screen.getByRole('region', { name: 'Reports' });
  expect(region.getAttribute('tabindex')).toBeNull();
  contentHeight = 900;
  rerender(page(30));
  await waitFor(() => expect(region.getAttribute('tabindex')).toBe('0'));
  vi.restoreAllMocks();
});
