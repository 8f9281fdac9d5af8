// @vitest-environment page
// The generator in the editor against the devserver's stand-in: what a section's form sends,
// how the answer is merged and counted, the checks in order, the scheme-of-work topics, and a
// failed request handing its values back to the form.
import { ApolloProvider } from '@apollo/client';
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { beforeEach, describe, expect, test } from 'vitest';
import type { Section } from '@tvh/common/questionSets/questionSetTypes';
import { hookWorld, type HookWorld } from '@test/support/hookHarness';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { until } from '@test/support/serverPageWorld';
import { draftKey } from '../editor/questionDraft';
import { renderNewSetEditor } from '@test/support/newSetEditor';
import { adoptGeneratedSections } from '@tvh/common/questionSets/adoptGeneratedSections';
import { GeneratorForm } from './GeneratorForm';
import {
  emptyValues,
  generatorProblem,
  typedTopicText,
  type GeneratorValues,
} from './generatorRequest';
import { addedMessage } from './useGenerateQuestions';

const suite = pageServerSuite();
beforeEach(() => localStorage.clear());

async function school() {
  const seeded = await suite.server.seed({
    teachers: [{ email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' }],
    records: { subjects: [{ name: 'biology' }, { name: 'english language' }] },
  });
  const [biology, english] = seeded.records.subjects;
  const ada = seeded.teachers[0];
  const seed = (records: Record<string, unknown[]>) =>
    suite.server.control<{ records: Record<string, string[]> }>('POST', '/seed', {
      schoolId: seeded.school.id,
      records,
    });
  await seed({ subject_assignments: [{ teacher: ada.id, subject: biology, classes: [0, 1] }] });
  return { seeded, biology, english, ada, seed };
}
type School = Awaited<ReturnType<typeof school>>;

function mount(w: School, sections: Section[]): HookWorld {
  return renderNewSetEditor(suite.client(w.ada.token), {
    role: 'teacher',
    personId: w.ada.id,
    schoolId: w.seeded.school.id,
    sections,
    teacherSubjects: [
      { subject: { id: w.biology, name: 'biology' }, classes: [0, 1] },
      { subject: { id: w.english, name: 'english language' }, classes: [0] },
    ],
  });
}

/**
 * The generator form alone, with no week marking: by default as an administrator's page shows it
 * for biology; a teacher's token and another subject where a test needs them.
 */
function renderForm(
  w: School,
  {
    start,
    teacher = false,
    subject = { id: w.biology, name: 'biology' },
    onGenerate = () => undefined,
  }: {
    start: { subjectId: string | null; classLevel: number };
    teacher?: boolean;
    subject?: { id: string; name: string };
    onGenerate?: (request: unknown) => void;
  },
): HookWorld {
  const handle = suite.client(teacher ? w.ada.token : w.seeded.school.token);
  const world = hookWorld({
    online: true,
    client: handle.client as never,
    auth: teacher ? { id: w.ada.id, type: 'teacher' } : { id: w.seeded.school.id, type: 'admin' },
  });
  render(
    <ApolloProvider client={handle.client}>
      {world.wrapAll(
        <GeneratorForm
          subjects={[{ subject, classes: [0, 1] }]}
          start={start}
          classNames={['JSS 1', 'JSS 2']}
          term={null}
          canMarkWeeks={false}
          onGenerate={onGenerate}
          onClose={() => undefined}
        />,
      )}
    </ApolloProvider>,
  );
  return world;
}

const sectionOf = (id: string, name: string, type: string, questions = 0): Section => ({
  id,
  name,
  type,
  instructions: '',
  questions: Array.from({ length: questions }, (_, i) => ({
    id: `${id}q${i}`,
    section: id,
    questionType: type === 'ANY' ? 'MCQ' : type,
    question: '<p>Kept question</p>',
    options: [],
    answer: 'x',
    points: 1,
  })),
});

async function opened(world: HookWorld) {
  void world;
  await until(() => screen.queryByRole('dialog', { name: 'New Question' }) !== null);
  fireEvent.click(
    within(screen.getByRole('dialog', { name: 'New Question' })).getByRole('button', {
      name: 'Continue',
    }),
  );
}
const form = (title: string) => screen.getByRole('dialog', { name: title });
const kept = (w: School) =>
  JSON.parse(localStorage.getItem(draftKey('teacher', w.ada.id))!).sections as Section[];
const choose = (f: HTMLElement, label: string, value: string) =>
  fireEvent.change(within(f).getByLabelText(label), { target: { value } });
const type = (f: HTMLElement, label: string, value: string) =>
  fireEvent.change(within(f).getByPlaceholderText(label), { target: { value } });
const ENGLISH_PLACEHOLDER = 'Enter topics (Separate topics using a comma and space)';
const addTopic = (f: HTMLElement, topic: string) => {
  type(f, 'Enter topic', topic);
  fireEvent.click(within(f).getByRole('button', { name: 'Add topic' }));
};

describe('for a section', () => {
  test('a short-answer section sends its type and keeps only the fitting questions', async () => {
    const w = await school();
    const world = mount(w, [sectionOf('S1', 'Recall', 'SHORT_ANSWER', 1)]);
    await opened(world);
    fireEvent.click(
      within(screen.getByRole('region', { name: 'Recall' })).getByRole('button', {
        name: 'Generate with AI',
      }),
    );
    const f = form('Generate questions for Recall');
    expect(within(f).getByText("Short Answer (this section's type)")).toBeTruthy();
    choose(f, 'Select Subject', w.biology);
    choose(f, 'Select Class', '1');
    type(f, 'Enter number', '3');
    addTopic(f, 'cells');
    fireEvent.click(within(f).getByRole('button', { name: 'Generate Questions' }));
    await until(
      () =>
        world.toasts.some(([k]) => k === 'success' && true) && kept(w)[0].questions.length === 4,
    );
    expect(world.toasts).toContainEqual(['success', 'Generating questions']);
    expect(world.toasts).toContainEqual(['success', 'Added 3 questions to the section.']);
    const [sent] = await suite.server.requests('generateQuestion');
    expect((sent.variables as { input: Record<string, unknown> }).input).toMatchObject({
      subject: 'biology',
      questionType: 'SHORT_ANSWER',
      noOfQuestions: 3,
      topics: ['cells'],
      forSection: true,
    });
    expect(
      kept(w)[0]
        .questions.slice(1)
        .every((q) => q.questionType === 'SHORT_ANSWER' && q.section === 'S1'),
    ).toBe(true);
  });

  test('a failed request reopens the form with its counts and topics', async () => {
    const w = await school();
    const world = mount(w, [sectionOf('S1', 'Recall', 'SHORT_ANSWER')]);
    await opened(world);
    fireEvent.click(
      within(screen.getByRole('region', { name: 'Recall' })).getByRole('button', {
        name: 'Generate with AI',
      }),
    );
    const f = form('Generate questions for Recall');
    choose(f, 'Select Subject', w.biology);
    choose(f, 'Select Class', '0');
    type(f, 'Enter number', '2');
    addTopic(f, 'cells');
    await suite.server.control('POST', '/fail', {
      operation: 'generateQuestion',
      code: 'INTERNAL_SERVER_ERROR',
    });
    fireEvent.click(within(f).getByRole('button', { name: 'Generate Questions' }));
    // A failed request opens the form again with what was asked.
    await until(
      () =>
        screen.queryByRole('dialog', { name: 'Generate questions for Recall' }) !== null &&
        world.toasts.some(([k]) => k === 'error'),
    );
    const again = form('Generate questions for Recall');
    expect((within(again).getByPlaceholderText('Enter number') as HTMLInputElement).value).toBe(
      '2',
    );
    expect(within(again).getByText('cells')).toBeTruthy();
    expect(kept(w)[0].questions).toEqual([]);
  });
});

describe('for the whole set', () => {
  test('one answered section replaces a blank one, with the singular message', async () => {
    const w = await school();
    const world = mount(w, [sectionOf('S1', '', 'MCQ')]);
    await opened(world);
    fireEvent.click(screen.getByRole('button', { name: 'Auto Generate Questions' }));
    const f = form('AI Question Generator');
    choose(f, 'Select Subject', w.biology);
    choose(f, 'Select Class', '0');
    choose(f, 'Select Question Type', 'MCQ');
    type(f, 'Enter number', '4');
    addTopic(f, 'cells');
    fireEvent.click(within(f).getByRole('button', { name: 'Generate Questions' }));
    await until(() => world.toasts.some(([, m]) => m === 'Added 4 questions in new section.'));
    const sections = kept(w);
    expect(sections).toHaveLength(1);
    expect(sections[0].id).not.toBe('S1');
    expect(sections[0].questions).toHaveLength(4);
  });

  test('English Language offers its three papers from the header only', async () => {
    const w = await school();
    const world = mount(w, [sectionOf('S1', 'Recall', 'ANY')]);
    await opened(world);
    fireEvent.click(screen.getByRole('button', { name: 'Auto Generate Questions' }));
    let f = form('AI Question Generator');
    choose(f, 'Select Subject', w.english);
    const kindsIn = (el: HTMLElement) =>
      [...(within(el).getByLabelText('Select Question Type') as HTMLSelectElement).options].map(
        (o) => o.textContent,
      );
    expect(kindsIn(f)).toEqual([
      'Choose question type',
      'Paper 1 (Objective)',
      'Paper 2 (Essay)',
      'Paper 3 (Test of Oral)',
    ]);
    fireEvent.click(within(f).getByRole('button', { name: 'Close' }));
    fireEvent.click(
      within(screen.getByRole('region', { name: 'Recall' })).getByRole('button', {
        name: 'Generate with AI',
      }),
    );
    f = form('Generate questions for Recall');
    choose(f, 'Select Subject', w.english);
    const kinds = [
      ...(within(f).getByLabelText('Select Question Type') as HTMLSelectElement).options,
    ].map((o) => o.textContent);
    expect(kinds).toEqual([
      'Choose question type',
      'Mixed',
      'Mcq',
      'Essay',
      'Short Answer',
      'True False',
    ]);
  });
});

describe('scheme-of-work topics', () => {
  async function withScheme(w: School, approved: boolean) {
    const schemes = await w.seed({
      schemes_of_work: [{ subject: w.biology, classGrade: 1, approved, currentWeek: 3 }],
    });
    await w.seed({
      scheme_of_work_weeks: [
        {
          schemeOfWorkId: schemes.records.schemes_of_work[0],
          weekNumber: 3,
          objective: '<p>Name cell parts</p>',
          topics: [{ title: 'Cells', strand: 'Life' }],
          doneBy: ['LESSONS'],
          markedBy: [w.ada.id],
        },
      ],
    });
  }

  test('a teacher sees the weeks, why one was taught, marks it, and picks a topic', async () => {
    const w = await school();
    await withScheme(w, true);
    const world = mount(w, [sectionOf('S1', 'Recall', 'ANY')]);
    await opened(world);
    fireEvent.click(screen.getByRole('button', { name: 'Auto Generate Questions' }));
    const f = form('AI Question Generator');
    choose(f, 'Select Subject', w.biology);
    choose(f, 'Select Class', '1');
    await until(() => within(f).queryByText('Topics from your scheme of work') !== null);
    expect(within(f).getByText('Week 3 (this week)')).toBeTruthy();
    expect(within(f).getByText('Taught (marked taught, lessons held)')).toBeTruthy();
    const topic = within(f).getByRole('button', { name: 'Life: Cells' });
    expect(topic.getAttribute('title')).toBe('Objective:  Name cell parts ');
    fireEvent.click(topic);
    expect(within(f).getByText('Cells', { selector: 'li' })).toBeTruthy();
    fireEvent.click(within(f).getByRole('button', { name: 'Unmark taught' }));
    await until(() => within(f).queryByText('Taught (lessons held)') !== null);
    expect(within(f).getByRole('button', { name: 'Mark taught' })).toBeTruthy();
  });

  test('an administrator page offers no marking; an unapproved scheme says so', async () => {
    const w = await school();
    await withScheme(w, false);
    renderForm(w, { start: { subjectId: w.biology, classLevel: 1 } });
    await until(
      () =>
        screen.queryByText(
          "Once this class's scheme of work is approved, its topics appear here to pick from.",
        ) !== null,
    );
    expect(screen.queryByText('Topics from your scheme of work')).toBeNull();
    cleanup();

    const approved = await w.seed({
      schemes_of_work: [{ subject: w.biology, classGrade: 0, approved: true, currentWeek: 1 }],
    });
    await w.seed({
      scheme_of_work_weeks: [
        {
          schemeOfWorkId: approved.records.schemes_of_work[0],
          weekNumber: 1,
          topics: [{ title: 'Living things' }],
          doneBy: ['ASSIGNMENT'],
        },
      ],
    });
    renderForm(w, { start: { subjectId: w.biology, classLevel: 0 } });
    await until(() => screen.queryByText('Taught (assignment done)') !== null);
    expect(screen.getByRole('button', { name: 'Living things' }).getAttribute('title')).toBe(
      'No objective written',
    );
    expect(screen.queryByRole('button', { name: /taught/i })).toBeNull();
  });
});

describe('one subject to offer', () => {
  test('is the chosen subject even when the set names none yet', async () => {
    const w = await school();
    const sent: unknown[] = [];
    const world = renderForm(w, {
      start: { subjectId: null, classLevel: 0 },
      onGenerate: (request) => sent.push(request),
    });
    const f = form('AI Question Generator');
    choose(f, 'Select Question Type', 'TRUE_FALSE');
    type(f, 'Enter number', '2');
    addTopic(f, 'cells');
    fireEvent.click(within(f).getByRole('button', { name: 'Generate Questions' }));
    expect(world.toasts).toEqual([['success', 'Generating questions']]);
    expect(sent).toEqual([
      expect.objectContaining({
        subject: 'biology',
        classLevel: 'Jss 1',
        questionType: 'TRUE_FALSE',
      }),
    ]);
  });
});

describe('merging an answer', () => {
  test('into a short-answer section: the fitting ones are added, the others counted', () => {
    const generated = [
      {
        __typename: 'GeneratedSection',
        type: 'short answer',
        questions: [1, 2, 3].map((n) => ({ questionType: 'short answer', question: `q${n}` })),
      },
      { type: 'MCQ', questions: [1, 2].map((n) => ({ questionType: 'MCQ', question: `m${n}` })) },
    ];
    const merged = adoptGeneratedSections(
      [sectionOf('S1', 'Recall', 'SHORT_ANSWER')],
      generated,
      'S1',
    );
    expect([merged.added, merged.skipped]).toEqual([3, 2]);
    expect(
      merged.sections[0].questions.map((q) => [q.section, q.questionType, q.difficulty]),
    ).toEqual([
      ['S1', 'SHORT_ANSWER', 'MEDIUM'],
      ['S1', 'SHORT_ANSWER', 'MEDIUM'],
      ['S1', 'SHORT_ANSWER', 'MEDIUM'],
    ]);
    expect(addedMessage(3, 2, true, 2)).toBe(
      'Added 3 questions to the section. 2 of another type were left out.',
    );
    expect(addedMessage(5, 0, false, 2)).toBe('Added 5 questions in new sections.');
  });
});

describe('the checks, in order', () => {
  const base = (over: Partial<GeneratorValues> = {}): GeneratorValues => ({
    ...emptyValues('MCQ'),
    subjectId: 's1',
    classLevel: 0,
    counts: { noOfQuestions: '2' },
    topics: ['cells'],
    ...over,
  });
  const six = {
    noOfAntonymQs: '1',
    noOfSynonymQs: '1',
    noOfFillGapQs: '1',
    noOfInterpretationQs: '1',
    noOfSentenceCompletionQs: '1',
  };
  test.each([
    ['no subject', base({ subjectId: null }), false, 'Select a subject'],
    ['class level 0 is a choice', base(), false, null],
    ['no class', base({ classLevel: null }), false, 'Select a class level'],
    ['no type', base({ type: '' }), false, 'Select question type'],
    [
      'MIXED without MCQs',
      base({ type: 'MIXED', counts: { noOfEssayQuestions: '1' } }),
      false,
      'Enter number of MCQs',
    ],
    [
      'MIXED without essays',
      base({ type: 'MIXED', counts: { noOfMCQs: '1' } }),
      false,
      'Enter number of essay questions',
    ],
    [
      'paper 1 with five of six counts',
      base({
        type: 'paper 1',
        counts: six,
        english: { ...emptyValues().english, structureTopics: 'nouns' },
      }),
      true,
      'Enter number of questions',
    ],
    ['no topic', base({ topics: [] }), false, 'Enter at least one topic'],
    [
      'paper 3 without topics',
      base({
        type: 'paper 3',
        counts: {
          noOfVowelQs: '1',
          noOfConsonantQs: '1',
          noOfRhymeQs: '1',
          noOfStressQs: '1',
          noOfStressPatternQs: '1',
          noOfEmphaticStressQs: '1',
          noOfPhoneticSymbolQs: '1',
        },
      }),
      true,
      'Enter at least one speech work topic',
    ],
    [
      'paper 2 without the essay count',
      base({
        type: 'paper 2',
        counts: {},
        english: { ...emptyValues().english, compositionTopics: 'travel' },
      }),
      true,
      'Enter number of questions',
    ],
    [
      'paper 2 with a summary but no sentence count',
      base({
        type: 'paper 2',
        includeSummary: true,
        counts: { noOfEssayQuestions: '1' },
        english: { ...emptyValues().english, compositionTopics: 'travel' },
      }),
      true,
      'Enter number of questions',
    ],
  ])('%s', (_, values, english, problem) => {
    expect(generatorProblem(values, english)).toBe(problem);
  });
});

describe("an English paper's typed topics", () => {
  test.each([
    [
      'added to the list, repeats dropped',
      'Nouns, Verbs',
      ' verbs ,Adverbs,',
      false,
      'Nouns, Verbs, Adverbs',
    ],
    ['added to nothing', '', 'Nouns', false, 'Nouns'],
    [
      "edited: the typed text takes the list's place",
      'Nouns, Verbs',
      'Clauses, nouns, clauses',
      true,
      'Clauses, nouns',
    ],
    ['edited down to nothing', 'Nouns, Verbs', ' , ', true, ''],
  ])('%s', (_name, list, typed, replace, expected) => {
    expect(typedTopicText(list, typed, replace)).toBe(expected);
  });

  test('a list is edited in place, and adding afterwards merges again', async () => {
    const w = await school();
    const sent: unknown[] = [];
    renderForm(w, {
      teacher: true,
      subject: { id: w.english, name: 'english language' },
      start: { subjectId: w.english, classLevel: 0 },
      onGenerate: (request) => sent.push(request),
    });
    const f = form('AI Question Generator');
    choose(f, 'Select Question Type', 'paper 2');
    const box = () => within(f).getByPlaceholderText(ENGLISH_PLACEHOLDER) as HTMLInputElement;
    const add = () =>
      fireEvent.click(within(f).getByRole('button', { name: 'Add Composition Topics' }));
    fireEvent.change(box(), { target: { value: 'Letters, Speeches' } });
    add();
    expect(within(f).getByText('Letters, Speeches')).toBeTruthy();
    fireEvent.click(within(f).getByRole('button', { name: 'Edit Composition Topics' }));
    expect(box().value).toBe('Letters, Speeches');
    fireEvent.change(box(), { target: { value: 'Letters, Debates' } });
    add();
    expect(within(f).getByText('Letters, Debates')).toBeTruthy();
    expect(within(f).queryByText(/Speeches/)).toBeNull();
    expect(box().value).toBe('');
    fireEvent.change(box(), { target: { value: 'Reports' } });
    add();
    expect(within(f).getByText('Letters, Debates, Reports')).toBeTruthy();
    fireEvent.change(within(f).getByLabelText('Number of Essay Questions'), {
      target: { value: '2' },
    });
    fireEvent.click(within(f).getByRole('button', { name: 'Generate Questions' }));
    expect(sent).toHaveLength(1);
    expect(sent[0]).toMatchObject({ compositionTopics: ['Letters, Debates, Reports'] });
  });
});
