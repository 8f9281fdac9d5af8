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
import { pageServerSuite } from '../../../test/support/pageServerSuite';
import { hookWorld, type HookWorld } from '../../../test/support/hookHarness';
import { until } from '../../../test/support/serverPageWorld';
import { FindingsList } from './FindingsList';
import { checkTime } from './findingTypes';

const suite = pageServerSuite();

const REFUSAL = 'This question paper has problems that would mark students wrongly.';

/** Pending sets of one exam, the first `blocked` of them carrying a blocking finding. */
async function school(count: number, blocked: number) {
  const seeded = await suite.server.seed({
    records: { subjects: [{ name: 'biology' }], exams: [{ name: 'Mock exam' }] },
  });
  const made = await suite.server.control<{ records: { questions: string[] } }>('POST', '/seed', {
    schoolId: seeded.school.id,
    records: {
      questions: Array.from({ length: count }, (_, i) => ({
        subject: seeded.records.subjects[0],
        exam: seeded.records.exams[0],
        status: 'PENDING',
        paper: `paper ${i + 1}`,
        sections: [],
      })),
    },
  });
  const sets = made.records.questions;
  await suite.server.control('POST', '/seed', {
    schoolId: seeded.school.id,
    records: {
      assessment_findings: sets.slice(0, blocked).map((id, i) => ({
        key: `key-${i}`,
        questionSet: id,
        severity: 'BLOCKING',
        title: `Question ${i + 1} has two keys`,
      })),
    },
  });
  return {
    token: seeded.school.token,
    schoolId: seeded.school.id,
    exam: seeded.records.exams[0],
    sets,
  };
}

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
    expect(within(prompt()).getByText('Question 1 has two keys')).toBeTruthy();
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
    const at = '2026-03-21T09:30:00.000Z';
    await suite.server.control('POST', '/seed', {
      schoolId: s.schoolId,
      records: {
        assessment_findings: [
          {
            key: 'k-musa',
            questionSet: s.sets[0],
            severity: 'WARNING',
            title: 'Option B is never chosen',
            detail: 'Nobody picked it.',
            checked: true,
            checkedByName: 'Musa Bello',
            checkedAt: at,
            checkNote: 'key reprinted',
          },
        ],
      },
    });
    let changes = 0;
    const world = mount(
      s,
      '/',
      <FindingsList
        findings={[
          {
            key: 'k-musa',
            severity: 'WARNING',
            title: 'Option B is never chosen',
            detail: 'Nobody picked it.',
            checked: true,
            checkedByName: 'Musa Bello',
            checkedAt: at,
            checkNote: 'key reprinted',
          },
        ]}
        onChanged={() => (changes += 1)}
      />,
    );
    expect(screen.getByText(`Checked by Musa Bello ${checkTime(at)}: key reprinted`)).toBeTruthy();
    expect(checkTime(at)).toMatch(/^21 Mar 2026, \d\d:\d\d$/);
    expect(screen.getByText('Check')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Undo checked' }));
    await until(() => world.toasts.some(([, m]) => m === 'Marked as not checked'));
    expect(changes).toBe(1);
    const [marked] = await suite.server.requests('MarkAssessmentFindingChecked');
    expect(marked.variables).toEqual({ key: 'k-musa', checked: false });
  });

  test('"Check papers" lists the papers with problems first, and says when there are none', async () => {
    const s = await school(2, 0);
    await suite.server.control('POST', '/seed', {
      schoolId: s.schoolId,
      records: {
        assessment_findings: [
          { key: 'w', questionSet: s.sets[1], severity: 'BLOCKING', title: 'Two keys' },
        ],
      },
    });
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
