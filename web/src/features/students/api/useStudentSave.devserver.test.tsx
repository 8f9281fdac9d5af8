// @vitest-environment page
import { ApolloProvider } from '@apollo/client';
import { act, cleanup, renderHook } from '@testing-library/react';
import { afterAll, afterEach, beforeAll, expect, test, vi } from 'vitest';
import { DB } from '@/db';
import type { SqlBridge } from '@test/sqlbridge';
import { devserverSuite } from '@test/support/devserverSuite';
import { hookWorld, openPageDb } from '@test/support/hookHarness';
import { buildStudentRecord, EMPTY_STUDENT } from '../studentForm';
import { useStudentSave } from './useStudentSave';

vi.setConfig({ testTimeout: 30_000 });

const SECTION = 'a0000000000000000000000a';
const CLASS = 'c0000000000000000000000a';

const suite = devserverSuite();
afterEach(cleanup);

let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
});
afterAll(async () => {
  await bridge?.stop();
});

test('online, the server registers the student and the local copy keeps its answer', async () => {
  const seeded = await suite.server.seed({
    school: { email: 'head@school.test', password: 'secret1' },
    records: {
      classes: [{ id: CLASS, name: 'jss1', classNum: 0, sections: [SECTION] }],
      class_sections: [{ id: SECTION, class: CLASS, section: 'A', students: [] }],
    },
  });
  const handle = suite.client(seeded.school.token);
  const world = hookWorld({ online: true });
  const { result } = renderHook(() => useStudentSave(), {
    wrapper: ({ children }) => (
      <ApolloProvider client={handle.client}>{world.wrapAll(children)}</ApolloProvider>
    ),
  });
  const record = buildStudentRecord(
    {
      ...EMPTY_STUDENT,
      firstName: ' Ngozi ',
      lastName: 'Okafor',
      studentId: 'OK17',
      sectionId: SECTION,
      hobbies: 'drama, chess',
      guardians: [
        {
          name: 'Ada Okafor',
          email: '',
          phone: '08012345678',
          address: '1 Road',
          relationship: 'Mother',
        },
      ],
    },
    seeded.school.id,
  );
  let id: string | null = null;
  await act(async () => {
    id = await result.current.register(record);
  });
  expect(id).toMatch(/^[0-9a-f]{24}$/);
  expect(world.toasts).toEqual([['success', 'Registered student successfully']]);
  const stored = await DB.get('students', id!);
  expect(stored).toMatchObject({
    firstName: 'ngozi',
    studentId: 'OK17',
    classId: SECTION,
    hobbies: ['drama', 'chess'],
    isDirty: 0,
  });

  // A second student with the same number is refused, and nothing is kept.
  let again: string | null = 'x';
  await act(async () => {
    again = await result.current.register({ ...record, firstName: 'other' });
  });
  expect(again).toBeNull();
  expect(world.toasts.at(-1)).toEqual(['error', 'Another student has admission number OK17.']);
  // The refusal is the server's answer to the one request, told at once: nothing is kept here
  // to be sent again later.
  expect(await suite.server.requests('createStudent')).toHaveLength(2);
  expect(await DB.getPendingChanges('students', 10)).toEqual([]);
  expect((await DB.getAll('students')).map((s) => s.firstName)).toEqual(['ngozi']);
});
