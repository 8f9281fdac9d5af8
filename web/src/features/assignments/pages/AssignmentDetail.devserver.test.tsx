// @vitest-environment page
import { fireEvent, screen, within } from '@testing-library/react';
import { Route, Routes } from 'react-router-dom';
import { describe, expect, it } from 'vitest';
import { DB } from '@/db';
import { setTeacher } from '@/ui/store/personSlices';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { mountServerPage, until } from '@test/support/serverPageWorld';
import { AssignmentDetail } from './AssignmentDetail';

const suite = pageServerSuite();

const CLASS = 'c2000000000000000000000a';
const SEC = 'a2000000000000000000000a';
const MATHS = 'b2000000000000000000000a';
const ENGLISH = 'b2000000000000000000000b';
const TEACHER = 'e2000000000000000000000a';
const AMINA = '52000000000000000000000a';
const CHIDI = '52000000000000000000000b';
const BOLA = '52000000000000000000000c';
const ASSIGNMENT = 'f2000000000000000000000a';

type Row = Record<string, unknown>;

const mcq = (id: string, text: string, answer: string, image?: string) => ({
  id,
  question: `<p>${text}</p>`,
  questionType: 'MCQ',
  options: [
    { option: 'Lagos' },
    { option: 'Abuja' },
    image ? { option: 'Kano', image } : { option: 'Kano' },
    { option: 'Jos' },
  ],
  answer,
  points: 5,
});

// Amina and Chidi take Mathematics; Bola sits in the same section but takes English only.
const CLASS_LIST: [string, string, string, string[]][] = [
  [AMINA, 'Amina', 'Bello', [MATHS]],
  [CHIDI, 'Chidi', 'Okafor', [MATHS]],
  [BOLA, 'Bola', 'Ade', [ENGLISH]],
];

async function seed({ status = 'PUBLISHED', submit = true } = {}) {
  const seeded = await suite.server.seed({
    teachers: [
      {
        id: TEACHER,
        email: 'grace@school.test',
        password: 'teacherpass1',
        firstName: 'Grace',
        lastName: 'Eze',
        subjects: [{ subject: MATHS, classes: [SEC] }],
      },
    ],
    records: {
      classes: [{ id: CLASS, name: 'JSS 1', classNum: 0 }],
      class_sections: [{ id: SEC, class: CLASS, section: 'A' }],
      subjects: [
        { id: MATHS, name: 'Mathematics' },
        { id: ENGLISH, name: 'English' },
      ],
      students: CLASS_LIST.map(([id, firstName, lastName, subjects]) => ({
        id,
        firstName,
        lastName,
        class: SEC,
        subjects,
      })),
      assignments: [
        {
          id: ASSIGNMENT,
          title: 'Capitals',
          status,
          allowResponses: status === 'PUBLISHED',
          class: SEC,
          subject: MATHS,
          teacher: TEACHER,
          totalPoints: 10,
          dueDate: new Date(Date.now() + 86_400_000).toISOString(),
          resources: [
            { name: 'Notes', url: 'https://example.test/notes.pdf' },
            { name: 'Trap', url: 'javascript:alert(1)' },
          ],
          questions: [
            mcq('Q1', 'Capital of Nigeria?', 'Abuja', 'https://example.test/kano.png'),
            mcq('Q2', 'Largest city?', 'Lagos'),
          ],
          gradeEntries: [],
          submissions: [],
        },
      ],
    },
  });
  for (const [id, firstName, lastName, subjects] of CLASS_LIST)
    await DB.put(
      'students',
      {
        id,
        firstName,
        lastName,
        studentId: `S-${firstName}`,
        schoolId: seeded.school.id,
        classId: SEC,
        subjects,
      } as never,
      { queue: false },
    );
  if (submit)
    await suite.server.control('POST', '/assignment-submission', {
      assignmentId: ASSIGNMENT,
      studentId: AMINA,
      answers: { Q1: 'Abuja', Q2: 'Kano' },
    });
  return seeded;
}

function mount(token: string, schoolId: string) {
  return mountServerPage(
    suite,
    token,
    <Routes>
      <Route path="/teacher/assignments/:id" element={<AssignmentDetail />} />
    </Routes>,
    {
      path: `/teacher/assignments/${ASSIGNMENT}`,
      prepare: (store) =>
        store.dispatch(setTeacher({ id: TEACHER, school: { id: schoolId } } as never)),
    },
  );
}

const serverAssignment = async () =>
  (
    (await suite.server.control('GET', '/records?store=assignments')) as { records: Row[] }
  ).records.find((r) => r.id === ASSIGNMENT)!;

/** The figure a counter shows, read by its label. */
const counter = (label: string) =>
  screen.getByRole('group', { name: label }).firstElementChild?.textContent;

const openTab = async (name: RegExp) => fireEvent.click(await screen.findByRole('tab', { name }));

/** Amina's submission card, unfolded. */
async function aminasCard() {
  await openTab(/^Submissions/);
  const card = await screen.findByRole('listitem', { name: 'Amina Bello' });
  fireEvent.click(within(card).getByRole('button', { expanded: false }));
  return card;
}

describe('the assignment page', () => {
  it("counts the server's submissions and grades, and follows a grade given here", async () => {
    const seeded = await seed();
    mount(seeded.teachers[0].token, seeded.school.id);
    await screen.findByRole('tab', { name: 'Submissions (1)' });
    expect(counter('Submissions')).toBe('1');
    expect(counter('Graded')).toBe('0');
    expect(counter('Avg Score')).toBe('—');
    expect(counter('Total Points')).toBe('10');

    const card = await aminasCard();
    fireEvent.change(within(card).getByLabelText('Score for Amina Bello'), {
      target: { value: '8' },
    });
    fireEvent.click(within(card).getByRole('button', { name: 'Grade' }));
    await until(() => counter('Graded') === '1');
    expect(counter('Avg Score')).toBe('80%');
  });

  it('opens on the overview with the tabs, and letters the options with the right one marked', async () => {
    const seeded = await seed({ submit: false });
    mount(seeded.teachers[0].token, seeded.school.id);
    const tabs = await screen.findAllByRole('tab');
    expect(tabs.map((t) => t.textContent)).toEqual(['Overview', 'Submissions', 'Grades']);
    expect(tabs[0].getAttribute('aria-selected')).toBe('true');

    const first = screen.getByRole('list', { name: 'Options of question 1' });
    const options = within(first).getAllByRole('listitem');
    expect(options.map((o) => o.textContent)).toEqual(['A.Lagos', 'B.Abuja', 'C.Kano', 'D.Jos']);
    expect(options.map((o) => o.getAttribute('aria-current'))).toEqual([null, 'true', null, null]);
    expect(within(options[2]).getByRole('img', { name: 'Option C' }).getAttribute('src')).toBe(
      'https://example.test/kano.png',
    );
    const second = within(screen.getByRole('list', { name: 'Options of question 2' }))
      .getAllByRole('listitem')
      .map((o) => o.getAttribute('aria-current'));
    expect(second).toEqual(['true', null, null, null]);
    expect(
      within(screen.getByRole('listitem', { name: 'Question 1' })).getByText('5pt'),
    ).toBeTruthy();

    await openTab(/^Submissions/);
    expect(await screen.findByText('No submissions yet.')).toBeTruthy();
  });

  it('marks the answers, grades one student at once and offers Mark graded only then', async () => {
    const seeded = await seed();
    const channel = mount(seeded.teachers[0].token, seeded.school.id);
    const card = await aminasCard();
    const marks = within(card)
      .getAllByLabelText('mark')
      .map((m) => m.textContent);
    expect(marks).toEqual([' ✓', ' ✗']);
    expect(within(card).getByText('Submitted')).toBeTruthy();
    expect(within(card).getByText('Auto-score')).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'Mark graded' })).toBeNull();

    fireEvent.change(within(card).getByLabelText('Score for Amina Bello'), {
      target: { value: '8' },
    });
    fireEvent.click(within(card).getByRole('button', { name: 'Grade' }));
    await until(() => !!within(card).queryByText('Graded'));
    expect(channel.messages.includes('success: Grade saved')).toBe(true);
    expect(await serverAssignment()).toMatchObject({
      gradeEntries: [expect.objectContaining({ student: AMINA, score: 8, maxScore: 10 })],
    });

    fireEvent.click(await screen.findByRole('button', { name: 'Mark graded' }));
    await until(() =>
      channel.messages.includes(
        'success: Assignment marked as graded — students can see their results',
      ),
    );
    expect(screen.queryByRole('button', { name: 'Mark graded' })).toBeNull();
    expect((await serverAssignment()).isGraded).toBe(true);
  });

  it('grades only the students who take the subject, saving score and feedback of the rows with a score', async () => {
    const seeded = await seed();
    const channel = mount(seeded.teachers[0].token, seeded.school.id);
    await openTab(/^Grades$/);
    expect(await screen.findByText('Grade all students — 2 total')).toBeTruthy();
    expect(screen.getByLabelText('Grid score for Amina Bello')).toBeTruthy();
    expect(screen.queryByLabelText('Grid score for Bola Ade')).toBeNull();

    fireEvent.click(screen.getByRole('button', { name: 'Save all grades' }));
    fireEvent.change(screen.getByLabelText('Grid score for Chidi Okafor'), {
      target: { value: '6' },
    });
    fireEvent.change(screen.getByLabelText('Grid feedback for Chidi Okafor'), {
      target: { value: '  Show your working  ' },
    });
    fireEvent.click(screen.getByRole('button', { name: 'Save all grades' }));
    await until(() => channel.messages.includes('success: 1 grade(s) saved'));
    const sent = await suite.server.requests('BulkUpsertGradeEntries');
    expect(sent).toHaveLength(1);
    expect((sent[0].variables as Row).entries).toEqual([
      expect.objectContaining({
        studentId: CHIDI,
        score: 6,
        maxScore: 10,
        feedback: 'Show your working',
      }),
    ]);
    expect((await serverAssignment()).gradeEntries).toEqual([
      expect.objectContaining({ student: CHIDI, score: 6, feedback: 'Show your working' }),
    ]);
    // The saved grade stays in its row, as the server keeps it.
    await until(
      () =>
        (screen.getByLabelText('Grid feedback for Chidi Okafor') as HTMLInputElement).value ===
        'Show your working',
    );
  });

  it('says a closed assignment is reopened, and the server has it published again', async () => {
    const seeded = await seed({ status: 'CLOSED', submit: false });
    const channel = mount(seeded.teachers[0].token, seeded.school.id);
    fireEvent.click(await screen.findByRole('button', { name: 'Reopen' }));
    await until(() =>
      channel.messages.includes('success: Assignment reopened. Students can submit again.'),
    );
    expect(channel.messages.includes('success: Assignment published')).toBe(false);
    expect(await serverAssignment()).toMatchObject({ status: 'PUBLISHED', allowResponses: true });
    expect(await screen.findByRole('button', { name: 'Close' })).toBeTruthy();
  });

  it('shows a refused grade as the server words it and keeps the score typed', async () => {
    const seeded = await seed();
    const channel = mount(seeded.teachers[0].token, seeded.school.id);
    await openTab(/^Grades$/);
    const score = await screen.findByLabelText('Grid score for Amina Bello');
    fireEvent.change(score, { target: { value: '7' } });
    await suite.server.control('POST', '/fail', {
      operation: 'BulkUpsertGradeEntries',
      code: 'BAD_USER_INPUT',
      message: 'Amina Bello does not take Mathematics.',
    });
    fireEvent.click(screen.getByRole('button', { name: 'Save all grades' }));
    await until(() => channel.messages.includes('error: Amina Bello does not take Mathematics.'));
    expect((score as HTMLInputElement).value).toBe('7');
    expect((await serverAssignment()).gradeEntries).toEqual([]);
  });

  it('draws only safe resource addresses as links', async () => {
    const seeded = await seed();
    mount(seeded.teachers[0].token, seeded.school.id);
    const resources = await screen.findByRole('list', { name: 'Resources' });
    expect(within(resources).getByRole('link', { name: 'Notes' })).toBeTruthy();
    expect(within(resources).getByText('Trap').closest('a')).toBeNull();
  });

  it('edits without moving an untouched due date, and keeps the dialog on a refusal', async () => {
    const seeded = await seed();
    const channel = mount(seeded.teachers[0].token, seeded.school.id);
    fireEvent.click(await screen.findByRole('button', { name: '✎ Edit' }));
    const dialog = await screen.findByRole('dialog', { name: 'Edit Assignment' });
    const title = within(dialog).getByLabelText('Title *');
    fireEvent.change(title, { target: { value: '  ' } });
    expect(
      (within(dialog).getByRole('button', { name: 'Save changes' }) as HTMLButtonElement).disabled,
    ).toBe(true);
    fireEvent.change(title, { target: { value: '  World capitals  ' } });
    fireEvent.change(within(dialog).getByLabelText('Instructions (one per line)'), {
      target: { value: ' Read the map \n\n Answer both ' },
    });
    expect((within(dialog).getByLabelText(/^Total Points/) as HTMLInputElement).disabled).toBe(
      true,
    );
    fireEvent.click(within(dialog).getByRole('button', { name: 'Save changes' }));
    await until(() => channel.messages.includes('success: Assignment updated'));
    await until(() => !screen.queryByRole('dialog'));
    expect(screen.getByRole('heading', { name: 'World capitals' })).toBeTruthy();
    const [sent] = await suite.server.requests('UpdateAssignment');
    const input = (sent.variables as Row).input as Row;
    expect(input).toMatchObject({
      id: ASSIGNMENT,
      title: 'World capitals',
      instructions: ['Read the map', 'Answer both'],
      totalPoints: 10,
    });
    expect('dueDate' in input).toBe(false);
    expect((input.questions as Row[]).map((q) => q.id)).toEqual(['Q1', 'Q2']);

    // A refused change leaves the dialog open with the server's word.
    fireEvent.click(screen.getByRole('button', { name: '✎ Edit' }));
    const again = await screen.findByRole('dialog', { name: 'Edit Assignment' });
    await suite.server.control('POST', '/fail', {
      operation: 'UpdateAssignment',
      code: 'BAD_USER_INPUT',
      message: 'The assignment is locked.',
    });
    fireEvent.click(within(again).getByRole('button', { name: 'Save changes' }));
    await until(
      () => within(again).queryByRole('alert')?.textContent === 'The assignment is locked.',
    );
    expect(screen.getByRole('dialog', { name: 'Edit Assignment' })).toBe(again);
  });

  it('keeps a quick comment on a submission and posts to its thread', async () => {
    const seeded = await seed();
    mount(seeded.teachers[0].token, seeded.school.id);
    const card = await aminasCard();
    expect(within(card).getByText('Comments (0)')).toBeTruthy();
    fireEvent.change(within(card).getByLabelText('Teacher comment for Amina Bello'), {
      target: { value: 'Neat work' },
    });
    fireEvent.click(within(card).getByRole('button', { name: 'Save' }));
    await until(async () =>
      ((await serverAssignment()).submissions as Row[]).some(
        (x) => x.teacherComment === 'Neat work',
      ),
    );

    fireEvent.click(within(card).getByRole('button', { name: '+ Add comment' }));
    const post = within(card).getByRole('button', { name: 'Post' }) as HTMLButtonElement;
    expect(post.disabled).toBe(true);
    fireEvent.change(within(card).getByLabelText('Comment for Amina Bello'), {
      target: { value: '  Check question 2  ' },
    });
    fireEvent.click(post);
    expect(within(card).queryByRole('button', { name: 'Post' })).toBeNull();
    await until(() => !!within(card).queryByText('Comments (1)'));
    expect(within(card).getByText('Check question 2')).toBeTruthy();
    expect(within(card).getByText(/^Teacher · /)).toBeTruthy();
    const [sent] = await suite.server.requests('CommentOnSubmission');
    expect(((sent.variables as Row).input as Row).body).toBe('Check question 2');
  });
});
