// @vitest-environment page
// A signed-in teacher's lesson pages offer the subject the administrator assigns while the
// teacher works: the server keeps the teacher's own record in step with the assignment, and the
// pull of that record alone (what the server's notice of the change runs) reaches the pickers.
import { ApolloProvider } from '@apollo/client';
import { act, fireEvent, render, screen } from '@testing-library/react';
import { print } from 'graphql';
import { MemoryRouter } from 'react-router-dom';
import { afterEach, describe, expect, test } from 'vitest';
import {
  CREATE_SUBJECT_ASSIGNMENT,
  DELETE_SUBJECT_ASSIGNMENT,
} from '../../sync/operations/staffDocuments';
import { teacherSyncConfigs } from '../../sync/operations/library';
import { TeacherLessonNotes } from '../../features/lessons/pages/TeacherLessonNotes';
import { FIRST_TERM, ID } from '../../features/lessons/pages/lessonNotesWorld';
import { hookWorld } from '@test/support/hookHarness';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { until } from '@test/support/serverPageWorld';
import { DB } from '../../db';
import { openRoleDatabase } from '../../db/roleDatabase';
import { OWN_RECORD_SPECS } from './ownRecordSpecs';
import { useOwnRecord } from './useOwnRecord';

const suite = pageServerSuite();
const STORES = ['teachers', 'schools', 'sessions', 'terms', 'classes', 'class_sections'];

/** A school whose teacher Ada has been given no subject yet. */
async function school() {
  const seeded = await suite.server.seed({
    school: {
      email: 'office@school.test',
      password: 'adminpass',
      name: 'Hill Top',
      session: { id: ID.session },
      educationSystem: { classes: ['JSS 1'] },
    },
    teachers: [{ email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' }],
    records: {
      subjects: [{ id: ID.maths, name: 'Mathematics' }],
      sessions: [{ id: ID.session, year: 2026, currentTerm: 0 }],
      terms: [FIRST_TERM],
      classes: [{ id: ID.jss1, name: 'JSS 1', classNum: 0, status: 'ACTIVE' }],
      class_sections: [{ id: ID.jss1a, class: ID.jss1, section: 'A' }],
    },
  });
  return { schoolId: seeded.school.id, admin: seeded.school.token, ada: seeded.teachers[0] };
}

type School = Awaited<ReturnType<typeof school>>;

async function asAdmin(s: School, document: Parameters<typeof print>[0], variables: object) {
  const res = await fetch(`${suite.server.url}/graphql`, {
    method: 'POST',
    headers: { 'content-type': 'application/json', authorization: `Bearer ${s.admin}` },
    body: JSON.stringify({ query: print(document), variables }),
  });
  const body = (await res.json()) as { data: Record<string, { id?: string }>; errors?: unknown };
  expect(body.errors).toBeUndefined();
  return Object.values(body.data)[0];
}

/** The teacher's own record as the layout loads it, beside the Lesson Notes page. */
function OwnRecord() {
  useOwnRecord(OWN_RECORD_SPECS.teacher);
  return null;
}

/** The teacher's shell after sign-in: the stores pulled, then the page and the own record. */
async function signedIn(s: School) {
  // The teacher's own database, its stores sealed as sign-in opens them.
  await openRoleDatabase(DB, 'teacher', s.ada.id);
  DB.setPassword('teacher-test-password');
  await DB.deriveKey(s.ada.id);
  const h = suite.client(s.ada.token);
  const world = hookWorld({
    online: true,
    client: h.client as never,
    configs: teacherSyncConfigs().filter((c) => STORES.includes(c.storeName)),
    auth: { id: s.ada.id, type: 'teacher' },
  });
  const shell = (page: boolean) => (
    <ApolloProvider client={h.client}>
      {world.wrapAll(
        <MemoryRouter initialEntries={['/teacher/lessonNotes']}>
          {page && <OwnRecord />}
          {page && <TeacherLessonNotes />}
        </MemoryRouter>,
      )}
    </ApolloProvider>
  );
  const view = render(shell(false));
  for (const store of STORES) await act(() => world.engine().syncOne(store));
  view.rerender(shell(true));
  return world;
}

const subjectNames = () =>
  [...(screen.getByLabelText('Subject') as HTMLSelectElement).options].map((o) => o.text);
const classNames = () =>
  [...(screen.getByLabelText('Class') as HTMLSelectElement).options].map((o) => o.value);

afterEach(() => localStorage.removeItem('auth'));

describe(
  "the subjects an administrator assigns reach the teacher's lesson pages",
  {
    timeout: 120_000,
  },
  () => {
    test('assigned, the subject and its class are offered; removed, they are gone', async () => {
      const s = await school();
      // Signed in as Ada: the layout reads her own record under this id.
      localStorage.setItem('auth', JSON.stringify({ id: s.ada.id, name: 'Ada', type: 'teacher' }));
      const world = await signedIn(s);
      await until(() => subjectNames().includes('No subjects assigned'));

      const assigned = await asAdmin(s, CREATE_SUBJECT_ASSIGNMENT, {
        input: { teacher: s.ada.id, subject: ID.maths, classes: [0], school: s.schoolId },
      });
      // The server's notice of the change pulls the teachers store alone.
      await act(() => world.engine().syncOne('teachers'));
      await until(() => subjectNames().includes('Mathematics'));
      fireEvent.change(screen.getByLabelText('Subject'), { target: { value: ID.maths } });
      await until(() => classNames().includes(ID.jss1a));

      await asAdmin(s, DELETE_SUBJECT_ASSIGNMENT, { id: assigned.id });
      await act(() => world.engine().syncOne('teachers'));
      await until(() => !subjectNames().includes('Mathematics'));
      expect(subjectNames()).toContain('No subjects assigned');
    });
  },
);
