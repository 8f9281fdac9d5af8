// The class tab's world for the report pages' tests: one class section with its class teacher
// and two students on the devserver and on this computer, and the tab mounted for the
// administrator (inside the class page's context) or for the class teacher.
import { ApolloProvider } from '@apollo/client';
import { render } from '@testing-library/react';
import type { ReactElement } from 'react';
import { DB } from '@/db';
import { ClassContext } from '@/ui/classArea';
import { setTeacher } from '@/ui/store/personSlices';
import { setSchool } from '@/ui/store/schoolSlice';
import type { devserverSuite } from '@test/support/devserverSuite';
import { hookWorld } from '@test/support/hookHarness';

type Suite = ReturnType<typeof devserverSuite>;

export const CLASS = 'c0000000000000000000000a';
export const SEC = 'a0000000000000000000000a';
export const TERM = 'd0000000000000000000000a';
export const SESSION = 'd0000000000000000000000b';
export const TEACHER = 'e0000000000000000000000a';
export const ADA = '50000000000000000000000a';
export const BOLA = '50000000000000000000000b';
export const PUPILS = [
  [ADA, 'Ada', 'Okon', 'S-1'],
  [BOLA, 'Bola', 'Ojo', 'S-2'],
] as const;

export interface Seeded {
  adminToken: string;
  teacherToken: string;
  schoolId: string;
}

/**
 * `reports` are seeded under `store`, the report store the tab shows; `termDates` gives the term
 * its start and end (the server takes a mid-term report's window from them); without `session`
 * the school has no session, so no current term.
 */
export async function seedClass(
  suite: Suite,
  store: string,
  {
    classTeacher = true,
    reports = [] as Record<string, unknown>[],
    termDates = null as { startDate: string; endDate: string } | null,
    session = true,
  } = {},
): Promise<Seeded> {
  const seeded = await suite.server.seed({
    teachers: [
      {
        id: TEACHER,
        email: 'ada.teacher@school.test',
        password: 'teacherpass1',
        firstName: 'Grace',
        lastName: 'Eze',
        class: SEC,
        classSectionId: SEC,
      },
    ],
    records: {
      sessions: session ? [{ id: SESSION, year: 2026, currentTerm: 0, terms: [TERM] }] : [],
      terms: session ? [{ id: TERM, name: 'First Term', session: SESSION, ...termDates }] : [],
      classes: [{ id: CLASS, name: 'JSS 1', classNum: 0, sections: [SEC] }],
      class_sections: [
        {
          id: SEC,
          class: CLASS,
          section: 'A',
          classTeacher: classTeacher ? TEACHER : null,
          students: PUPILS.map(([id]) => id),
        },
      ],
      students: PUPILS.map(([id, firstName, lastName, studentId]) => ({
        id,
        firstName,
        lastName,
        studentId,
        class: SEC,
      })),
      [store]: reports,
    },
  });
  const schoolId = seeded.school.id;
  await DB.put(
    'schools',
    {
      id: schoolId,
      name: 'Hill Top School',
      email: 'admin@school.test',
      sessionId: session ? SESSION : null,
    } as never,
    { queue: false },
  );
  if (session) {
    await DB.put('sessions', { id: SESSION, schoolId, year: 2026, currentTerm: 0 } as never, {
      queue: false,
    });
    await DB.put('terms', { id: TERM, schoolId, sessionId: SESSION, name: 'First Term' } as never, {
      queue: false,
    });
  }
  await DB.put(
    'teachers',
    {
      id: TEACHER,
      firstName: 'Grace',
      lastName: 'Eze',
      email: 'ada.teacher@school.test',
      role: 'teacher',
    } as never,
    { queue: false },
  );
  await DB.put('classes', { id: CLASS, schoolId, name: 'JSS 1', classNum: 0 } as never, {
    queue: false,
  });
  await DB.put(
    'class_sections',
    {
      id: SEC,
      schoolId,
      classId: CLASS,
      section: 'A',
      classTeacherId: classTeacher ? TEACHER : null,
    } as never,
    { queue: false },
  );
  for (const [id, firstName, lastName, studentId] of PUPILS)
    await DB.put(
      'students',
      { id, firstName, lastName, studentId, schoolId, classId: SEC } as never,
      { queue: false },
    );
  return {
    adminToken: seeded.school.token,
    teacherToken: seeded.teachers[0].token,
    schoolId,
  };
}

export function mountClassTab(
  suite: Suite,
  seed: Seeded,
  page: ReactElement,
  { online, as }: { online: boolean; as: 'admin' | 'teacher' },
) {
  const world = hookWorld({ online });
  if (as === 'admin') world.store.dispatch(setSchool({ id: seed.schoolId }));
  else
    world.store.dispatch(
      setTeacher({ id: TEACHER, classSectionId: SEC, school: { id: seed.schoolId } }),
    );
  const token = as === 'admin' ? seed.adminToken : seed.teacherToken;
  render(
    <ApolloProvider client={suite.client(token, { offline: !online }).client}>
      {world.wrapAll(
        as === 'admin' ? (
          <ClassContext.Provider
            value={{
              classSectionId: SEC,
              schoolId: seed.schoolId,
              studentBasePath: '/admin/students',
            }}
          >
            {page}
          </ClassContext.Provider>
        ) : (
          page
        ),
      )}
    </ApolloProvider>,
  );
  return world;
}
