// @vitest-environment page
// A stored report card after a student moved to another section: its position and the number of
// students it was ranked among stay one ranking, on every card of the class.
import { ApolloProvider } from '@apollo/client';
import { cleanup, render } from '@testing-library/react';
import { MemoryRouter, Route, Routes } from 'react-router-dom';
import { expect, it, vi } from 'vitest';
import { AUTO_GENERATE_CLASS_TERMINAL_REPORTS } from '@/sync/operations/terminalReportDocuments';
import { UPDATE_STUDENT } from '@/sync/operations/students';
import { setSchool } from '@/ui/store/schoolSlice';
import { hookWorld } from '@test/support/hookHarness';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { until } from '@test/support/serverPageWorld';
import { TerminalReport } from './TerminalReport';

vi.setConfig({ testTimeout: 60_000 });

const suite = pageServerSuite();

const CLASS = 'c0000000000000000000000a';
const SEC_A = 'a0000000000000000000000a';
const SEC_B = 'a0000000000000000000000b';
const SESSION = '50000000000000000000000a';
const TERM = 'd0000000000000000000000a';
const EXAM = '90000000000000000000000a';
const MATHS = 'f0000000000000000000000a';
const PUPILS = [
  ['b0000000000000000000000a', 'ada', 90],
  ['b0000000000000000000000b', 'bola', 70],
  ['b0000000000000000000000c', 'chi', 50],
] as const;

async function school() {
  const seeded = await suite.server.seed({
    school: { email: 'head@school.test', password: 'secret1', name: 'hill top school' },
    records: {
      sessions: [{ id: SESSION, year: 2024, terms: [TERM] }],
      terms: [
        {
          id: TERM,
          name: 'First Term',
          session: SESSION,
          start: '2024-09-09',
          end: '2024-12-13',
          cass: [EXAM],
        },
      ],
      cass: [{ id: EXAM, name: 'Exam', percentage: 100, term: TERM }],
      classes: [{ id: CLASS, name: 'jss 1', classNum: 0, sections: [SEC_A, SEC_B] }],
      class_sections: [
        { id: SEC_A, class: CLASS, section: 'A', students: PUPILS.map(([id]) => id) },
        { id: SEC_B, class: CLASS, section: 'B', students: [] },
      ],
      subjects: [{ id: MATHS, name: 'mathematics' }],
      students: PUPILS.map(([id, firstName], i) => ({
        id,
        firstName,
        lastName: 'obi',
        studentId: `S-${i + 1}`,
        class: SEC_A,
      })),
      grade_records: PUPILS.map(([student, , percentage]) => ({
        student,
        subject: MATHS,
        term: TERM,
        cass: EXAM,
        type: 'CASS',
        cassStatus: 'SCORED',
        percentage,
        reviewStatus: 'APPROVED',
      })),
    },
  });
  return { token: seeded.school.token as string, schoolId: seeded.school.id as string };
}

const fact = (label: string) =>
  [...document.querySelectorAll('article dt')].find((d) => d.textContent === label)
    ?.nextElementSibling?.textContent ?? null;

async function cardStanding(s: { token: string; schoolId: string }, report: string) {
  const world = hookWorld({ online: true });
  world.store.dispatch(setSchool({ id: s.schoolId, name: 'Hill Top School' }));
  render(
    <ApolloProvider client={suite.client(s.token).client}>
      {world.wrapAll(
        <MemoryRouter initialEntries={[`/admin/reports/terminal/${report}`]}>
          <Routes>
            <Route path="/admin/reports/terminal/:id" element={<TerminalReport />} />
          </Routes>
        </MemoryRouter>,
      )}
    </ApolloProvider>,
  );
  await until(() => fact('Position') !== null);
  const standing = `${fact('Position')} of ${fact('No of Students in class')}`;
  cleanup();
  return standing;
}

it('keeps each card’s position and class size one ranking after a student moves', async () => {
  const s = await school();
  const { client } = suite.client(s.token);
  const generated = await client.mutate({
    mutation: AUTO_GENERATE_CLASS_TERMINAL_REPORTS,
    variables: { input: { classSectionId: SEC_A, termId: TERM, schoolId: s.schoolId } },
  });
  expect(generated.data!.autoGenerateClassTerminalReports!.generated).toBe(3);
  // Chi moves to section B, as the student's edit form sends it.
  await client.mutate({
    mutation: UPDATE_STUDENT,
    variables: { input: { id: PUPILS[2][0], school: s.schoolId, class: SEC_B } },
  });

  const { records } = (await suite.server.control('GET', '/records?store=terminal_reports')) as {
    records: { id: string; student: string }[];
  };
  const standings = [];
  for (const [student] of PUPILS)
    standings.push(await cardStanding(s, records.find((r) => r.student === student)!.id));
  expect(standings).toEqual(['1 of 3', '2 of 3', '3 of 3']);
});
