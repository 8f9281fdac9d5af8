// @vitest-environment page
// A paper's question sets and their review, and the flagged-question queue, against the
// devserver.
import { ApolloProvider } from '@apollo/client';
import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { MemoryRouter, Route, Routes } from 'react-router-dom';
import { describe, expect, test } from 'vitest';
import { adminSyncConfigs } from '../../sync/operations/library';
import { hookWorld, type HookWorld } from '@test/support/hookHarness';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { shows, until } from '@test/support/serverPageWorld';
import { FlaggedQuestionsPage } from './pages/FlaggedQuestionsPage';
import { PaperQuestionsPage } from './pages/PaperQuestionsPage';
import { mostFrequentKind, openFlagEntries } from './review/paperReview';

const suite = pageServerSuite();

const q = (id: string, questionType: string, flags: unknown[] = []) => ({
  id,
  section: 'S1',
  questionType,
  question: `<p>Question ${id} ${'long text '.repeat(20)}</p>`,
  options: questionType === 'MCQ' ? ['a', 'b'] : [],
  answer: 'a',
  points: 1,
  hasOpenFlag: flags.some((f) => !(f as { resolved: boolean }).resolved),
  flags,
});
const flag = (id: string, resolved = false) => ({
  id,
  resolved,
  flaggedAt: '2026-11-02T09:00:00.000Z',
  context: 'Live exam',
  comment: `Unclear ${id}`,
});

async function paperSchool(sets: Array<Record<string, unknown>>) {
  const seeded = await suite.server.seed({
    teachers: [{ email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' }],
    records: { subjects: [{ name: 'biology' }], sessions: [{ year: 2026 }] },
  });
  const session = seeded.records.sessions[0];
  const term = await suite.server.control<{ records: { terms: string[] } }>('POST', '/seed', {
    schoolId: seeded.school.id,
    records: { terms: [{ name: 'First Term', session }] },
  });
  const exams = await suite.server.control<{ records: { exams: string[] } }>('POST', '/seed', {
    schoolId: seeded.school.id,
    records: {
      exams: [{ name: 'First Term Examination', session, term: term.records.terms[0] }],
    },
  });
  const exam = exams.records.exams[0];
  const types = await suite.server.control<{ records: { exam_types: string[] } }>('POST', '/seed', {
    schoolId: seeded.school.id,
    records: { exam_types: [{ type: 'Paper 1', exam }] },
  });
  const examType = types.records.exam_types[0];
  const made = await suite.server.control<{ records: { questions: string[] } }>('POST', '/seed', {
    schoolId: seeded.school.id,
    records: {
      questions: sets.map((s) => ({
        subject: seeded.records.subjects[0],
        teacher: seeded.teachers[0].id,
        exam,
        examType,
        paper: 'paper 1',
        comments: [],
        ...s,
      })),
    },
  });
  return { seeded, exam, examType, sets: made.records.questions };
}

const SYNCED = ['questions', 'subjects', 'teachers', 'exams', 'exam_types'];

async function mount(
  school: string,
  token: string,
  path: string,
  route: string,
  page: JSX.Element,
) {
  const handle = suite.client(token);
  const configs = adminSyncConfigs().filter((c) => SYNCED.includes(c.storeName));
  const world: HookWorld = hookWorld({
    client: handle.client as never,
    configs,
    auth: { id: school, type: 'admin' },
  });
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
  for (const store of SYNCED) await act(() => world.engine().syncOne(store));
  return world;
}

/** The paper's page of question sets. */
const paperPage = (w: Awaited<ReturnType<typeof paperSchool>>) =>
  mount(
    w.seeded.school.id,
    w.seeded.school.token,
    `/admin/exams/${w.exam}/${w.examType}/questions`,
    '/admin/exams/:examId/:typeId/questions',
    <PaperQuestionsPage />,
  );

/** The paper's page with the review of its only set open. */
async function reviewOfOnlySet(w: Awaited<ReturnType<typeof paperSchool>>) {
  const world = await paperPage(w);
  await until(() => screen.queryAllByRole('article').length === 1);
  fireEvent.click(screen.getByRole('button', { name: 'View & Review' }));
  return { world, review: screen.getByRole('dialog', { name: 'Review question set' }) };
}

describe('reading sets', () => {
  test('the most frequent kind, ties to the first met', () => {
    const sections = (...kinds: string[]) => ({
      sections: [
        {
          id: 'S',
          name: '',
          type: 'ANY',
          instructions: '',
          questions: kinds.map((k, i) => q(`Q${i}`, k)),
        },
      ],
    });
    expect(mostFrequentKind(sections('ESSAY', 'ESSAY', 'MCQ', 'MCQ'))).toBe('ESSAY');
    expect(mostFrequentKind(sections('MCQ', 'ESSAY', 'ESSAY'))).toBe('ESSAY');
    expect(mostFrequentKind({ sections: [] })).toBeNull();
  });

  test('three open flags on two questions beside a resolved one are three entries', () => {
    const set = {
      id: 'set',
      sections: [
        {
          id: 'S1',
          name: '',
          type: 'ANY',
          instructions: '',
          questions: [
            q('Q1', 'MCQ', [flag('F1'), flag('F2'), flag('F0', true)]),
            q('Q2', 'MCQ', [flag('F3')]),
          ],
        },
      ],
    };
    expect(openFlagEntries([set]).map((e) => e.key)).toEqual(['F1', 'F2', 'F3']);
  });
});

describe('the flagged-question queue', () => {
  test('lists the open flags and resolves one with its note', async () => {
    const w = await paperSchool([
      {
        status: 'APPROVED',
        sections: [
          {
            id: 'S1',
            name: 'Objectives',
            type: 'MCQ',
            questions: [
              q('Q1', 'MCQ', [flag('F1'), flag('F2'), flag('F0', true)]),
              q('Q2', 'MCQ', [flag('F3')]),
            ],
          },
        ],
      },
    ]);
    await mount(w.seeded.school.id, w.seeded.school.token, '/', '*', <FlaggedQuestionsPage />);
    await until(shows('3 open'));
    expect(screen.getAllByText('Biology — paper 1')).toHaveLength(3);
    expect(screen.getByText('Live exam "Unclear F3"')).toBeTruthy();
    const entry = screen.getByRole('article', { name: 'Flag F2' });
    expect(within(entry).getByText(/…$/)).toBeTruthy();
    fireEvent.change(within(entry).getByLabelText('Resolution note (optional)'), {
      target: { value: 'Reworded' },
    });
    fireEvent.click(within(entry).getByRole('button', { name: 'Resolve' }));
    await until(shows('2 open'));
    expect(screen.queryByRole('article', { name: 'Flag F2' })).toBeNull();
    const sent = await suite.server.requests('resolveQuestionFlag');
    expect(sent.map((r) => (r.variables as { input: unknown }).input)).toEqual([
      { subQuestionId: 'Q1', flagId: 'F2', resolutionNote: 'Reworded' },
    ]);
  });
});

describe("a paper's question sets", () => {
  const essayFirst = [
    {
      id: 'S1',
      name: 'Mixed',
      type: 'ANY',
      questions: [q('Q1', 'ESSAY'), q('Q2', 'ESSAY'), q('Q3', 'MCQ'), q('Q4', 'MCQ')],
    },
  ];

  test('cards name the main kind; a disapproval needs a reason and is sent with it', async () => {
    const w = await paperSchool([{ status: 'PENDING', sections: essayFirst }]);
    const world = await paperPage(w);
    await until(shows('Paper 1 - First Term Examination'));
    await until(() => screen.queryAllByRole('article').length === 1);
    const card = screen.getAllByRole('article')[0];
    expect(within(card).getByText('ESSAY')).toBeTruthy();
    fireEvent.click(within(card).getByRole('button', { name: 'View & Review' }));
    const dialog = screen.getByRole('dialog', { name: 'Review question set' });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Continue to Review →' }));
    expect(
      within(dialog).getByRole('button', { name: '✕ Disapprove' }).getAttribute('aria-pressed'),
    ).toBe('true');
    const submit = within(dialog).getByRole('button', {
      name: 'Submit Review',
    }) as HTMLButtonElement;
    fireEvent.change(within(dialog).getByLabelText('Reason for disapproval *'), {
      target: { value: '   ' },
    });
    expect(submit.disabled).toBe(true);
    fireEvent.change(within(dialog).getByLabelText('Reason for disapproval *'), {
      target: { value: ' Fix question 3 ' },
    });
    expect(submit.disabled).toBe(false);
    fireEvent.click(submit);
    await until(() => world.toasts.some(([, m]) => m === 'Question Disapproved'));
    const sent = await suite.server.requests('reviewQuestion');
    expect((sent[0].variables as { input: unknown }).input).toEqual({
      id: w.sets[0],
      status: 'DISAPPROVED',
      comment: 'Fix question 3',
    });
    await until(shows('⚠ Fix question 3'));
  });

  test('a paper not kept here is one message with a way back, and no list of sets', async () => {
    const w = await paperSchool([{ status: 'PENDING', sections: essayFirst }]);
    await paperPage({ ...w, examType: 'e2000000000000000000000f' });
    await until(shows("This exam type couldn't be found."));
    expect(screen.getAllByRole('button').map((b) => b.textContent)).toEqual(['Back to Exam']);
    expect(screen.queryByText('No questions found')).toBeNull();
    expect(screen.queryByRole('group', { name: 'Status' })).toBeNull();
  });

  test('an approved set opens its decision at Approve', async () => {
    const w = await paperSchool([{ status: 'APPROVED', sections: essayFirst }]);
    const { review: dialog } = await reviewOfOnlySet(w);
    fireEvent.click(within(dialog).getByRole('tab', { name: '◎ Review & Decision' }));
    expect(
      within(dialog).getByRole('button', { name: '✓ Approve' }).getAttribute('aria-pressed'),
    ).toBe('true');
    expect(
      (within(dialog).getByRole('button', { name: 'Submit Review' }) as HTMLButtonElement).disabled,
    ).toBe(false);
  });
});

describe('the review and the paper checks', () => {
  // Question 2's key is none of its options: the server's checks block the paper's approval.
  const mistyped = [
    {
      id: 'S1',
      name: 'Theory',
      type: 'ANY',
      questions: [q('Q1', 'ESSAY'), { ...q('Q2', 'MCQ'), answer: 'c' }],
    },
  ];
  const FINDING = 'Question 2: the key is not one of its options';

  /** A pending set whose paper the server refuses to approve until a reason is given. */
  async function blockedPaper(access?: { enabled: boolean }) {
    const w = await paperSchool([
      { status: 'PENDING', sections: mistyped, totalPoints: 2, totalQuestions: 2 },
    ]);
    if (access)
      await suite.server.control('POST', '/seed', {
        schoolId: w.seeded.school.id,
        records: { assessment_quality_access: [{ person: w.seeded.school.id, ...access }] },
      });
    return { w, ...(await reviewOfOnlySet(w)) };
  }

  const sentReviews = async () =>
    (await suite.server.requests('reviewQuestion')).map(
      (r) => (r.variables as { input: Record<string, unknown> }).input,
    );

  const approve = (review: HTMLElement) => {
    fireEvent.click(within(review).getByRole('tab', { name: '◎ Review & Decision' }));
    fireEvent.click(within(review).getByRole('button', { name: '✓ Approve' }));
    fireEvent.click(within(review).getByRole('button', { name: 'Submit Review' }));
  };

  const overridePrompt = () => screen.queryByRole('dialog', { name: 'Problems to check first' });

  test('a refused approval opens the override, and the reason given lets it through', async () => {
    const { w, world, review } = await blockedPaper();
    approve(review);
    await until(() => overridePrompt() !== null);
    expect(within(overridePrompt()!).getByText(FINDING)).toBeTruthy();
    fireEvent.change(within(overridePrompt()!).getByLabelText('Reason'), {
      target: { value: 'Key corrected on the print' },
    });
    fireEvent.click(
      within(overridePrompt()!).getByRole('button', { name: 'Go ahead with this reason' }),
    );
    await until(() => world.toasts.some(([, m]) => m === 'Question Approved'));
    expect(screen.queryByRole('dialog', { name: 'Review question set' })).toBeNull();
    expect(await sentReviews()).toEqual([
      { id: w.sets[0], status: 'APPROVED' },
      { id: w.sets[0], status: 'APPROVED', overrideReason: 'Key corrected on the print' },
    ]);
    await until(shows('Approved'));
  });

  test('cancelling the override keeps the review open with its choice and approves nothing', async () => {
    const { world, review } = await blockedPaper();
    approve(review);
    await until(() => overridePrompt() !== null);
    fireEvent.click(within(overridePrompt()!).getByRole('button', { name: 'Cancel' }));
    await until(() =>
      world.toasts.some(
        ([kind, m]) =>
          kind === 'error' &&
          m === 'This question paper has problems that would mark students wrongly.',
      ),
    );
    const still = screen.getByRole('dialog', { name: 'Review question set' });
    expect(
      within(still).getByRole('button', { name: '✓ Approve' }).getAttribute('aria-pressed'),
    ).toBe('true');
    expect(await sentReviews()).toHaveLength(1);
  });

  test.each([
    ['open to the administrator', undefined, true],
    ['closed to the administrator', { enabled: false }, false],
  ])('the "Check paper" chip when the checks are %s', async (_name, access, shown) => {
    const { review } = await blockedPaper(access);
    const chip = () => within(review).queryByRole('button', { name: 'Check paper' });
    if (!shown) {
      // The page asked for the access as it opened, before the syncs the mount waited for, so
      // its answer is in; neither the chip nor the checks panel, which would be refused, shows.
      expect(await suite.server.requests('MyAssessmentQualityAccess')).toHaveLength(1);
      fireEvent.click(within(review).getByRole('tab', { name: '◎ Review & Decision' }));
      expect(within(review).queryByRole('region', { name: 'Paper checks' })).toBeNull();
      expect(chip()).toBeNull();
      return;
    }
    fireEvent.click(within(review).getByRole('tab', { name: '◎ Review & Decision' }));
    await until(
      () =>
        within(review).queryByRole('region', { name: 'Paper checks' }) !== null &&
        within(review).queryByText(FINDING) !== null,
    );
    await until(() => chip() !== null);
    fireEvent.click(chip()!);
    const report = await screen.findByRole('dialog', { name: /^Check paper/ });
    await until(() => within(report).queryByText(FINDING) !== null);
  });
});
