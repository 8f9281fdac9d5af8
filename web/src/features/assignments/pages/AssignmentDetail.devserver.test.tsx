// @vitest-environment page
import { fireEvent, screen, within } from '@testing-library/react';
import { Route, Routes } from 'react-router-dom';
import { describe, expect, it } from 'vitest';
import { DB } from '../../../db';
import { setTeacher } from '../../../ui/store/personSlices';
import { pageServerSuite } from '../../../../test/support/pageServerSuite';
import { mountServerPage, until } from '../../../../test/support/serverPageWorld';
import { AssignmentDetail } from './AssignmentDetail';

const suite = pageServerSuite();

const CLASS = 'c2000000000000000000000a';
const SEC = 'a2000000000000000000000a';
const MATHS = 'b2000000000000000000000a';
const TEACHER = 'e2000000000000000000000a';
const AMINA = '52000000000000000000000a';
const CHIDI = '52000000000000000000000b';
const ASSIGNMENT = 'f2000000000000000000000a';

type Row = Record<string, unknown>;

async function seed() {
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
      subjects: [{ id: MATHS, name: 'Mathematics' }],
      students: [
        { id: AMINA, firstName: 'Amina', lastName: 'Bello', class: SEC },
        { id: CHIDI, firstName: 'Chidi', lastName: 'Okafor', class: SEC },
      ],
      assignments: [
        {
          id: ASSIGNMENT,
          title: 'Capitals',
          status: 'PUBLISHED',
          allowResponses: true,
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
            {
              id: 'Q1',
              question: '<p>Capital of Nigeria?</p>',
              questionType: 'MCQ',
              options: [
                { option: 'Lagos' },
                { option: 'Abuja' },
                { option: 'Kano' },
                { option: 'Jos' },
              ],
              answer: 'Abuja',
              points: 5,
            },
            {
              id: 'Q2',
              question: '<p>Largest city?</p>',
              questionType: 'MCQ',
              options: [
                { option: 'Lagos' },
                { option: 'Abuja' },
                { option: 'Kano' },
                { option: 'Jos' },
              ],
              answer: 'Lagos',
              points: 5,
            },
          ],
          gradeEntries: [],
          submissions: [],
        },
      ],
    },
  });
  for (const [id, firstName, lastName] of [
    [AMINA, 'Amina', 'Bello'],
    [CHIDI, 'Chidi', 'Okafor'],
  ])
    await DB.put(
      'students',
      {
        id,
        firstName,
        lastName,
        studentId: `S-${firstName}`,
        schoolId: seeded.school.id,
        classId: SEC,
      } as never,
      false,
    );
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

describe('the assignment page', () => {
  it('marks the answers, grades one student at once and offers Mark graded only then', async () => {
    const seeded = await seed();
    const channel = mount(seeded.teachers[0].token, seeded.school.id);
    const card = await screen.findByRole('listitem', { name: 'Amina Bello' });
    const marks = within(card)
      .getAllByLabelText('mark')
      .map((m) => m.textContent);
    expect(marks).toEqual(['✓', '✗']);
    expect(within(card).getByText('Submitted')).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'Mark graded' })).toBeNull();

    fireEvent.change(within(card).getByLabelText('Score for Amina Bello'), {
      target: { value: '8' },
    });
    fireEvent.click(within(card).getByRole('button', { name: 'Save grade' }));
    await until(() => !!within(card).queryByText('Graded'));
    expect(channel.messages.includes('success: Grade saved')).toBe(true);
    expect(await serverAssignment()).toMatchObject({
      gradeEntries: [expect.objectContaining({ student: AMINA, score: 8, maxScore: 10 })],
    });

    fireEvent.click(await screen.findByRole('button', { name: 'Mark graded' }));
    await until(() => !screen.queryByRole('button', { name: 'Mark graded' }));
    expect((await serverAssignment()).isGraded).toBe(true);
  });

  it('sends only the grid rows with a score', async () => {
    const seeded = await seed();
    const channel = mount(seeded.teachers[0].token, seeded.school.id);
    const input = await screen.findByLabelText('Grid score for Chidi Okafor');
    fireEvent.click(screen.getByRole('button', { name: 'Save Grades' }));
    fireEvent.change(input, { target: { value: '6' } });
    fireEvent.click(screen.getByRole('button', { name: 'Save Grades' }));
    await until(() => channel.messages.includes('success: 1 grade(s) saved'));
    const sent = await suite.server.requests('BulkUpsertGradeEntries');
    expect(sent).toHaveLength(1);
    expect((sent[0].variables as Row).entries).toEqual([
      expect.objectContaining({ studentId: CHIDI, score: 6, maxScore: 10 }),
    ]);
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
    const card = await screen.findByRole('listitem', { name: 'Amina Bello' });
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
