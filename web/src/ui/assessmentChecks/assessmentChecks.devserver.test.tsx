// @vitest-environment page
// The override prompt and the findings against the devserver: a refused approval asks for a
// reason once (per item or per batch), a finding's checked mark goes both ways, and the
// "Check papers" page reads every paper of an assessment.
import { ApolloProvider } from '@apollo/client';
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { MemoryRouter, Route, Routes } from 'react-router-dom';
import { describe, expect, test } from 'vitest';
import { adminSyncConfigs } from '../../sync/operations/library';
import { ExamQualityPage } from '../../features/exams/pages/ExamQualityPage';
import { QuestionSetsPage } from '../../features/questions/pages/QuestionSetsPage';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { hookWorld, type HookWorld } from '@test/support/hookHarness';
import { until } from '@test/support/serverPageWorld';
import { FindingsList } from './FindingsList';
import { checkTime, type Finding } from './findingTypes';

const suite = pageServerSuite();

const REFUSAL = 'This question paper has problems that would mark students wrongly.';

/** Sends one operation to the devserver as the given user and answers its data. */
async function gql<T>(token: string, query: string, variables: Record<string, unknown>) {
  const res = await fetch(`${suite.server.url}/graphql`, {
    method: 'POST',
    headers: { 'content-type': 'application/json', authorization: `Bearer ${token}` },
    body: JSON.stringify({ query, variables }),
  });
  const answer = (await res.json()) as { data: T; errors?: unknown[] };
  expect(answer.errors).toBeUndefined();
  return answer.data;
}

const SAVE_SET = `mutation ($input: CreateQuestionInput!) { createQuestion(input: $input) { id } }`;

/** One choice question worth a mark: its key "4" is one of its options unless `key` says otherwise. */
const paperSections = (key = '4', options = ['1', '2', '3', '4']) => [
  {
    id: 'S1',
    name: 'Objectives',
    type: 'MCQ',
    questions: [
      {
        id: 'Q1',
        questionType: 'MCQ',
        question: '<p>Two and two?</p>',
        options,
        answer: key,
        points: 1,
      },
    ],
  },
];

/**
 * Pending sets of one exam, saved through the server; the first `blocked` of them have a key that
 * is none of the options, which the server's checks find.
 */
async function school(count: number, blocked: number) {
  const seeded = await suite.server.seed({
    teachers: [{ email: 'musa@school.test', firstName: 'Musa', lastName: 'Bello' }],
    records: { subjects: [{ name: 'biology' }], exams: [{ name: 'Mock exam' }] },
  });
  const sets: string[] = [];
  for (let i = 0; i < count; i += 1) {
    const made = await gql<{ createQuestion: { id: string } }>(seeded.school.token, SAVE_SET, {
      input: {
        subject: seeded.records.subjects[0],
        exam: seeded.records.exams[0],
        status: 'SUBMITTED',
        paper: `paper ${i + 1}`,
        sections: paperSections(i < blocked ? '5' : '4'),
        totalPoints: 1,
        totalQuestions: 1,
      },
    });
    sets.push(made.createQuestion.id);
  }
  return {
    token: seeded.school.token,
    schoolId: seeded.school.id,
    exam: seeded.records.exams[0],
    subject: seeded.records.subjects[0],
    musa: seeded.teachers[0],
    sets,
  };
}

const KEY_FINDING = 'Question 1: the key is not one of its options';

type School = Awaited<ReturnType<typeof school>>;

function mount(s: School, path: string, routes: JSX.Element, online = true): HookWorld {
  const handle = suite.client(s.token, { offline: !online });
  const world = hookWorld({
    online,
    client: handle.client as never,
    configs: adminSyncConfigs().filter((c) => ['questions', 'subjects'].includes(c.storeName)),
    auth: { id: s.schoolId, type: 'admin' },
  });
  render(
    <ApolloProvider client={handle.client}>
      {world.wrapAll(<MemoryRouter initialEntries={[path]}>{routes}</MemoryRouter>)}
    </ApolloProvider>,
  );
  return world;
}

const mountList = async (s: School) => {
  const world = mount(s, '/admin/questions', <QuestionSetsPage />);
  await world.engine().syncOne('subjects');
  await until(() => screen.queryAllByText('Paper 1').length > 0);
  return world;
};

const sent = async () =>
  (await suite.server.requests('changeQuestionStatus')).map(
    (r) => (r.variables as { input: Record<string, unknown> }).input,
  );

const statusAt = async (s: School, id: string) => {
  const res = await fetch(`${suite.server.url}/graphql`, {
    method: 'POST',
    headers: { 'content-type': 'application/json', authorization: `Bearer ${s.token}` },
    body: JSON.stringify({
      query: 'query($id: ID!) { question(id: $id) { status } }',
      variables: { id },
    }),
  });
  return ((await res.json()) as { data: { question: { status: string } } }).data.question.status;
};

const prompt = () => screen.getByRole('dialog', { name: 'Problems to check first' });
const goAhead = () =>
  within(prompt()).getByRole('button', { name: 'Go ahead with this reason' }) as HTMLButtonElement;
const approveRow = (paper: string) =>
  fireEvent.click(
    within(screen.getByRole('cell', { name: paper }).closest('tr')!).getByRole('button', {
      name: 'Approve',
    }),
  );

describe('the override prompt', () => {
  test('a refused approval asks for a reason of at least five characters and sends it', async () => {
    const s = await school(1, 1);
    const world = await mountList(s);
    approveRow('Paper 1');
    await until(() => screen.queryByRole('dialog', { name: 'Problems to check first' }) !== null);
    expect(within(prompt()).getByText(KEY_FINDING)).toBeTruthy();
    const box = within(prompt()).getByLabelText('Reason');
    fireEvent.change(box, { target: { value: '  abcd   ' } });
    expect(goAhead().disabled).toBe(true);
    fireEvent.change(box, { target: { value: ' abcde ' } });
    expect(goAhead().disabled).toBe(false);
    fireEvent.click(goAhead());
    await until(() => world.toasts.some(([, m]) => m === 'Question approved'));
    expect((await sent()).map((i) => i.overrideReason)).toEqual([undefined, 'abcde']);
    expect(await statusAt(s, s.sets[0])).toBe('APPROVED');
  });

  test("cancelling leaves the approval failed with the server's refusal", async () => {
    const s = await school(1, 1);
    const world = await mountList(s);
    approveRow('Paper 1');
    await until(() => screen.queryByRole('dialog', { name: 'Problems to check first' }) !== null);
    fireEvent.click(within(prompt()).getByRole('button', { name: 'Cancel' }));
    await until(() => world.toasts.some(([k, m]) => k === 'error' && m === REFUSAL));
    expect(await sent()).toHaveLength(1);
    expect(await statusAt(s, s.sets[0])).toBe('PENDING');
  });

  test.each([
    [
      'one reason serves every refused item',
      'Key fixed on the print',
      ['APPROVED', 'APPROVED', 'APPROVED', 'APPROVED'],
    ],
    [
      'cancelling skips the refused items and keeps the rest',
      null,
      ['PENDING', 'PENDING', 'PENDING', 'APPROVED'],
    ],
  ])('a batch of four with three refused asks once: %s', async (_name, reason, statuses) => {
    const s = await school(4, 3);
    await mountList(s);
    fireEvent.click(screen.getByRole('checkbox', { name: 'Select all questions' }));
    fireEvent.click(screen.getByRole('button', { name: 'Approve selected' }));
    await until(() => screen.queryByRole('dialog', { name: 'Problems to check first' }) !== null);
    expect(
      within(prompt()).getByText(/^Some of the 4 items have problems\. The first is shown below\./),
    ).toBeTruthy();
    if (reason) {
      fireEvent.change(within(prompt()).getByLabelText('Reason'), { target: { value: reason } });
      fireEvent.click(goAhead());
    } else fireEvent.click(within(prompt()).getByRole('button', { name: 'Cancel' }));
    await until(async () => (await statusAt(s, s.sets[3])) === 'APPROVED');
    await until(async () => (await sent()).length === (reason ? 7 : 4));
    expect(screen.queryByRole('dialog', { name: 'Problems to check first' })).toBeNull();
    expect((await sent()).filter((i) => i.overrideReason === reason)).toHaveLength(reason ? 3 : 0);
    expect(await Promise.all(s.sets.map((id) => statusAt(s, id)))).toEqual(statuses);
  });
});

describe('findings and papers', () => {
  test("a colleague's check reads with their name, time and note, and can be undone", async () => {
    const s = await school(1, 0);
    // A paper offering the same option twice, which a lead of the checks has looked at.
    const musa = s.musa;
    await suite.server.control('POST', '/seed', {
      schoolId: s.schoolId,
      records: { assessment_quality_access: [{ person: musa.id, enabled: true, isLead: true }] },
    });
    const set = await gql<{ createQuestion: { id: string } }>(s.token, SAVE_SET, {
      input: {
        subject: null,
        exam: s.exam,
        status: 'SUBMITTED',
        paper: 'paper 9',
        sections: paperSections('4', ['4', '2', '4', '1']),
        totalPoints: 1,
        totalQuestions: 1,
      },
    });
    const fields = 'key code severity title detail checked checkedByName checkedAt checkNote';
    const report = await gql<{ paperQuality: { findings: Finding[] } }>(
      s.token,
      `query ($id: ID!) { paperQuality(questionSet: $id) { findings { ${fields} } } }`,
      { id: set.createQuestion.id },
    );
    const [duplicate] = report.paperQuality.findings;
    const marked = await gql<{ markAssessmentFindingChecked: Finding }>(
      musa.token,
      `mutation ($key: String!, $note: String) {
        markAssessmentFindingChecked(key: $key, checked: true, note: $note) { ${fields} } }`,
      { key: duplicate.key, note: 'key reprinted' },
    );
    const finding = marked.markAssessmentFindingChecked;
    expect(finding).toMatchObject({
      title: 'Question 1 offers the same option twice',
      checked: true,
    });
    let changes = 0;
    const world = mount(
      s,
      '/',
      <FindingsList findings={[finding]} onChanged={() => (changes += 1)} />,
    );
    expect(
      screen.getByText(`Checked by Musa Bello ${checkTime(finding.checkedAt!)}: key reprinted`),
    ).toBeTruthy();
    expect(checkTime('2026-03-21T09:30:00.000Z')).toMatch(/^21 Mar 2026, \d\d:\d\d$/);
    expect(screen.getByText('Check')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Undo checked' }));
    await until(() => world.toasts.some(([, m]) => m === 'Marked as not checked'));
    expect(changes).toBe(1);
    const [sent] = await suite.server.requests('MarkAssessmentFindingChecked');
    expect(sent.variables).toEqual({ key: duplicate.key, checked: false });
  });

  test('"Check papers" lists the papers with problems first, and says when there are none', async () => {
    const s = await school(2, 0);
    // The second paper's key is then mistyped.
    await gql(
      s.token,
      `mutation ($input: UpdateQuestionInput!) { modifyQuestion(input: $input) { id } }`,
      {
        input: {
          id: s.sets[1],
          exam: s.exam,
          subject: s.subject,
          paper: 'paper 2',
          status: 'SUBMITTED',
          sections: paperSections('5'),
          totalPoints: 1,
          totalQuestions: 1,
        },
      },
    );
    const routes = (
      <Routes>
        <Route path="/admin/exams/:examId/quality" element={<ExamQualityPage />} />
      </Routes>
    );
    mount(s, `/admin/exams/${s.exam}/quality`, routes);
    await until(() => screen.queryAllByRole('row').length === 3);
    const papers = screen
      .getAllByRole('row')
      .slice(1)
      .map((r) => r.querySelector('td')?.textContent);
    expect(papers).toEqual(['biology · paper 2', 'biology · paper 1']);
    cleanup();

    const resit = await suite.server.control<{ records: { exams: string[] } }>('POST', '/seed', {
      schoolId: s.schoolId,
      records: { exams: [{ name: 'Resit' }] },
    });
    mount(s, `/admin/exams/${resit.records.exams[0]}/quality`, routes);
    await until(() => screen.queryByText('This exam has no question papers you can see.') !== null);
  });

  const qualityRoutes = (
    <Routes>
      <Route path="/admin/exams/:examId/quality" element={<ExamQualityPage />} />
    </Routes>
  );

  test('"Check papers" offline needs a connection and asks nothing', async () => {
    const s = await school(1, 1);
    mount(s, `/admin/exams/${s.exam}/quality`, qualityRoutes, false);
    await until(() => screen.queryByText('Needs a connection.') !== null);
    expect(screen.queryByRole('table')).toBeNull();
    expect(await suite.server.requests('ExamQuality')).toEqual([]);
    expect(await suite.server.requests('MyAssessmentQualityAccess')).toEqual([]);
  });

  test('the papers stay hidden when the server says the checks are not open to this person', async () => {
    const s = await school(1, 1);
    await suite.server.control('POST', '/seed', {
      schoolId: s.schoolId,
      records: { assessment_quality_access: [{ person: s.schoolId, enabled: false }] },
    });
    mount(s, `/admin/exams/${s.exam}/quality`, qualityRoutes);
    await until(async () => (await suite.server.requests('MyAssessmentQualityAccess')).length > 0);
    expect(screen.queryByRole('table')).toBeNull();
    expect(screen.queryByText('Needs a connection.')).toBeNull();
    expect(await suite.server.requests('ExamQuality')).toEqual([]);
  });
});
