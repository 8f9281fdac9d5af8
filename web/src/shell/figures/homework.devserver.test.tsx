// @vitest-environment page
// One homework set for a class and graded 18/20 through the operations the teacher's screens
// send: the week's report counts it, and the student page's Assignments tab shows its score.
import { ApolloProvider } from '@apollo/client';
import { render, screen } from '@testing-library/react';
import { MemoryRouter, Route, Routes } from 'react-router-dom';
import { expect, test, vi } from 'vitest';
import { StudentAssignments } from '@/features/assignments/pages/StudentAssignments';
import { AUTO_GENERATE_SCHOOL_WEEKLY_REPORTS } from '../../features/reports/api/weeklyReportDocuments';
import {
  BULK_UPSERT_GRADE_ENTRIES,
  CREATE_ASSIGNMENT,
} from '../../features/assignments/api/assignmentDocuments';
import { adminSyncConfigs } from '@/sync/operations/library';
import { setSchool } from '@/ui/store';
import { hookWorld } from '@test/support/hookHarness';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { shows, until } from '@test/support/serverPageWorld';

vi.setConfig({ testTimeout: 60_000 });

const suite = pageServerSuite();

const SESSION = 'bbbbbbbbbbbbbbbbbbbbbbb1';
const TERM = 'bbbbbbbbbbbbbbbbbbbbbbb2';
const CLASS = 'c0000000000000000000000a';
const SECTION = 'a0000000000000000000000a';
const ENGLISH = 'f0000000000000000000000a';
const ADA = 'd0000000000000000000000a';
const TEACHER = 'e0000000000000000000000a';
const STORES = ['students', 'assignments', 'subjects', 'classes', 'class_sections', 'terms'];
// The first week of the term: Monday 8 to Friday 12 September 2025.
const MONDAY = '2025-09-08';

async function school() {
  return suite.server.seed({
    school: { email: 'head@school.test', password: 'secret1', session: SESSION },
    teachers: [
      {
        id: TEACHER,
        email: 'bisi@school.test',
        password: 'teacherpass1',
        firstName: 'bisi',
        lastName: 'adewale',
        subjects: [{ subject: ENGLISH, classes: [CLASS] }],
      },
    ],
    records: {
      sessions: [{ id: SESSION, year: 2025, terms: [TERM], currentTerm: 0 }],
      terms: [{ id: TERM, name: 'First Term', session: SESSION, start: MONDAY, end: '2025-12-12' }],
      classes: [{ id: CLASS, name: 'jss1', classNum: 0, sections: [SECTION] }],
      class_sections: [
        { id: SECTION, class: CLASS, section: 'A', students: [ADA], classTeacher: TEACHER },
      ],
      subjects: [{ id: ENGLISH, name: 'english' }],
      students: [
        {
          id: ADA,
          firstName: 'ada',
          lastName: 'obi',
          studentId: 'js001',
          class: SECTION,
          subjects: [ENGLISH],
          status: 'ACTIVE',
          isActive: true,
        },
      ],
    },
  });
}

test('a graded homework counts on the weekly report and shows its score on the student page', async () => {
  const seed = await school();
  const handle = suite.client(seed.school.token);
  const { client } = handle;
  // The teacher sets the homework and grades it from their own computer.
  const teacher = suite.client(seed.teachers[0].token).client;
  const set = await teacher.mutate({
    mutation: CREATE_ASSIGNMENT,
    variables: {
      input: {
        title: 'Week 1 essay',
        assignmentType: 'HOMEWORK',
        status: 'PUBLISHED',
        subject: ENGLISH,
        class: SECTION,
        term: TERM,
        weekNumber: 1,
        opensAt: `${MONDAY}T08:00:00.000Z`,
        dueDate: '2025-09-12T22:59:00.000Z',
        totalPoints: 20,
      },
    },
  });
  expect(set.errors ?? []).toEqual([]);
  const assignment = set.data!.createAssignment!.id;
  // A second week-1 homework, given in on the Monday after: it belongs to the week it was set.
  const later = await teacher.mutate({
    mutation: CREATE_ASSIGNMENT,
    variables: {
      input: {
        title: 'Week 1 reading log',
        assignmentType: 'HOMEWORK',
        status: 'PUBLISHED',
        subject: ENGLISH,
        class: SECTION,
        term: TERM,
        weekNumber: 1,
        opensAt: '2025-09-11T08:00:00.000Z',
        dueDate: '2025-09-15T08:00:00.000Z',
        totalPoints: 10,
      },
    },
  });
  expect(later.errors ?? []).toEqual([]);
  await teacher.mutate({
    mutation: BULK_UPSERT_GRADE_ENTRIES,
    variables: { assignmentId: assignment, entries: [{ studentId: ADA, score: 18, maxScore: 20 }] },
  });
  await client.mutate({
    mutation: AUTO_GENERATE_SCHOOL_WEEKLY_REPORTS,
    variables: {
      input: { schoolId: seed.school.id, termId: TERM, referenceDate: MONDAY, force: true },
    },
  });
  const { records } = (await suite.server.control('GET', '/records?store=weekly_reports')) as {
    records: { student: string; academicProgress: { homework: Record<string, unknown> }[] }[];
  };
  const week = records.find((r) => r.student === ADA)!;
  expect(week.academicProgress.map((p) => p.homework)).toMatchObject([
    { totalAssigned: 2, totalSubmitted: 1, averageScore: 90 },
  ]);

  // The administrator's computer takes the school's changes, then opens the student page.
  const sync = hookWorld({
    online: true,
    client: handle.client as never,
    configs: adminSyncConfigs().filter((c) => STORES.includes(c.storeName)),
    auth: { id: seed.school.id, type: 'admin' },
  });
  const syncing = render(sync.wrapAll(<p>syncing</p>));
  for (const store of STORES) await sync.engine().syncOne(store);
  syncing.unmount();

  const world = hookWorld({ online: true });
  world.store.dispatch(setSchool({ id: seed.school.id }));
  render(
    <ApolloProvider client={handle.client}>
      {world.wrapAll(
        <MemoryRouter initialEntries={[`/admin/students/${ADA}/assignments`]}>
          <Routes>
            <Route path="/admin/students/:id/assignments" element={<StudentAssignments />} />
          </Routes>
        </MemoryRouter>,
      )}
    </ApolloProvider>,
  );
  await until(shows('Week 1 essay'));
  await until(shows('Week 1 reading log'));
  expect(screen.getByText('Graded')).toBeTruthy();
  expect(screen.getByText('18 / 20 (90%)')).toBeTruthy();
});
