// @vitest-environment page
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { MemoryRouter, Route, Routes } from 'react-router-dom';
import { afterAll, afterEach, beforeAll, beforeEach, expect, it } from 'vitest';
import { DB } from '@/db';
import { ClassContext } from '@/ui/classArea';
import { OnlineFlagProvider } from '@/ui/data/onlineFlag';
import type { SqlBridge } from '@test/sqlbridge';
import { storeHarness } from '@test/support/appStore';
import { freshPageDb, openPageDb } from '@test/support/hookHarness';
import { ClassStudentsTab } from './ClassStudentsTab';

let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
});
afterAll(async () => {
  await bridge?.stop();
});
beforeEach(freshPageDb);
afterEach(cleanup);

async function section(students: Array<[string, string, string]>) {
  await DB.put('classes', { id: 'cl1', name: 'JSS 1', classNum: 0 } as never, { queue: false });
  await DB.put('class_sections', { id: 'cs1', classId: 'cl1', section: 'A' } as never, {
    queue: false,
  });
  for (const [id, firstName, sex] of students)
    await DB.put(
      'students',
      { id, firstName, lastName: 'Pupil', sex, classId: 'cs1', studentId: `hts/${id}` } as never,
      { queue: false },
    );
}

function mount() {
  const h = storeHarness();
  render(
    h.wrap(
      <OnlineFlagProvider online={false}>
        <MemoryRouter initialEntries={['/admin/classes/cs1/students']}>
          <ClassContext.Provider
            value={{ classSectionId: 'cs1', schoolId: null, studentBasePath: '/admin/students' }}
          >
            <Routes>
              <Route path="/admin/classes/cs1/students" element={<ClassStudentsTab />} />
              <Route path="/admin/students/:id" element={<p>Student page</p>} />
            </Routes>
          </ClassContext.Provider>
        </MemoryRouter>
      </OnlineFlagProvider>,
    ),
  );
}

const firstNames = () =>
  screen
    .getAllByRole('row')
    .slice(1)
    .map((r) => within(r).getAllByRole('cell')[0].textContent ?? '');

it('sorts by a column, flips on the same column, and starts a new column ascending', async () => {
  await section([
    ['s1', 'Musa', 'MALE'],
    ['s2', 'Ada', 'FEMALE'],
    ['s3', 'Tunde', 'MALE'],
  ]);
  mount();
  await screen.findByText('Students');
  fireEvent.click(await screen.findByRole('button', { name: 'List view' }));
  await screen.findByText('Tunde Pupil', { exact: false });
  const header = (label: string) => screen.getByRole('columnheader', { name: new RegExp(label) });
  fireEvent.click(within(header('Student')).getByRole('button'));
  expect(firstNames().map((t) => t.match(/Ada|Musa|Tunde/)?.[0])).toEqual(['Ada', 'Musa', 'Tunde']);
  fireEvent.click(within(header('Student')).getByRole('button'));
  expect(firstNames().map((t) => t.match(/Ada|Musa|Tunde/)?.[0])).toEqual(['Tunde', 'Musa', 'Ada']);
  fireEvent.click(within(header('Sex')).getByRole('button'));
  expect(header('Sex').getAttribute('aria-sort')).toBe('ascending');
  expect(firstNames()[0]).toContain('Ada');
});

it('says when the class has no students', async () => {
  await section([]);
  mount();
  expect(await screen.findByText('No student records found')).toBeTruthy();
});
