// @vitest-environment page
/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
// Key points, summaries and self-quiz results against the devserver: the week cards, the
// flashcards kept and their order, drafts from the lesson note, offline saves, and the attempts.
import { ApolloProvider } from '@apollo/client';
import { act, fireEvent, render, screen, within } from '@testing-library/react';
import type { ReactNode } from 'react';
import { MemoryRouter } from 'react-router-dom';
import { describe, expect, test } from 'vitest';
import { DB } from '@/db';
import { teacherSyncConfigs } from '@/sync/operations/library';
import { setTeacher } from '@/ui/store/personSlices';
import { hookWorld, type HookWorld } from '@test/support/hookHarness';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { leadingName } from '@test/support/leadingName';
import { shows, until } from '@test/support/serverPageWorld';
import { TeacherKeyPoints, TeacherLessonSummary } from './TeacherLessonAids';
import { TeacherSelfQuizResults } from './TeacherSelfQuizResults';

const suite = pageServerSuite();

const ID = {
  maths: 'c0ffee000000000000000801',
  session: 'c0ffee000000000000000802',
  term: 'c0ffee000000000000000803',
  jss1: 'c0ffee000000000000000804',
  jss1a: 'c0ffee000000000000000805',
  student: 'c0ffee000000000000000806',
};
const STORES = [
  'schools',
  'sessions',
  'terms',
  'classes',
  'class_sections',
  'lesson_notes',
  'lesson_key_points',
  'lesson_summaries',
];
const MATHS = { subject: { id: ID.maths, name: 'Mathematics' }, classes: [0] };
const mine = (extra: Record<string, unknown>) => ({
  classSection: ID.jss1a,
  subject: ID.maths,
  term: ID.term,
  ...extra,
});

async function school(records: Record<string, Record<string, unknown>[]> = {}) {
  const seeded = await suite.server.seed({
    school: {
      email: 'office@school.test',
      password: 'adminpass',
      name: 'Hill Top',
      session: { id: ID.session },
      educationSystem: { classes: ['JSS 1'] },
    },
    teachers: [{ email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi', subjects: [MATHS] }],
    records: {
      subjects: [MATHS.subject],
      sessions: [{ id: ID.session, year: 2026, currentTerm: 0 }],
      terms: [
        {
          id: ID.term,
          session: ID.session,
          name: 'First Term',
          start: '2027-01-04',
          end: '2027-03-26',
        },
      ],
      classes: [{ id: ID.jss1, name: 'JSS 1', classNum: 0, status: 'ACTIVE' }],
      class_sections: [{ id: ID.jss1a, class: ID.jss1, section: 'A' }],
      students: [{ id: ID.student, firstName: 'Tobi', lastName: 'Ade', class: ID.jss1a }],
    },
  });
  const [ada] = seeded.teachers;
  const owned = Object.fromEntries(
    Object.entries(records).map(([store, list]) => [
      store,
      list.map((r) => ({ teacher: ada.id, ...mine(r) })),
    ]),
  );
  if (Object.keys(owned).length)
    await suite.server.control('POST', '/seed', { schoolId: seeded.school.id, records: owned });
  return { schoolId: seeded.school.id, ada };
}
type School = Awaited<ReturnType<typeof school>>;

async function mount(s: School, page: ReactNode, { online = true } = {}) {
  const h = suite.client(s.ada.token, { offline: !online });
  const world = hookWorld({
    online,
    client: h.client as never,
    configs: teacherSyncConfigs().filter((c) => STORES.includes(c.storeName)),
    auth: { id: s.ada.id, type: 'teacher' },
  });
  world.store.dispatch(
    setTeacher({ id: s.ada.id, schoolId: s.schoolId, firstName: 'Ada', subjects: [MATHS] }),
  );
  render(
    <ApolloProvider client={h.client}>
      {world.wrapAll(<MemoryRouter initialEntries={['/teacher/lessonNotes']}>{page}</MemoryRouter>)}
    </ApolloProvider>,
  );
  if (online) for (const store of STORES) await act(() => world.engine().syncOne(store));
  return world;
}

async function choose() {
  fireEvent.change(await screen.findByLabelText('Subject'), { target: { value: ID.maths } });
  await until(() => (screen.getByLabelText('Term') as HTMLSelectElement).value === ID.term);
  await until(() => (screen.getByLabelText('Class') as HTMLSelectElement).value === ID.jss1a);
}

const card = (n: number) => screen.getByRole('button', { name: leadingName(`Week ${n}`) });
const region = (title: string) => screen.getByRole('region', { name: title });
const toastSaid = (world: HookWorld, text: string) => () =>
  world.toasts.some(([, m]) => m === text);
const requests = (op: string) => suite.server.requests(op);

describe('the lesson aid pages', { timeout: 180_000 }, () => {
  test.each([
    ['Key Points', <TeacherKeyPoints key="k" />],
    ['Summary', <TeacherLessonSummary key="s" />],
    ['Self-Quiz Results', <TeacherSelfQuizResults key="q" />],
  ])('"%s" is titled above its choice of class, subject and term', async (name, page) => {
    await mount(await school(), page);
    const subject = await screen.findByLabelText('Subject');
    const title = screen.getByRole('heading', { level: 1, name });
    expect(title.compareDocumentPosition(subject) & Node.DOCUMENT_POSITION_FOLLOWING).toBeTruthy();
  });
});

describe('key points and summaries', { timeout: 180_000 }, () => {
  test('a card for every week up to the last note or aid', async () => {
    const notes = Array.from({ length: 9 }, (_, i) => ({
      weekNumber: i + 1,
      content: `<p>Week ${i + 1}</p>`,
      flags: [],
    }));
    const s = await school({
      lesson_notes: notes,
      lesson_key_points: [
        { weekNumber: 11, keyPoints: [{ front: 'a', back: 'b', order: 0 }], source: 'MANUAL' },
      ],
    });
    await mount(s, <TeacherKeyPoints />);
    await choose();
    await until(() => screen.queryAllByRole('button', { name: /^Week \d+(\s|$)/ }).length === 11);
    expect(within(card(11)).getByText('1 flashcard')).toBeTruthy();
    expect(within(card(3)).getByText('No key points yet')).toBeTruthy();
  });

  test('drafted cards replace the editor; the incomplete first one is dropped and order kept', async () => {
    const content = ['<p>One.</p>', '<p>Two.</p>', '<p>Three.</p>', '<p>Four.</p>'].join('');
    const s = await school({ lesson_notes: [{ weekNumber: 2, content, flags: [] }] });
    const world = await mount(s, <TeacherKeyPoints />);
    await choose();
    // The week 2 card is there once the lesson notes are read.
    fireEvent.click(await screen.findByRole('button', { name: leadingName('Week 2') }));
    fireEvent.click(
      within(region('Week 2 — Key Points')).getByRole('button', { name: '✦ Generate with AI' }),
    );
    await until(() => document.querySelectorAll('legend').length === 4);
    fireEvent.change(screen.getAllByLabelText('Front — a question or term')[0], {
      target: { value: '  ' },
    });
    fireEvent.click(within(region('Week 2 — Key Points')).getByRole('button', { name: 'Save' }));
    await until(toastSaid(world, 'Key points saved'));
    const [sent] = await requests('SaveLessonKeyPoints');
    expect((sent.variables as any).input).toMatchObject({ source: 'AI', weekNumber: 2 });
    expect((sent.variables as any).input.keyPoints.map((c: any) => [c.front, c.order])).toEqual([
      ['Two.', 1],
      ['Three.', 2],
      ['Four.', 3],
    ]);
    await until(() => !!within(card(2)).queryByText('3 flashcards'));
  });

  test('nothing is saved without a complete card, and nothing is asked without a note', async () => {
    const s = await school();
    await mount(s, <TeacherKeyPoints />);
    await choose();
    fireEvent.click(await screen.findByRole('button', { name: leadingName('Week 1') }));
    const editor = region('Week 1 — Key Points');
    fireEvent.change(within(editor).getByLabelText('Front — a question or term'), {
      target: { value: 'Only a front' },
    });
    fireEvent.click(within(editor).getByRole('button', { name: 'Save' }));
    await until(shows('Add at least one flashcard with both a front and a back.'));
    fireEvent.click(within(editor).getByRole('button', { name: '✦ Generate with AI' }));
    await until(shows("Write this week's lesson note first — AI generates key points from it."));
    expect(await requests('SaveLessonKeyPoints')).toEqual([]);
    expect(await requests('GenerateLessonKeyPoints')).toEqual([]);
    expect(region('Week 1 — Key Points')).toBeTruthy();
  });

  test("a failed draft says why and keeps the editor's cards", async () => {
    const s = await school({
      lesson_notes: [{ weekNumber: 2, content: '<p>Plants make food.</p>', flags: [] }],
    });
    await mount(s, <TeacherLessonSummary />);
    await choose();
    fireEvent.click(await screen.findByRole('button', { name: leadingName('Week 2') }));
    await suite.server.control('POST', '/fail', {
      operation: 'GenerateLessonSummary',
      code: 'INTERNAL',
      message: 'The assistant is busy.',
    });
    fireEvent.click(
      within(region('Week 2 — Summary')).getByRole('button', { name: '✦ Generate with AI' }),
    );
    await until(shows('The assistant is busy.'));
    fireEvent.click(
      within(region('Week 2 — Summary')).getByRole('button', { name: '✦ Generate with AI' }),
    );
    await until(shows('Plants make food.'));
  });

  test('a second offline save of a week keeps the stored id', async () => {
    const s = await school({
      lesson_summaries: [{ weekNumber: 4, content: '<p>Old</p>', source: 'MANUAL' }],
    });
    await mount(s, <TeacherLessonSummary />);
    const [stored] = (await DB.getAll('lesson_summaries')) as any[];
    document.body.innerHTML = '';
    const world = await mount(s, <TeacherLessonSummary />, { online: false });
    await choose();
    fireEvent.click(await screen.findByRole('button', { name: leadingName('Week 4') }));
    fireEvent.click(within(region('Week 4 — Summary')).getByRole('button', { name: 'Save' }));
    await until(toastSaid(world, "Summary saved — offline, will sync when you're back online"));
    const all = (await DB.getAll('lesson_summaries')) as any[];
    expect(all.map((r) => r.id)).toEqual([stored.id]);
    expect(
      (await DB.getPendingChanges('lesson_summaries', 10)).map((c: any) => c.recordId),
    ).toEqual([stored.id]);
  });
});

describe('self-quiz results', { timeout: 180_000 }, () => {
  test('scores, the week choice and the answers of an attempt', async () => {
    const s = await school();
    const attempt = (weekNumber: number, score: number, total: number) => ({
      ...mine({ weekNumber }),
      student: ID.student,
      source: 'KEY_POINTS',
      status: 'COMPLETED',
      score,
      totalQuestions: total,
      completedAt: `2027-01-1${weekNumber}T10:00:00Z`,
      questions: [
        {
          question: 'Half of 4?',
          questionType: 'SHORT_ANSWER',
          options: [],
          correctAnswer: '2',
          studentAnswer: '3',
          isCorrect: false,
        },
        {
          question: 'Double 2?',
          questionType: 'SHORT_ANSWER',
          options: [],
          correctAnswer: '4',
          studentAnswer: '4',
          isCorrect: true,
        },
      ],
    });
    await suite.server.control('POST', '/seed', {
      schoolId: s.schoolId,
      records: { self_quiz_attempts: [attempt(1, 5, 8), attempt(2, 0, 0)] },
    });
    await mount(s, <TeacherSelfQuizResults />);
    await choose();
    await until(shows('5/8 (63%)'));
    expect(shows('0/0 (0%)')()).toBe(true);
    const [all] = await requests('GetClassSelfQuizAttempts');
    expect((all.variables as any).weekNumber).toBeUndefined();
    fireEvent.click(screen.getByRole('button', { name: /5\/8 \(63%\)/ }));
    await until(shows('Answer: 3 (correct: 2)'));
    expect(shows('Answer: 4')()).toBe(true);
    fireEvent.change(screen.getByLabelText('Week (optional)'), { target: { value: '2' } });
    await until(() => !shows('5/8 (63%)')() && shows('0/0 (0%)')());
    const asked = await requests('GetClassSelfQuizAttempts');
    expect((asked.at(-1)!.variables as any).weekNumber).toBe(2);
  });
});
