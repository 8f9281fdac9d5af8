// @vitest-environment page
// A student registered offline keeps the subjects chosen for them: the page counts them from
// this computer's copy, and still does once the record has gone to the server and come back.
import { ApolloProvider } from '@apollo/client';
import { act, cleanup, render, renderHook, screen, within } from '@testing-library/react';
import { MemoryRouter, Route, Routes } from 'react-router-dom';
import { afterAll, afterEach, beforeAll, expect, test, vi } from 'vitest';
import { DB } from '@/db';
import { GET_STUDENT } from '../api/studentPageDocuments';
import { adminSyncConfigs } from '@/sync/operations/library';
import { setSchool } from '@/ui/store';
import type { SqlBridge } from '@test/sqlbridge';
import { devserverSuite } from '@test/support/devserverSuite';
import { hookWorld, openPageDb } from '@test/support/hookHarness';
import { useStudentSave } from '../api/useStudentSave';
import { buildStudentRecord, EMPTY_STUDENT } from '../studentForm';
import { StudentPage } from './StudentPage';

vi.setConfig({ testTimeout: 30_000 });

const SECTION = 'a0000000000000000000000a';
const CLASS = 'c0000000000000000000000a';
const SUBJECTS = ['Maths', 'English', 'Biology', 'Chemistry', 'Physics', 'Civics', 'Music'].map(
  (name, i) => ({ id: `d00000000000000000000${String(i).padStart(3, '0')}`, name }),
);

const suite = devserverSuite();
afterEach(cleanup);

let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
});
afterAll(async () => {
  await bridge?.stop();
});

async function school() {
  return suite.server.seed({
    school: { email: 'head@school.test', password: 'secret1' },
    records: {
      classes: [{ id: CLASS, name: 'jss1', classNum: 0, sections: [SECTION] }],
      class_sections: [{ id: SECTION, class: CLASS, section: 'A', students: [] }],
      subjects: SUBJECTS,
    },
  });
}

async function registerOffline(token: string, schoolId: string): Promise<string> {
  const { client } = suite.client(token, { offline: true });
  const world = hookWorld({ online: false });
  const { result } = renderHook(() => useStudentSave(), {
    wrapper: ({ children }) => (
      <ApolloProvider client={client}>{world.wrapAll(children)}</ApolloProvider>
    ),
  });
  const record = buildStudentRecord(
    {
      ...EMPTY_STUDENT,
      firstName: 'Ngozi',
      lastName: 'Okafor',
      studentId: 'OK17',
      sectionId: SECTION,
      subjects: SUBJECTS.map((s) => s.id),
    },
    schoolId,
  );
  let id: string | null = null;
  await act(async () => {
    id = await result.current.register(record);
  });
  expect(world.toasts.at(-1)?.[0]).toBe('success');
  cleanup();
  return id!;
}

/** The page for one student, its engine syncing the students store against the devserver. */
function openPage(token: string, schoolId: string, id: string, online: boolean) {
  const handle = suite.client(token, { offline: !online });
  const world = hookWorld({
    online,
    client: handle.client as never,
    configs: adminSyncConfigs().filter((c) => c.storeName === 'students'),
    auth: { id: schoolId, type: 'admin' },
  });
  world.store.dispatch(setSchool({ id: schoolId }));
  render(
    <ApolloProvider client={handle.client}>
      {world.wrapAll(
        <MemoryRouter initialEntries={[`/admin/students/${id}`]}>
          <Routes>
            <Route path="/admin/students/:id" element={<StudentPage />} />
          </Routes>
        </MemoryRouter>,
      )}
    </ApolloProvider>,
  );
  return world;
}

async function subjectFigures(): Promise<[string, string]> {
  const label = await screen.findByText('No of Subjects', {}, { timeout: 10_000 });
  const field = label.parentElement!.querySelector('dd')!.textContent ?? '';
  const figure = within(screen.getByText('Subjects').parentElement!).getAllByText(/\d+/)[0];
  return [field, figure.textContent ?? ''];
}

test('a student registered offline counts the subjects chosen, before and after it syncs', async () => {
  const seed = await school();
  const localId = await registerOffline(seed.school.token, seed.school.id);

  openPage(seed.school.token, seed.school.id, localId, false);
  expect(await subjectFigures()).toEqual(['7', '7']);
  cleanup();

  // Online, the queued registration goes up and the server's copy replaces the local one.
  const world = openPage(seed.school.token, seed.school.id, localId, true);
  await act(() => world.engine().syncOne('students'));
  cleanup();
  const [synced] = (await DB.getAll('students')) as Array<{ id: string; isDirty: number }>;
  expect(synced.id).toMatch(/^[0-9a-f]{24}$/);
  expect(synced.isDirty).toBe(0);
  // The push carried the subjects under the name the server keeps them by.
  const { client } = suite.client(seed.school.token);
  const answer = await client.query<{ student: { subjects: Array<{ id: string }> } }>({
    query: GET_STUDENT,
    variables: { id: synced.id },
    fetchPolicy: 'network-only',
  });
  expect(answer.data.student.subjects.map((s) => s.id).sort()).toEqual(SUBJECTS.map((s) => s.id));

  for (const online of [false, true]) {
    openPage(seed.school.token, seed.school.id, synced.id, online);
    expect(await subjectFigures()).toEqual(['7', '7']);
    cleanup();
  }
});
