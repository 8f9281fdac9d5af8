// @vitest-environment page
// The marked script offered on the grade page: one student's script rendered as a PDF and handed
// to the downloads tray under the school's name for its performance reports.
import { fireEvent, screen, within } from '@testing-library/react';
import { beforeEach, describe, expect, test } from 'vitest';
import * as grading from '../../ui/gradingDocuments';
import type { GradedScriptInput } from '../../ui/gradingDocuments';
import { catchDownloads, replaceForTheFile } from '@test/support/caughtDownloads';
import { setSchool } from '../../ui/store';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { blobBytes } from '@test/support/blobBytes';
import { until } from '@test/support/serverPageWorld';
import { AdminQuestionSetPage } from './pages/AdminQuestionSetPage';
import { TeacherQuestionSetPage } from './pages/TeacherQuestionSetPage';
import { gradeSchool, mountGrading, SYNCED, type GradeSchool } from './gradeTestWorld';

const queued = catchDownloads();

// What the page hands to the real PDF builder (whose drawing its own tests read back).
const scripts: GradedScriptInput[] = [];
replaceForTheFile(grading, 'gradedScriptPdf', (real) => (input) => {
  scripts.push(input);
  return real(input);
});

const suite = pageServerSuite();

beforeEach(() => {
  scripts.length = 0;
});

/** One script of Ada Ayo (2 of 2 and 1 of 2 points), its set in a 2026 assessment. */
async function schoolWithAssessment(): Promise<GradeSchool> {
  const s = await gradeSchool(suite, [{ first: 'ada', percentage: 75, q1: 2, q2: 1 }]);
  const sessions = await suite.server.control<{ records: { sessions: string[] } }>(
    'POST',
    '/seed',
    { schoolId: s.schoolId, records: { sessions: [{ year: 2026 }] } },
  );
  const session = sessions.records.sessions[0];
  const terms = await suite.server.control<{ records: { terms: string[] } }>('POST', '/seed', {
    schoolId: s.schoolId,
    records: { terms: [{ name: 'First Term', session }] },
  });
  const exams = await suite.server.control<{ records: { exams: string[] } }>('POST', '/seed', {
    schoolId: s.schoolId,
    records: {
      exams: [{ name: 'First Term Examination', session, term: terms.records.terms[0] }],
    },
  });
  await suite.server.control('POST', '/edit', {
    store: 'questions',
    id: s.setId,
    set: { exam: exams.records.exams[0] },
  });
  return s;
}

const pages = {
  admin: (s: GradeSchool) => ({
    page: <AdminQuestionSetPage />,
    path: `/admin/questions/${s.setId}`,
    route: '/admin/questions/:id',
  }),
  teacher: (s: GradeSchool) => ({
    page: <TeacherQuestionSetPage />,
    path: `/teacher/questions/${s.setId}`,
    route: '/teacher/questions/:id',
  }),
};

describe("the grade page's marked script", { timeout: 60_000 }, () => {
  test.each(['admin', 'teacher'] as const)(
    "the %s's page renders one student's script and queues it for download",
    async (role) => {
      const s = await schoolWithAssessment();
      const { page, path, route } = pages[role](s);
      const world = await mountGrading(suite, s, page, {
        role,
        path,
        route,
        // The assessment is held before the set is read, as a signed-in computer holds it.
        pull: ['sessions', 'exams', ...SYNCED],
      });
      world.store.dispatch(setSchool({ id: s.schoolId, name: 'Hill Top School' }));
      await until(() => screen.queryByRole('article', { name: 'Grade of Ada Ayo' }) !== null);
      fireEvent.click(screen.getByRole('article', { name: 'Grade of Ada Ayo' }));
      const view = await screen.findByRole('region', { name: 'Individual Performance' });
      fireEvent.click(within(view).getByRole('button', { name: 'Generate PDF Report' }));
      await until(() => queued.length === 1);
      const [request] = queued;
      expect(request.fileName).toBe(
        '2026_Mathematics_First_Term_Examination_Performance_Ada_Ayo.pdf',
      );
      const bytes = await blobBytes((request as { blob: Blob }).blob);
      expect(new TextDecoder().decode(bytes.slice(0, 5))).toBe('%PDF-');
      const input = scripts[0] as GradedScriptInput;
      expect(input).toMatchObject({
        schoolName: 'Hill Top School',
        reportTitle: '2026 First Term Examination Performance Report',
        subject: 'Mathematics',
        totalPoints: 4,
        grade: {
          percentage: 75,
          student: { firstName: 'ada', lastName: 'Ayo' },
          aiAnswers: [
            { questionId: 'Q1', aiTotalScore: 2 },
            { questionId: 'Q2', aiTotalScore: 1 },
          ],
        },
      });
      expect(input.sections.map((sec) => sec.name)).toEqual(['Objectives', 'Theory']);
      // Pressed again once done, it renders afresh.
      await until(
        () =>
          !(within(view).getByRole('button', { name: 'Generate PDF Report' }) as HTMLButtonElement)
            .disabled,
      );
    },
  );
});
