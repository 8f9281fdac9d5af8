// A school with one marked question set on the devserver, and the grading pages (or hooks)
// mounted for it in a role's shell whose engine syncs the records they read.
import { ApolloProvider } from '@apollo/client';
import { act, render } from '@testing-library/react';
import type { ReactElement } from 'react';
import { MemoryRouter, Route, Routes } from 'react-router-dom';
import { adminSyncConfigs, teacherSyncConfigs } from '../../sync/operations/library';
import { setTeacher } from '../../ui/store/personSlices';
import { hookWorld, type HookWorld } from '@test/support/hookHarness';
import type { pageServerSuite } from '@test/support/pageServerSuite';

export type Suite = ReturnType<typeof pageServerSuite>;

/** Two named sections: a choice question (key "4") and an essay, 2 points each. */
export const SECTIONS = [
  {
    id: 'S1',
    name: 'Objectives',
    type: 'MCQ',
    instructions: '',
    questions: [
      {
        id: 'Q1',
        section: 'S1',
        questionType: 'MCQ',
        question: '<p>Two and two?</p>',
        options: ['1', '2', '3', '4'],
        answer: '4',
        points: 2,
      },
    ],
  },
  {
    id: 'S2',
    name: 'Theory',
    type: 'ESSAY',
    instructions: '',
    questions: [
      {
        id: 'Q2',
        section: 'S2',
        questionType: 'ESSAY',
        question: '<p>Explain addition.</p>',
        options: [],
        answer: 'Putting together',
        points: 2,
      },
    ],
  },
];

export interface GradeSeed {
  first?: string;
  percentage?: number | null;
  q1?: number;
  q2?: number;
  [field: string]: unknown;
}

export interface GradeSchool {
  schoolId: string;
  adminToken: string;
  teacher: { id: string; token: string };
  setId: string;
  gradeIds: string[];
}

export async function gradeSchool(
  suite: Suite,
  grades: GradeSeed[],
  setFields: Record<string, unknown> = {},
): Promise<GradeSchool> {
  const seeded = await suite.server.seed({
    teachers: [{ email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' }],
    records: { subjects: [{ name: 'mathematics' }], classes: [{ name: 'JSS 1', classNum: 0 }] },
  });
  const teacher = seeded.teachers[0];
  const subject = seeded.records.subjects[0];
  // The students sit in the teacher's class, so the teacher's pulls carry them.
  const placed = await suite.server.control<{ records: Record<string, string[]> }>(
    'POST',
    '/seed',
    {
      schoolId: seeded.school.id,
      records: {
        class_sections: [{ class: seeded.records.classes[0], section: 'A', name: 'JSS 1 A' }],
      },
    },
  );
  const section = placed.records.class_sections[0];
  await suite.server.control('POST', '/edit', {
    store: 'teachers',
    id: teacher.id,
    set: { classSection: section },
  });
  const people = grades.length
    ? await suite.server.control<{ records: Record<string, string[]> }>('POST', '/seed', {
        schoolId: seeded.school.id,
        records: {
          students: grades.map((g, i) => ({
            firstName: g.first ?? `Student${i + 1}`,
            lastName: 'Ayo',
            studentId: `HT-00${i + 1}`,
            class: section,
          })),
        },
      })
    : { records: { students: [] as string[] } };
  const made = await suite.server.control<{ records: { questions: string[] } }>('POST', '/seed', {
    schoolId: seeded.school.id,
    records: {
      questions: [
        {
          teacher: teacher.id,
          subject,
          status: 'APPROVED',
          paper: 'paper 1',
          totalPoints: 4,
          totalQuestions: 2,
          comments: [],
          sections: SECTIONS,
          ...setFields,
        },
      ],
    },
  });
  const setId = made.records.questions[0];
  const records = grades.map(({ first: _first, q1 = 2, q2 = 0, ...g }, i) => ({
    question: setId,
    subject,
    student: people.records.students[i],
    teacher: teacher.id,
    percentage: 50,
    attempts: 1,
    totalPoints: 4,
    totalQuestions: 2,
    aiUsed: true,
    aiTotalScore: q1 + q2,
    aiMaxPossibleScore: 4,
    aiAnswers: [
      { questionId: 'Q1', aiUsed: true, aiTotalScore: q1, aiMaxPossibleScore: 2, aiCriteria: [] },
      { questionId: 'Q2', aiUsed: true, aiTotalScore: q2, aiMaxPossibleScore: 2, aiCriteria: [] },
    ],
    submittedAnswers: [
      { id: 'Q1', answer: '4', sectionId: 'S1' },
      { id: 'Q2', answer: 'Adding', sectionId: 'S2' },
    ],
    reviewStatus: 'PENDING',
    modificationLock: 'OPEN',
    modificationRequestStatus: 'NONE',
    deletionStatus: 'NONE',
    ...g,
  }));
  const made2 = records.length
    ? await suite.server.control<{ records: { grade_records: string[] } }>('POST', '/seed', {
        schoolId: seeded.school.id,
        records: { grade_records: records },
      })
    : { records: { grade_records: [] } };
  return {
    schoolId: seeded.school.id,
    adminToken: seeded.school.token,
    teacher,
    setId,
    gradeIds: made2.records.grade_records,
  };
}

export const SYNCED = ['questions', 'grade_records', 'subjects', 'students', 'teachers'];

/**
 * The page (or a hook's probe) for a role, with the stores it reads pulled first when online.
 * `path` is where the router stands; `route` the pattern the page is mounted under.
 */
export async function mountGrading(
  suite: Suite,
  s: GradeSchool,
  page: ReactElement,
  {
    role,
    online = true,
    reachable = online,
    path = '/',
    route = '*',
    pull = SYNCED,
  }: {
    role: 'admin' | 'teacher';
    online?: boolean;
    /** Whether the server answers; the window's online flag is `online`. */
    reachable?: boolean;
    path?: string;
    route?: string;
    /** The stores pulled before the test goes on. */
    pull?: readonly string[];
  },
): Promise<HookWorld> {
  const token = role === 'admin' ? s.adminToken : s.teacher.token;
  const handle = suite.client(token, { offline: !reachable });
  const configs = (role === 'admin' ? adminSyncConfigs() : teacherSyncConfigs()).filter(
    (c) => SYNCED.includes(c.storeName) || pull.includes(c.storeName),
  );
  const auth =
    role === 'admin' ? { id: s.schoolId, type: 'admin' } : { id: s.teacher.id, type: 'teacher' };
  localStorage.setItem('auth', JSON.stringify(auth));
  const world = hookWorld({ online, client: handle.client as never, configs, auth });
  if (role === 'teacher')
    world.store.dispatch(setTeacher({ id: s.teacher.id, schoolId: s.schoolId }));
  render(
    <ApolloProvider client={handle.client}>
      {world.wrapAll(
        <MemoryRouter initialEntries={[path]}>
          <Routes>
            <Route path={route} element={page} />
          </Routes>
        </MemoryRouter>,
      )}
    </ApolloProvider>,
  );
  if (online) for (const store of pull) await act(() => world.engine().syncOne(store));
  return world;
}

/** The grade as the server holds it now; null once it is deleted there. */
export async function serverGrade(suite: Suite, s: GradeSchool, id: string) {
  const { records } = await suite.server.control<{ records: Record<string, unknown>[] }>(
    'GET',
    `/records?store=grade_records&school=${s.schoolId}`,
  );
  const rec = records.find((r) => r.id === id);
  return rec && rec._deleted !== true ? rec : null;
}
