// @vitest-environment page
// The class dashboard's Students ring counts every student the class holds, as registered.
import { ApolloProvider } from '@apollo/client';
import { act, cleanup, render, renderHook, screen } from '@testing-library/react';
import type { ReactNode } from 'react';
import { MemoryRouter } from 'react-router-dom';
import { afterEach, expect, test, vi } from 'vitest';
import { ClassContext } from '@/ui/classArea';
import { devserverSuite } from '@test/support/devserverSuite';
import { hookWorld, pageDbPerTest } from '@test/support/hookHarness';
import { until } from '@test/support/serverPageWorld';
import { useStudentSave } from '../api/useStudentSave';
import { buildStudentRecord, EMPTY_STUDENT } from '../studentForm';
import { ClassDashboard } from './ClassDashboard';

vi.setConfig({ testTimeout: 60_000 });

const SECTION = 'a0000000000000000000000a';
const CLASS = 'c0000000000000000000000a';

const suite = devserverSuite();
pageDbPerTest();
afterEach(cleanup);

const legendLine = (name: string) =>
  [...document.querySelectorAll('li')].find((li) => li.textContent?.trim().startsWith(name))
    ?.textContent;

test('the Students ring counts the whole class, a student without a recorded sex apart', async () => {
  const seeded = await suite.server.seed({
    school: { email: 'head@school.test', password: 'secret1' },
    records: {
      classes: [{ id: CLASS, name: 'jss1', classNum: 0, sections: [SECTION] }],
      class_sections: [{ id: SECTION, class: CLASS, section: 'A', students: [] }],
    },
  });
  const handle = suite.client(seeded.school.token);
  const world = hookWorld({ online: true });
  const wrapper = ({ children }: { children: ReactNode }) => (
    <ApolloProvider client={handle.client}>{world.wrapAll(children)}</ApolloProvider>
  );

  // Three students registered into the section: one boy, one girl, one whose sex was not given.
  const { result } = renderHook(() => useStudentSave(), { wrapper });
  const pupils: [string, string, string][] = [
    ['Tunde', 'Bello', 'MALE'],
    ['Ngozi', 'Okafor', 'FEMALE'],
    ['Efe', 'Okon', ''],
  ];
  for (const [i, [firstName, lastName, sex]] of pupils.entries()) {
    const record = buildStudentRecord(
      {
        ...EMPTY_STUDENT,
        firstName,
        lastName,
        sex,
        studentId: `JS1/00${i + 1}`,
        sectionId: SECTION,
      },
      seeded.school.id,
    );
    await act(async () => {
      expect(await result.current.register(record)).toMatch(/^[0-9a-f]{24}$/);
    });
  }
  cleanup();

  render(
    <MemoryRouter initialEntries={[`/admin/classes/${SECTION}/dashboard`]}>
      <ClassContext.Provider
        value={{
          classSectionId: SECTION,
          schoolId: seeded.school.id,
          studentBasePath: '/admin/students',
        }}
      >
        <ClassDashboard />
      </ClassContext.Provider>
    </MemoryRouter>,
    { wrapper },
  );
  await until(() => !!legendLine('Not recorded'));
  const students = screen.getByRole('heading', { name: 'Students' }).closest('section')!;
  expect(students.textContent).toContain('Total:3');
  expect(['Male', 'Female', 'Not recorded'].map(legendLine)).toEqual([
    'Male - 1',
    'Female - 1',
    'Not recorded - 1',
  ]);
});
