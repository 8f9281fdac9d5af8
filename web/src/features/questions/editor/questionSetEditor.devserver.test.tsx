// @vitest-environment page
// The set editor against the devserver: the new-set dialog, creating from this person's draft,
// the question form's rules, a server out of reach, and the assistant.
import { ApolloProvider } from '@apollo/client';
import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useNavigate, type NavigateFunction } from 'react-router-dom';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { DB } from '@/db';
import { setTeacher } from '@/ui/store/personSlices';
import type { Question, Section } from '@tvh/common/questionSets/questionSetTypes';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { hookWorld, type HookWorld } from '@test/support/hookHarness';
import { until } from '@test/support/serverPageWorld';
import { editorIn } from '@test/support/editorDom';
import { useNodeFetchGlobals } from '@test/support/nodeFetchGlobals';
import { QuestionSetEditorPage } from '../pages/QuestionSetEditorPage';
import { draftKey } from './questionDraft';
import { CONNECTION_FAILED } from './saveInput';

const suite = pageServerSuite();
// The devserver runs in its own process and answers slowly on a busy machine.
const SLOW = { timeout: 15_000 };
beforeEach(() => localStorage.clear());
afterEach(() => vi.restoreAllMocks());

const mcq = (over: Partial<Question> = {}): Question => ({
  id: 'Q1a1',
  section: 'S1a1',
  questionType: 'MCQ',
  question: '<p>Two and two make?</p>',
  options: ['1', '2', '3', '4'],
  answer: '4',
  points: 1,
  compulsory: true,
  topic: '',
  difficulty: 'easy',
  explanation: '',
  rubric: null,
  image: '',
  video: '',
  ...over,
});

const draftSections: Section[] = [
  { id: 'S1a1', name: 'Objectives', type: 'MCQ', instructions: '', questions: [mcq()] },
  {
    id: 'S2a2',
    name: 'Theory',
    type: 'ANY',
    instructions: '',
    questions: [
      mcq({
        id: 'Q2a2',
        section: 'S2a2',
        questionType: 'ESSAY',
        options: [],
        answer: '',
        points: 4,
        rubric: { excellent: { criteria: '<p>Full argument</p>', points: 4 } },
      }),
    ],
  },
  { id: 'S3a3', name: 'True or false', type: 'TRUE_FALSE', instructions: '', questions: [] },
];

async function teacherSchool() {
  const seeded = await suite.server.seed({
    teachers: [
      { email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' },
      { email: 'tunde@school.test', firstName: 'Tunde', lastName: 'Ade' },
    ],
    records: { subjects: [{ name: 'mathematics' }] },
  });
  return {
    seeded,
    ada: seeded.teachers[0],
    tunde: seeded.teachers[1],
    subject: seeded.records.subjects[0],
  };
}

type World = Awaited<ReturnType<typeof teacherSchool>>;

/** Moves the mounted router to another path, as the app's own links do. */
let go: NavigateFunction = () => undefined;
function Navigator() {
  go = useNavigate();
  return null;
}

function mountEditor(
  w: World,
  { online = true, reachable = true, path = '/teacher/questions/new' } = {},
): HookWorld {
  const handle = suite.client(w.ada.token, { offline: !reachable });
  const world = hookWorld({
    online,
    client: handle.client as never,
    auth: { id: w.ada.id, type: 'teacher' },
  });
  world.store.dispatch(
    setTeacher({
      id: w.ada.id,
      schoolId: w.seeded.school.id,
      subjects: [{ subject: { id: w.subject, name: 'mathematics' }, classes: [0, 1] }],
    }),
  );
  render(
    <ApolloProvider client={handle.client}>
      {world.wrapAll(
        <MemoryRouter initialEntries={['/teacher/questions', path]} initialIndex={1}>
          <Navigator />
          <Routes>
            <Route path="/teacher/questions" element={<p>My Questions list</p>} />
            <Route path="/teacher/questions/new" element={<QuestionSetEditorPage />} />
            <Route path="/teacher/questions/edit/:id" element={<QuestionSetEditorPage />} />
            <Route path="/teacher/questions/:id" element={<p>The set's page</p>} />
          </Routes>
        </MemoryRouter>,
      )}
    </ApolloProvider>,
  );
  return world;
}

const keepDraft = (w: World, teacherId = w.ada.id) =>
  localStorage.setItem(
    draftKey('teacher', teacherId),
    JSON.stringify({
      sections: draftSections,
      instructions: '',
      totalPoints: 5,
      totalQuestions: 2,
    }),
  );

const details = () => screen.getByRole('dialog', { name: 'New Question' });
const continueOn = () =>
  fireEvent.click(within(details()).getByRole('button', { name: 'Continue' }));
const questionForm = (n: number) => screen.getByRole('form', { name: `Question ${n}` });
const optionEditor = (form: HTMLElement, n: number) =>
  editorIn(within(form).getByText(`Option ${n}`).parentElement!);

describe('a new set', () => {
  test('the details open first; leaving them leaves the page', async () => {
    const w = await teacherSchool();
    mountEditor(w);
    await until(() => screen.queryByRole('dialog', { name: 'New Question' }) !== null);
    // The teacher's only subject is chosen for them.
    expect((within(details()).getByLabelText('Subject *') as HTMLSelectElement).value).toBe(
      w.subject,
    );
    fireEvent.click(within(details()).getByRole('button', { name: 'Cancel' }));
    await until(() => screen.queryByText('My Questions list') !== null);
  });

  test("a draft with nothing else chosen is created from this teacher's draft, which then goes", async () => {
    const w = await teacherSchool();
    keepDraft(w);
    const world = mountEditor(w);
    await until(() => screen.queryByRole('dialog', { name: 'New Question' }) !== null);
    fireEvent.change(within(details()).getByLabelText('Subject *'), { target: { value: '' } });
    continueOn();
    expect(screen.getByRole('heading', { name: 'Objectives (Mcq)' })).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Save Question' }));
    fireEvent.click(within(details()).getByRole('button', { name: 'Save Question' }));
    await until(() => screen.queryByText("The set's page") !== null);
    expect(world.toasts).toContainEqual(['success', 'Submitted questions successfully']);
    const [sent] = await suite.server.requests('createQuestion');
    const input = (sent.variables as { input: Record<string, unknown> }).input;
    expect(input).toMatchObject({
      class: null,
      status: 'DRAFT',
      teacher: w.ada.id,
      totalQuestions: 2,
      totalPoints: 5,
    });
    const sections = input.sections as Section[];
    expect(sections[0].questions[0].difficulty).toBe('EASY');
    expect(localStorage.getItem(draftKey('teacher', w.ada.id))).toBeNull();
  });

  test('a submitted set waits for every detail, the first class counting as chosen', async () => {
    const w = await teacherSchool();
    await DB.put('exams', { id: 'e1', name: 'mock exam', sessionId: 's1', termId: 't0' } as never, {
      queue: false,
    });
    await DB.put('exam_types', { id: 't1', exam: { id: 'e1' }, type: 'EXAM' } as never, {
      queue: false,
    });
    const world = mountEditor(w);
    await until(() => screen.queryByRole('dialog', { name: 'New Question' }) !== null);
    continueOn();
    fireEvent.click(screen.getByRole('button', { name: 'Save Question' }));
    const field = (label: string) => within(details()).getByLabelText(label);
    fireEvent.change(field('Save as'), { target: { value: 'SUBMITTED' } });
    const save = () =>
      within(details()).getByRole('button', { name: 'Save Question' }) as HTMLButtonElement;
    await until(() => within(details()).queryByRole('option', { name: 'Mock Exam' }) !== null);
    fireEvent.change(field('Exam *'), { target: { value: 'e1' } });
    fireEvent.change(field('Exam Type *'), { target: { value: 't1' } });
    expect(save().disabled).toBe(true);
    fireEvent.change(field('Class *'), { target: { value: '0' } });
    expect(save().disabled).toBe(false);
    fireEvent.change(field('Subject *'), { target: { value: '' } });
    expect(save().disabled).toBe(true);
    expect(world.toasts).toEqual([]);
  });

  test('with the server out of reach the save says so and the draft stays', async () => {
    const w = await teacherSchool();
    keepDraft(w);
    const world = mountEditor(w, { reachable: false });
    await until(() => screen.queryByRole('dialog', { name: 'New Question' }) !== null);
    continueOn();
    fireEvent.click(screen.getByRole('button', { name: 'Save Question' }));
    fireEvent.click(within(details()).getByRole('button', { name: 'Save Question' }));
    await until(() => world.toasts.some(([k, m]) => k === 'error' && m === CONNECTION_FAILED));
    expect(JSON.parse(localStorage.getItem(draftKey('teacher', w.ada.id))!).sections).toEqual(
      draftSections,
    );
    expect(screen.getByRole('heading', { name: 'Theory (Any)' })).toBeTruthy();
  });

  test("another teacher's unsent draft is not picked up", async () => {
    const w = await teacherSchool();
    keepDraft(w, w.tunde.id);
    mountEditor(w);
    await until(() => screen.queryByRole('dialog', { name: 'New Question' }) !== null);
    continueOn();
    expect(screen.getByRole('heading', { name: 'Section 1 (Mcq)' })).toBeTruthy();
    expect(screen.queryByText('Objectives')).toBeNull();
  });
});

describe('the question form', () => {
  test('an option over 500 characters is refused and cut to 490', async () => {
    const w = await teacherSchool();
    const world = mountEditor(w);
    await until(() => screen.queryByRole('dialog', { name: 'New Question' }) !== null);
    continueOn();
    fireEvent.click(screen.getByRole('button', { name: 'Add Question to Section' }));
    const option = optionEditor(questionForm(1), 1);
    act(() => {
      option.commands.setContent(`<p><strong>${'x'.repeat(501)}</strong></p>`, {
        emitUpdate: true,
      });
    });
    expect(world.toasts).toContainEqual(['error', 'Option should not be more than 500 charaters']);
    await until(() => option.getText().length === 490);
    // The cut keeps the writer's formatting.
    expect(option.getHTML()).toBe(`<p><strong>${'x'.repeat(490)}</strong></p>`);
  });

  test('options are rich text, and the ticked one stays the answer while it is edited', async () => {
    const w = await teacherSchool();
    keepDraft(w);
    mountEditor(w);
    await until(() => screen.queryByRole('dialog', { name: 'New Question' }) !== null);
    continueOn();
    const objectives = screen.getByRole('region', { name: 'Objectives' });
    fireEvent.click(within(objectives).getByRole('button', { name: 'Edit' }));
    const form = questionForm(1);
    expect(
      (within(form).getByRole('radio', { name: 'Option 4 is correct' }) as HTMLInputElement)
        .checked,
    ).toBe(true);
    act(() => {
      optionEditor(form, 4).commands.setContent('<p>x<sup>2</sup></p>', { emitUpdate: true });
    });
    expect(
      (within(form).getByRole('radio', { name: 'Option 4 is correct' }) as HTMLInputElement)
        .checked,
    ).toBe(true);
    fireEvent.click(within(form).getByRole('button', { name: 'Add Question' }));
    await until(() => screen.queryByRole('form', { name: 'Question 1' }) === null);
    const kept = JSON.parse(localStorage.getItem(draftKey('teacher', w.ada.id))!)
      .sections as Section[];
    expect(kept[0].questions[0]).toMatchObject({
      options: ['1', '2', '3', '<p>x<sup>2</sup></p>'],
      answer: '<p>x<sup>2</sup></p>',
    });
    expect(
      within(objectives).getByText('✓ correct').parentElement?.querySelector('sup')?.textContent,
    ).toBe('2');
  });

  test('an essay moved to a true-or-false section becomes true or false', async () => {
    const w = await teacherSchool();
    keepDraft(w);
    mountEditor(w);
    await until(() => screen.queryByRole('dialog', { name: 'New Question' }) !== null);
    continueOn();
    const theory = screen.getByRole('region', { name: 'Theory' });
    fireEvent.click(within(theory).getByRole('button', { name: 'Edit' }));
    const form = questionForm(2);
    expect((within(form).getByLabelText('Question type') as HTMLSelectElement).value).toBe('ESSAY');
    fireEvent.change(within(form).getByLabelText('Section'), { target: { value: 'S3a3' } });
    expect(within(form).getByText('True False')).toBeTruthy();
    expect(within(form).getByText('Correct answer')).toBeTruthy();
  });

  test('a section of any kind takes a changed kind, and the draft follows it', async () => {
    const w = await teacherSchool();
    keepDraft(w);
    const world = mountEditor(w);
    await until(() => screen.queryByRole('dialog', { name: 'New Question' }) !== null);
    continueOn();
    fireEvent.click(
      within(screen.getByRole('region', { name: 'Theory' })).getByRole('button', { name: 'Edit' }),
    );
    fireEvent.change(within(questionForm(2)).getByLabelText('Question type'), {
      target: { value: 'TRUE_FALSE' },
    });
    fireEvent.click(within(questionForm(2)).getByRole('radio', { name: 'True' }));
    fireEvent.click(within(questionForm(2)).getByRole('button', { name: 'Add Question' }));
    // An ANY section takes any kind: the change is kept and the draft follows it.
    await until(() => screen.queryByRole('form', { name: 'Question 2' }) === null);
    const kept = JSON.parse(localStorage.getItem(draftKey('teacher', w.ada.id))!)
      .sections as Section[];
    expect(kept[1].questions[0]).toMatchObject({
      questionType: 'TRUE_FALSE',
      answer: 'True',
      options: ['True', 'False'],
    });
    expect(world.toasts.filter(([k]) => k === 'error')).toEqual([]);
  });

  test('the assistant is hidden offline, and a failing suggestion is only logged', async () => {
    const w = await teacherSchool();
    keepDraft(w);
    mountEditor(w, { online: false });
    await until(() => screen.queryByRole('dialog', { name: 'New Question' }) !== null);
    continueOn();
    fireEvent.click(
      within(screen.getByRole('region', { name: 'Objectives' })).getByRole('button', {
        name: 'Edit',
      }),
    );
    expect(within(questionForm(1)).queryByRole('button', { name: 'Clean up wording' })).toBeNull();
    cleanup();

    await suite.server.control('POST', '/fail', {
      operation: 'enhanceQuestion',
      code: 'INTERNAL_SERVER_ERROR',
    });
    const logged = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const world = mountEditor(w);
    await until(() => screen.queryByRole('dialog', { name: 'New Question' }) !== null);
    continueOn();
    fireEvent.click(
      within(screen.getByRole('region', { name: 'Objectives' })).getByRole('button', {
        name: 'Edit',
      }),
    );
    fireEvent.click(within(questionForm(1)).getByRole('button', { name: 'Clean up wording' }));
    await until(() =>
      logged.mock.calls.some((c) => c[0] === '[AiEnhanceSuggestion] enhance failed:'),
    );
    expect(world.toasts).toEqual([]);
    expect(screen.queryByText('AI suggestion — review before accepting:')).toBeNull();
  });
});

describe('the assistant under each question', () => {
  const openDraft = async (w: World, online = true) => {
    keepDraft(w);
    const world = mountEditor(w, { online });
    await until(() => screen.queryByRole('dialog', { name: 'New Question' }) !== null);
    continueOn();
    return world;
  };
  const section = (name: string) => screen.getByRole('region', { name });
  const keptQuestion = (w: World, sectionAt: number) =>
    (JSON.parse(localStorage.getItem(draftKey('teacher', w.ada.id))!).sections as Section[])[
      sectionAt
    ].questions[0];
  const suggestion = () => screen.queryByRole('region', { name: 'AI suggestion' });
  const modesIn = (name: string) =>
    within(section(name))
      .getAllByRole('button')
      .map((b) => b.textContent)
      .filter((t) => t?.startsWith('Suggest') || t === 'Clean up wording');

  test('offers the rubric for essays only, and takes an accepted suggestion into the draft', async () => {
    const w = await teacherSchool();
    const world = await openDraft(w);
    expect(modesIn('Objectives')).toEqual([
      'Clean up wording',
      'Suggest topic & difficulty',
      'Suggest answer and explanation',
    ]);
    expect(modesIn('Theory')).toEqual([
      'Clean up wording',
      'Suggest rubric',
      'Suggest topic & difficulty',
      'Suggest answer and explanation',
    ]);

    const objectives = section('Objectives');
    fireEvent.click(within(objectives).getByRole('button', { name: 'Suggest topic & difficulty' }));
    await until(() => suggestion() !== null);
    expect(within(suggestion()!).getByText('General')).toBeTruthy();
    expect(within(suggestion()!).getByText('Medium')).toBeTruthy();
    expect(within(suggestion()!).queryByText('Question')).toBeNull();
    const [asked] = await suite.server.requests('enhanceQuestion');
    expect((asked.variables as { input: unknown }).input).toEqual({
      question: '<p>Two and two make?</p>',
      questionType: 'MCQ',
      options: ['1', '2', '3', '4'],
      answer: '4',
      topic: '',
      difficulty: 'easy',
      mode: 'CLASSIFY',
    });
    // Rejected, nothing changes.
    fireEvent.click(within(suggestion()!).getByRole('button', { name: 'Reject' }));
    expect(suggestion()).toBeNull();
    expect(keptQuestion(w, 0)).toMatchObject({ topic: '', difficulty: 'easy' });

    fireEvent.click(within(objectives).getByRole('button', { name: 'Suggest topic & difficulty' }));
    await until(() => suggestion() !== null);
    fireEvent.click(within(suggestion()!).getByRole('button', { name: 'Accept' }));
    expect(suggestion()).toBeNull();
    expect(keptQuestion(w, 0)).toMatchObject({
      topic: 'General',
      difficulty: 'MEDIUM',
      question: '<p>Two and two make?</p>',
      answer: '4',
    });
    expect(within(objectives).getByText('General')).toBeTruthy();
    expect(within(objectives).getByText('Medium')).toBeTruthy();

    // An essay's suggested rubric is kept whole, every level present.
    fireEvent.click(within(section('Theory')).getByRole('button', { name: 'Suggest rubric' }));
    await until(() => suggestion() !== null);
    expect(within(suggestion()!).getByText('Suggested rubric ready')).toBeTruthy();
    fireEvent.click(within(suggestion()!).getByRole('button', { name: 'Accept' }));
    expect(keptQuestion(w, 1).rubric).toEqual({
      excellent: { criteria: 'Answers fully, with reasons and examples', points: 4 },
      good: { criteria: 'Answers with reasons', points: 3 },
      fair: { criteria: 'Answers in part', points: 2 },
      poor: { criteria: 'Attempts an answer', points: 1 },
    });
    expect(world.toasts.filter(([k]) => k === 'error')).toEqual([]);
  });

  test('refuses a suggestion that would break the question, which stays as it was', async () => {
    const w = await teacherSchool();
    const world = await openDraft(w);
    const objectives = section('Objectives');
    fireEvent.click(
      within(objectives).getByRole('button', { name: 'Suggest answer and explanation' }),
    );
    await until(() => suggestion() !== null);
    fireEvent.click(within(suggestion()!).getByRole('button', { name: 'Accept' }));
    // The suggested answer is none of the four options.
    expect(world.toasts).toContainEqual(['error', 'Options must include the correct answer']);
    expect(keptQuestion(w, 0)).toMatchObject({ answer: '4', explanation: '' });
    expect(within(objectives).getByText('✓ correct')).toBeTruthy();
  });

  test('is not offered offline', async () => {
    const w = await teacherSchool();
    await openDraft(w, false);
    expect(within(section('Objectives')).getByText('Two and two make?')).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'Clean up wording' })).toBeNull();
  });
});

describe('pictures', () => {
  const png = () => new File([Buffer.alloc(32, 7)], 'diagram.png', { type: 'image/png' });
  const pick = (within: HTMLElement) =>
    fireEvent.change(within.querySelector('input[type=file]')!, { target: { files: [png()] } });

  beforeEach(async () => {
    await useNodeFetchGlobals();
    vi.stubEnv('VITE_SERVER_ORIGIN', suite.server.url);
    URL.createObjectURL = () => 'blob:test/picture';
    URL.revokeObjectURL = () => {};
  });
  afterEach(() => {
    vi.unstubAllEnvs();
    sessionStorage.clear();
  });

  test("a question's and a passage's pictures go to the server and stay with the set", async () => {
    const w = await teacherSchool();
    sessionStorage.setItem('token', w.ada.token);
    keepDraft(w);
    mountEditor(w);
    await until(() => screen.queryByRole('dialog', { name: 'New Question' }) !== null);
    continueOn();
    const objectives = () => screen.getByRole('region', { name: 'Objectives' });
    fireEvent.click(within(objectives()).getByRole('button', { name: 'Edit' }));
    fireEvent.click(within(questionForm(1)).getByRole('button', { name: 'Add image' }));
    pick(within(questionForm(1)).getByRole('group', { name: 'Question image' }));
    fireEvent.click(await within(questionForm(1)).findByRole('button', { name: 'Add' }, SLOW));
    fireEvent.click(within(questionForm(1)).getByRole('button', { name: 'Add Question' }));
    await until(() => screen.queryByRole('form', { name: 'Question 1' }) === null);
    const shown = within(objectives()).getByRole('img', { name: 'preview' }) as HTMLImageElement;
    expect(shown.src.startsWith(suite.server.url)).toBe(true);

    fireEvent.click(within(objectives()).getByRole('button', { name: 'Edit Section' }));
    const sectionForm = screen.getByRole('form', { name: 'Section' });
    fireEvent.click(within(sectionForm).getByRole('button', { name: 'Image' }));
    expect(within(sectionForm).getByText('Upload passage image')).toBeTruthy();
    pick(within(sectionForm).getByRole('group', { name: 'Passage image' }));
    fireEvent.click(await within(sectionForm).findByRole('button', { name: 'Add' }, SLOW));
    fireEvent.click(within(sectionForm).getByRole('button', { name: 'Add Section' }));
    const passage = (await within(objectives()).findByRole('img', {
      name: 'Section passage',
    })) as HTMLImageElement;
    expect(passage.src.startsWith(suite.server.url)).toBe(true);

    const kept = JSON.parse(localStorage.getItem(draftKey('teacher', w.ada.id))!)
      .sections as Section[];
    expect(kept[0].passageImage).toBe(passage.src);
    expect(kept[0].questions[0].image).toBe(shown.src);
    // The server keeps what it was sent.
    const stored = await fetch(shown.src);
    expect(stored.status).toBe(200);
  });
});

/** A set the teacher created on the server, with its copy on this computer. */
async function serverSet(w: World, sections: Section[]): Promise<string> {
  const created = await fetch(`${suite.server.url}/graphql`, {
    method: 'POST',
    headers: { 'content-type': 'application/json', authorization: `Bearer ${w.ada.token}` },
    body: JSON.stringify({
      query: 'mutation($input: CreateQuestionInput!) { createQuestion(input: $input) { id } }',
      variables: { input: { status: 'DRAFT', subject: w.subject, class: 1, sections } },
    }),
  });
  const { id } = ((await created.json()) as { data: { createQuestion: { id: string } } }).data
    .createQuestion;
  await DB.put(
    'questions',
    {
      id,
      status: 'DRAFT',
      subject: { id: w.subject },
      teacher: { id: w.ada.id },
      classNum: 1,
      paper: 'paper 2',
      sections,
    } as never,
    { queue: false },
  );
  return id;
}

describe('an edit', () => {
  test('of a set not kept here says so, with only the way back to the list', async () => {
    const w = await teacherSchool();
    mountEditor(w, { path: '/teacher/questions/edit/e1000000000000000000000f' });
    await until(() => screen.queryByText('This question set could not be found.') !== null);
    expect(screen.getByRole('heading', { level: 1 }).textContent).toBe('Edit Question');
    expect(screen.getAllByRole('button').map((b) => b.textContent)).toEqual(['Back to questions']);
    fireEvent.click(screen.getByRole('button', { name: 'Back to questions' }));
    await until(() => screen.queryByText('My Questions list') !== null);
  });

  test('needs its exam even as a draft, and opens on its stored details', async () => {
    const w = await teacherSchool();
    const id = await serverSet(w, draftSections);
    const world = mountEditor(w, { path: `/teacher/questions/edit/${id}` });
    await until(() => screen.queryByRole('heading', { name: 'Theory (Any)' }) !== null);
    expect(screen.queryByRole('dialog')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Save Question' }));
    const dialog = screen.getByRole('dialog', { name: 'Edit Question' });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Save Changes' }));
    await until(() => world.toasts.some(([k, m]) => k === 'error' && m === 'Select exam.'));
    expect(await suite.server.requests('modifyQuestion')).toEqual([]);
    expect((within(dialog).getByLabelText('Class *') as HTMLSelectElement).value).toBe('1');
    expect((within(dialog).getByLabelText('Paper') as HTMLSelectElement).value).toBe('paper 2');
  });

  test('moving between two sets and to a new one shows each its own sections and never sends one over another', async () => {
    const w = await teacherSchool();
    keepDraft(w);
    const algebra = await serverSet(w, [
      {
        id: 'SA',
        name: 'Algebra',
        type: 'MCQ',
        instructions: '',
        questions: [mcq({ section: 'SA' })],
      },
    ]);
    const geometry = await serverSet(w, [
      {
        id: 'SG',
        name: 'Geometry',
        type: 'MCQ',
        instructions: '',
        questions: [mcq({ id: 'QG', section: 'SG' })],
      },
    ]);
    await DB.put('exams', { id: 'e1', name: 'mock exam', sessionId: 's1', termId: 't0' } as never, {
      queue: false,
    });
    await DB.put('exam_types', { id: 't1', exam: { id: 'e1' }, type: 'EXAM' } as never, {
      queue: false,
    });
    const heading = (name: string) => screen.queryByRole('heading', { name });
    const world = mountEditor(w, { path: `/teacher/questions/edit/${algebra}` });
    await until(() => heading('Algebra (Mcq)') !== null);

    // "New Question" from an edit: the teacher's own draft, not the set just open.
    act(() => go('/teacher/questions/new'));
    await until(() => screen.queryByRole('dialog', { name: 'New Question' }) !== null);
    continueOn();
    await until(() => heading('Objectives (Mcq)') !== null);
    expect(heading('Algebra (Mcq)')).toBeNull();

    // Another set opens on its own sections, not on the draft nor on the first set.
    act(() => go(`/teacher/questions/edit/${geometry}`));
    await until(() => heading('Geometry (Mcq)') !== null);
    expect(heading('Objectives (Mcq)')).toBeNull();
    expect(heading('Algebra (Mcq)')).toBeNull();
    expect(screen.queryByRole('dialog')).toBeNull();

    // Saving it sends its own sections over itself.
    fireEvent.click(screen.getByRole('button', { name: 'Save Question' }));
    const dialog = screen.getByRole('dialog', { name: 'Edit Question' });
    await until(() => within(dialog).queryByRole('option', { name: 'Mock Exam' }) !== null);
    fireEvent.change(within(dialog).getByLabelText('Exam *'), { target: { value: 'e1' } });
    fireEvent.change(within(dialog).getByLabelText('Exam Type *'), { target: { value: 't1' } });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Save Changes' }));
    await until(async () => (await suite.server.requests('modifyQuestion')).length === 1);
    const [sent] = await suite.server.requests('modifyQuestion');
    const input = (sent.variables as { input: { id: string; sections: Section[] } }).input;
    expect(input.id).toBe(geometry);
    expect(input.sections.map((x) => x.name)).toEqual(['Geometry']);
    // The server knows no such assessment: its refusal is what the teacher is told.
    await until(() =>
      world.toasts.some(([k, m]) => k === 'error' && m === 'Assessment not found.'),
    );

    // Back to the first set: its own sections again.
    act(() => go(`/teacher/questions/edit/${algebra}`));
    await until(() => heading('Algebra (Mcq)') !== null);
    expect(heading('Geometry (Mcq)')).toBeNull();

    // Nothing of either set reached the new-set draft.
    const draft = JSON.parse(localStorage.getItem(draftKey('teacher', w.ada.id)) ?? 'null') as {
      sections: Section[];
    };
    expect(draft.sections.map((x) => x.name)).toEqual(draftSections.map((x) => x.name));
  });
});
