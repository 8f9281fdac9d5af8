// @vitest-environment page
// The administrator's and the teacher's question lists against the devserver: the first visit
// pulls the sets, approval goes one by one or in bulk (offline too), deletion forgets a set the
// server no longer knows.
import { ApolloProvider } from '@apollo/client';
import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router-dom';
import { describe, expect, test } from 'vitest';
import { DB } from '../../db';
import { adminSyncConfigs, teacherSyncConfigs } from '../../sync/operations/library';
import { setTeacher } from '../../ui/store/personSlices';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { hookWorld, type HookWorld } from '@test/support/hookHarness';
import { until } from '@test/support/serverPageWorld';
import { QuestionSetsPage } from './pages/QuestionSetsPage';

const suite = pageServerSuite();

interface School {
  schoolId: string;
  adminToken: string;
  teacher: { id: string; token: string };
  sets: string[];
}

/** Two choice questions worth a mark each, keyed right: a paper the server's checks let through. */
const PAPER = [
  {
    id: 'S1',
    name: 'Objectives',
    type: 'MCQ',
    questions: ['Q1', 'Q2'].map((id) => ({
      id,
      questionType: 'MCQ',
      question: `<p>${id}</p>`,
      options: ['2', '4'],
      answer: '4',
      points: 1,
    })),
  },
];

/** Sets of a school as the server holds them; `grades` marks scripts against the set. */
async function school(
  sets: Array<{ subject: string; status: string; grades?: number; teacher?: boolean }>,
): Promise<School> {
  const seeded = await suite.server.seed({
    teachers: [{ email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' }],
    records: { subjects: [...new Set(sets.map((s) => s.subject))].map((name) => ({ name })) },
  });
  const subjectIds = new Map(
    [...new Set(sets.map((s) => s.subject))].map((name, i) => [name, seeded.records.subjects[i]]),
  );
  const teacher = seeded.teachers[0];
  const made = await suite.server.control<{ records: { questions: string[] } }>('POST', '/seed', {
    schoolId: seeded.school.id,
    records: {
      questions: sets.map((s) => ({
        subject: subjectIds.get(s.subject),
        status: s.status,
        paper: 'paper 1',
        sections: PAPER,
        totalPoints: 2,
        totalQuestions: 2,
        comments: [],
        ...(s.teacher === false ? {} : { teacher: teacher.id }),
      })),
    },
  });
  const ids = made.records.questions;
  const grades = sets.flatMap((s, i) =>
    Array.from({ length: s.grades ?? 0 }, () => ({ question: ids[i], percentage: 50 })),
  );
  if (grades.length)
    await suite.server.control('POST', '/seed', {
      schoolId: seeded.school.id,
      records: { grade_records: grades },
    });
  return { schoolId: seeded.school.id, adminToken: seeded.school.token, teacher, sets: ids };
}

const NAMED_BY = ['subjects', 'teachers'];

/** The list page in a role shell whose engine syncs the sets and the records that name them. */
async function mount(
  s: School,
  { role, online = true }: { role: 'admin' | 'teacher'; online?: boolean },
): Promise<HookWorld> {
  const token = role === 'admin' ? s.adminToken : s.teacher.token;
  const handle = suite.client(token, { offline: !online });
  const configs = (role === 'admin' ? adminSyncConfigs() : teacherSyncConfigs()).filter(
    (c) => c.storeName === 'questions' || NAMED_BY.includes(c.storeName),
  );
  const world = hookWorld({
    online,
    client: handle.client as never,
    configs,
    auth:
      role === 'admin' ? { id: s.schoolId, type: 'admin' } : { id: s.teacher.id, type: 'teacher' },
  });
  if (role === 'teacher')
    world.store.dispatch(setTeacher({ id: s.teacher.id, schoolId: s.schoolId }));
  render(
    <ApolloProvider client={handle.client}>
      {world.wrapAll(
        <MemoryRouter
          initialEntries={[role === 'admin' ? '/admin/questions' : '/teacher/questions']}
        >
          <QuestionSetsPage />
        </MemoryRouter>,
      )}
    </ApolloProvider>,
  );
  if (online) for (const store of NAMED_BY) await act(() => world.engine().syncOne(store));
  return world;
}

const rowOf = (subject: string) => screen.getByRole('cell', { name: subject }).closest('tr')!;
const serverStatus = async (id: string, token: string) => {
  const answer = await fetch(`${suite.server.url}/graphql`, {
    method: 'POST',
    headers: { 'content-type': 'application/json', authorization: `Bearer ${token}` },
    body: JSON.stringify({
      query: `query($id: ID!) { question(id: $id) { status comments { comment } } }`,
      variables: { id },
    }),
  });
  return ((await answer.json()) as { data: { question: { status: string; comments: unknown[] } } })
    .data.question;
};
const sentStatuses = async () =>
  (await suite.server.requests('changeQuestionStatus')).map(
    (r) => (r.variables as { input: Record<string, unknown> }).input,
  );

describe("the administrator's list", () => {
  test('bulk approval sends only the eligible sets and counts the skipped one', async () => {
    const s = await school([
      { subject: 'biology', status: 'PENDING' },
      { subject: 'chemistry', status: 'PENDING' },
      { subject: 'physics', status: 'APPROVED' },
      { subject: 'ict', status: 'DISAPPROVED' },
    ]);
    const world = await mount(s, { role: 'admin' });
    await until(() => screen.queryByText('ICT') !== null);
    fireEvent.click(screen.getByRole('checkbox', { name: 'Select all questions' }));
    expect(screen.getByText('4 questions selected')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Approve selected' }));
    await until(() => world.toasts.some(([, m]) => m === '3 questions approved, 1 skipped'));
    const sent = await sentStatuses();
    expect(sent.map((i) => i.id).sort()).toEqual([s.sets[0], s.sets[1], s.sets[3]].sort());
    expect(sent.every((i) => i.status === 'APPROVED' && !('overrideReason' in i))).toBe(true);
    expect((await serverStatus(s.sets[3], s.adminToken)).status).toBe('APPROVED');
    await until(() => within(rowOf('ICT')).queryByText('Approved') !== null);
  });

  test('bulk disapproval skips marked scripts and sends the one reason to the rest', async () => {
    const s = await school([
      { subject: 'biology', status: 'PENDING' },
      { subject: 'chemistry', status: 'PENDING', grades: 2 },
      { subject: 'physics', status: 'PENDING' },
    ]);
    const world = await mount(s, { role: 'admin' });
    await until(() => screen.queryByText('Physics') !== null);
    fireEvent.click(screen.getByRole('checkbox', { name: 'Select all questions' }));
    fireEvent.click(screen.getByRole('button', { name: 'Disapprove selected' }));
    expect(
      screen.getByText('This reason will be applied to all 3 selected questions.'),
    ).toBeTruthy();
    const confirm = screen.getByRole('button', { name: 'Disapprove 3' }) as HTMLButtonElement;
    expect(confirm.disabled).toBe(true);
    fireEvent.change(screen.getByLabelText('Enter a reason'), {
      target: { value: ' Wrong term ' },
    });
    fireEvent.click(confirm);
    await until(() => world.toasts.some(([, m]) => m === '2 questions disapproved, 1 skipped'));
    const sent = await sentStatuses();
    expect(sent.map((i) => i.id).sort()).toEqual([s.sets[0], s.sets[2]].sort());
    expect(sent.every((i) => i.reason === 'Wrong term')).toBe(true);
    expect(await serverStatus(s.sets[2], s.adminToken)).toEqual({
      status: 'DISAPPROVED',
      comments: [{ comment: 'Wrong term' }],
    });
  });

  test('a set with marked scripts cannot be disapproved, and nothing is sent', async () => {
    const s = await school([{ subject: 'biology', status: 'PENDING', grades: 1 }]);
    const world = await mount(s, { role: 'admin' });
    await until(() => screen.queryByText('Biology') !== null);
    fireEvent.click(within(rowOf('Biology')).getByRole('button', { name: 'Disapprove' }));
    const form = screen.getByRole('dialog', { name: 'Disapprove Question' });
    expect(within(form).getByText('Biology · Paper 1')).toBeTruthy();
    fireEvent.change(within(form).getByLabelText('Enter a reason'), { target: { value: 'late' } });
    fireEvent.click(within(form).getByRole('button', { name: 'Disapprove' }));
    await until(() =>
      world.toasts.some(([k, m]) => k === 'error' && m === 'Question has responses'),
    );
    expect(await sentStatuses()).toEqual([]);
  });

  test('search finds sets by teacher, "admin" standing for sets without one', async () => {
    const s = await school([
      { subject: 'biology', status: 'PENDING' },
      { subject: 'geography', status: 'PENDING', teacher: false },
    ]);
    await mount(s, { role: 'admin' });
    await until(() => screen.queryByText('Geography') !== null);
    const search = screen.getByRole('searchbox', {
      name: 'Search by subject, paper, exam or teacher',
    });
    fireEvent.change(search, { target: { value: ' ADMIN ' } });
    expect(screen.queryByText('Biology')).toBeNull();
    expect(screen.getByText('Geography')).toBeTruthy();
    expect(screen.getByText('1 question')).toBeTruthy();
    fireEvent.change(search, { target: { value: 'obi' } });
    expect(screen.getByText('Biology')).toBeTruthy();
    fireEvent.change(search, { target: { value: 'nobody' } });
    expect(screen.getByText('No questions match your filters')).toBeTruthy();
  });

  test('offline an approval is kept here and queued, and reaches the server once back online', async () => {
    const s = await school([{ subject: 'biology', status: 'PENDING' }]);
    // The set reached this computer before the connection went.
    const first = await mount(s, { role: 'admin' });
    await until(() => screen.queryByText('Biology') !== null);
    await act(() => first.engine().syncOne('questions'));
    cleanup();

    const offline = await mount(s, { role: 'admin', online: false });
    await until(() => screen.queryByText('Biology') !== null);
    expect(screen.getByText('Offline')).toBeTruthy();
    fireEvent.click(within(rowOf('Biology')).getByRole('button', { name: 'Approve' }));
    await until(() =>
      offline.toasts.some(
        ([, m]) => m === "Question approved — offline, will sync when you're back online",
      ),
    );
    const queued = await DB.getPendingChanges('questions', 10);
    expect(queued.map((c) => c.recordId)).toEqual([s.sets[0]]);
    expect(await DB.get('questions', s.sets[0])).toMatchObject({
      status: 'APPROVED',
      comments: [],
    });
    expect(await sentStatuses()).toEqual([]);
    cleanup();

    const back = await mount(s, { role: 'admin' });
    await act(() => back.engine().syncOne('questions'));
    await until(async () => (await serverStatus(s.sets[0], s.adminToken)).status === 'APPROVED');
    expect(await DB.getPendingChanges('questions', 10)).toEqual([]);
  });
});

describe('the drafts banner', () => {
  test('names who is still drafting, only drafts, and goes while the window is offline', async () => {
    const s = await school([
      { subject: 'mathematics', status: 'DRAFT' },
      { subject: 'biology', status: 'PENDING' },
      { subject: 'physics', status: 'DRAFT', teacher: false },
    ]);
    const world = await mount(s, { role: 'admin' });
    const banner = await screen.findByRole(
      'list',
      { name: 'Drafts in progress' },
      { timeout: 15_000 },
    );
    const lines = within(banner)
      .getAllByRole('listitem')
      .map((li) => li.textContent?.replace('✎', '').trim())
      .sort();
    expect(lines).toEqual([
      'A teacher is working on a draft: physics · paper 1',
      'Ada Obi is working on a draft: mathematics · paper 1',
    ]);
    const [asked] = await suite.server.requests('DraftQuestionsInProgress');
    expect(asked.variables).toEqual({ input: { status: 'DRAFT', limit: 50 } });
    act(() => world.setOnline(false));
    expect(screen.queryByRole('list', { name: 'Drafts in progress' })).toBeNull();
  });
});

describe("the teacher's list", () => {
  test('a pulled set keeps its sections whole, and its card counts them', async () => {
    const s = await school([{ subject: 'biology', status: 'PENDING' }]);
    const sections = [
      {
        id: 'S1a1',
        name: 'A',
        type: 'MCQ',
        instructions: '',
        questions: [{ id: 'Q1a1', section: 'S1a1' }],
      },
      { id: 'S2a2', name: 'B', type: 'ESSAY', instructions: '', questions: [] },
    ];
    await fetch(`${suite.server.url}/graphql`, {
      method: 'POST',
      headers: { 'content-type': 'application/json', authorization: `Bearer ${s.teacher.token}` },
      body: JSON.stringify({
        query: 'mutation($input: UpdateQuestionInput!) { modifyQuestion(input: $input) { id } }',
        variables: {
          input: {
            id: s.sets[0],
            status: 'SUBMITTED',
            sections,
            totalQuestions: 1,
            totalPoints: 1,
          },
        },
      }),
    });
    await mount(s, { role: 'teacher' });
    await until(() => screen.queryByText('2 sections · 1 Q · 1 pts · 0 Responses') !== null);
    expect(
      ((await DB.get('questions', s.sets[0])) as { sections: unknown }).sections,
    ).toMatchObject(sections);
  });

  test('an approved set offers no Edit; a set the server no longer knows is deleted here', async () => {
    const s = await school([
      { subject: 'biology', status: 'APPROVED' },
      { subject: 'chemistry', status: 'DISAPPROVED' },
    ]);
    const world = await mount(s, { role: 'teacher' });
    await until(() => screen.queryByText('Chemistry') !== null);
    const card = (subject: string) => screen.getByRole('heading', { name: subject }).closest('li')!;
    expect(within(card('Biology')).queryByRole('button', { name: '✎ Edit' })).toBeNull();
    expect(within(card('Chemistry')).getByRole('button', { name: '✎ Edit' })).toBeTruthy();
    expect(screen.getByText('Approved', { selector: 'dt' })).toBeTruthy();

    // Removed at the server behind this computer's back: the delete still clears it here.
    await fetch(`${suite.server.url}/graphql`, {
      method: 'POST',
      headers: { 'content-type': 'application/json', authorization: `Bearer ${s.adminToken}` },
      body: JSON.stringify({
        query: `mutation($id: ID!) { questionDelete(id: $id) { id } }`,
        variables: { id: s.sets[1] },
      }),
    });
    fireEvent.click(within(card('Chemistry')).getByRole('button', { name: 'Delete' }));
    expect(
      screen.getByText('This question set will be permanently deleted. This cannot be reversed.'),
    ).toBeTruthy();
    fireEvent.click(within(screen.getByRole('dialog')).getByRole('button', { name: 'Delete' }));
    await until(() => world.toasts.some(([, m]) => m === 'Question deleted'));
    await until(() => screen.queryByText('Chemistry') === null);
    expect(await DB.get('questions', s.sets[1])).toBeFalsy();
  });
});
