// @vitest-environment jsdom
// The performance panel reads one student's results on a paper from the server each time.
import { ApolloProvider } from '@apollo/client';
import { render, screen } from '@testing-library/react';
import { describe, expect, test } from 'vitest';
import { pageServerSuite } from '../../../test/support/pageServerSuite';
import { hookWorld } from '../../../test/support/hookHarness';
import { StudentPerformancePanel } from './StudentPerformancePanel';

const suite = pageServerSuite();
const id = (prefix: string, n: number) => `${prefix}${String(n).padStart(24 - prefix.length, '0')}`;
const PAPER = id('d1', 1);
const STUDENT = id('f0', 1);

async function mount(grades: Array<[number, number]>) {
  const seeded = await suite.server.seed({
    records: {
      subjects: [
        { id: id('b0', 1), name: 'Mathematics' },
        { id: id('b0', 2), name: 'English' },
      ],
      exams: [{ id: id('d0', 1), name: 'Term Test' }],
      exam_types: [{ id: PAPER, exam: id('d0', 1), type: 'Paper 1' }],
      questions: grades.map((_g, i) => ({
        id: id('9a', i + 1),
        exam: id('d0', 1),
        examType: PAPER,
        subject: id('b0', i + 1),
        paper: 'paper 1',
      })),
      grade_records: grades.map(([percentage, totalPoints], i) => ({
        student: STUDENT,
        question: id('9a', i + 1),
        percentage,
        totalPoints,
        reviewStatus: i === 1 ? 'PENDING' : 'APPROVED',
      })),
    },
  });
  const world = hookWorld();
  render(
    <ApolloProvider client={suite.client(seeded.school.token).client}>
      {world.wrapAll(
        <StudentPerformancePanel
          examTypeId={PAPER}
          studentId={STUDENT}
          studentName="Ada Obi"
          examTypeLabel="Paper 1"
          school={{ name: 'Hill Top School' }}
        />,
      )}
    </ApolloProvider>,
  );
}

describe('student performance panel', { timeout: 60_000 }, () => {
  test('sums the results by their points and letters them on the fixed bands', async () => {
    await mount([
      [90, 20],
      [30, 30],
    ]);
    expect(await screen.findByText('54%')).toBeTruthy();
    expect(screen.getByText('Overall Score')).toBeTruthy();
    expect(screen.getByText('C')).toBeTruthy();
    expect(screen.getByText('Awaiting review')).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Generate PDF Report' })).toBeTruthy();
    const [sent] = await suite.server.requests('StudentExamPerformance');
    expect(sent.variables).toEqual({ input: { examTypeId: PAPER, studentId: STUDENT } });
  });

  test('says when there are no grades yet', async () => {
    await mount([]);
    expect(
      await screen.findByText(
        "No grades yet — this student's answers may still be queued for grading.",
      ),
    ).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'Generate PDF Report' })).toBeNull();
  });
});
