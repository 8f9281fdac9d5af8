// @vitest-environment page
// The performance panel reads one student's results on a paper from the server each time.
import { ApolloProvider } from '@apollo/client';
import { fireEvent, render, screen } from '@testing-library/react';
import { beforeEach, describe, expect, test } from 'vitest';
import * as grading from '../gradingDocuments';
import type { AnalyticsDocument } from '../gradingDocuments';
import { catchDownloads, replaceForTheFile } from '@test/support/caughtDownloads';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { hookWorld } from '@test/support/hookHarness';
import { until } from '@test/support/serverPageWorld';
import { StudentPerformancePanel } from './StudentPerformancePanel';

const queued = catchDownloads();

// The document the panel hands to the real PDF builder.
const documents: AnalyticsDocument[] = [];
replaceForTheFile(grading, 'examAnalyticsPdf', (real) => (doc) => {
  documents.push(doc);
  return real(doc);
});
beforeEach(() => {
  documents.length = 0;
});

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

  test('its "Student Performance" document names the student and the paper, with the score and grade', async () => {
    await mount([
      [90, 20],
      [30, 30],
    ]);
    fireEvent.click(await screen.findByRole('button', { name: 'Generate PDF Report' }));
    await until(() => queued.length === 1);
    expect(queued[0].fileName).toBe('Ada_Obi_performance.pdf');
    const doc = documents[0] as AnalyticsDocument;
    expect(doc).toMatchObject({
      schoolName: 'Hill Top School',
      title: 'Student Performance',
      subtitle: 'Ada Obi — Paper 1',
      stats: [
        { label: 'Overall Score', value: '54%' },
        { label: 'Grade', value: 'C' },
      ],
    });
    expect(doc.stats).toHaveLength(2);
    expect(doc.sections).toHaveLength(1);
    const [section] = doc.sections;
    expect(section.columns.map((c) => c.label)).toEqual([
      'Subject',
      'Paper',
      'Questions',
      'Points',
      'Score',
      'Grade',
    ]);
    expect(section.rows.map((r) => [r.subject, r.score, r.grade])).toEqual(
      expect.arrayContaining([
        ['Mathematics', '90%', 'A'],
        ['English', '30%', 'F'],
      ]),
    );
  });
});
