// @vitest-environment page
// The set pages against the devserver: the grade list's pills and order, one student's script,
// the review panel on a locked grade, the statistics, and the administrator's set page before
// and after its first script; the teacher's set page fetched when not stored here.
import { cleanup, fireEvent, screen, within } from '@testing-library/react';
import { describe, expect, test } from 'vitest';
import { DB } from '../../db';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { shows, until } from '@test/support/serverPageWorld';
import { AdminQuestionSetPage } from './pages/AdminQuestionSetPage';
import { TeacherQuestionSetPage } from './pages/TeacherQuestionSetPage';
import { gradeSchool, mountGrading, serverGrade, type GradeSchool } from './gradeTestWorld';

const suite = pageServerSuite();

const adminPage = (s: GradeSchool, online = true) =>
  mountGrading(suite, s, <AdminQuestionSetPage />, {
    role: 'admin',
    online,
    path: `/admin/questions/${s.setId}`,
    route: '/admin/questions/:id',
  });
const teacherPage = (s: GradeSchool) =>
  mountGrading(suite, s, <TeacherQuestionSetPage />, {
    role: 'teacher',
    path: `/teacher/questions/${s.setId}`,
  });

const cardNames = () =>
  screen
    .queryAllByRole('article')
    .map((a) => a.getAttribute('aria-label')!.replace('Grade of ', ''));

/** The text of the confirmation the page asks, answered with `yes`. */
async function answerConfirm(yes: boolean): Promise<string> {
  await until(() => document.querySelector('[role="alertdialog"]') !== null);
  const box = document.querySelector('[role="alertdialog"]') as HTMLElement;
  const text = box.getAttribute('aria-label') ?? '';
  const buttons = within(box).getAllByRole('button');
  fireEvent.click(yes ? buttons[buttons.length - 1] : buttons[0]);
  return text;
}

describe('the grade page', () => {
  test('status pills and their counts, and sorting the total twice flips the order', async () => {
    const s = await gradeSchool(suite, [
      { first: 'ada', percentage: 30, reviewStatus: 'EDITED' },
      { first: 'bola', percentage: 90, reviewStatus: 'PENDING' },
      { first: 'chi', percentage: 60, reviewStatus: 'EDITED' },
    ]);
    await adminPage(s);
    await until(() => cardNames().length === 3);
    expect(screen.getByText('Mathematics Question')).toBeTruthy();
    const status = screen.getByRole('group', { name: 'Status' });
    fireEvent.click(within(status).getByRole('button', { name: 'Edited' }));
    expect(cardNames().sort()).toEqual(['Ada Ayo', 'Chi Ayo']);
    expect(screen.getByText('2 grades')).toBeTruthy();
    fireEvent.click(within(status).getByRole('button', { name: 'All' }));
    const sort = screen.getByRole('group', { name: 'Sort grades' });
    fireEvent.click(within(sort).getByRole('button', { name: /^Total/ }));
    expect(cardNames()).toEqual(['Ada Ayo', 'Chi Ayo', 'Bola Ayo']);
    fireEvent.click(within(sort).getByRole('button', { name: /^Total/ }));
    expect(cardNames()).toEqual(['Bola Ayo', 'Chi Ayo', 'Ada Ayo']);
  });

  test("one student's script: labels by section, marks by colour, the teacher's total once edited", async () => {
    const s = await gradeSchool(suite, [
      {
        first: 'ada',
        percentage: 75,
        reviewStatus: 'EDITED',
        teacherTotalScore: 3,
        q1: 2,
        q2: 1,
      },
    ]);
    await adminPage(s);
    // The card is named once the student's record is read, which may come after the card.
    await until(() => cardNames().join() === 'Ada Ayo');
    fireEvent.click(screen.getByRole('article', { name: 'Grade of Ada Ayo' }));
    const view = await screen.findByRole('region', { name: 'Individual Performance' });
    expect(within(view).getByText('3 / 4 pts')).toBeTruthy();
    expect(within(view).getByText('2/2 Points').className).toMatch(/correct/);
    expect(within(view).getByText('1/2 Points').className).toMatch(/fair/);
    fireEvent.click(within(view).getByRole('button', { name: 'Edit grade' }));
    const panel = screen.getByRole('dialog', { name: 'Review AI Grading' });
    expect(within(panel).getByText('Objectives · Question 1')).toBeTruthy();
    expect(within(panel).getByText('Theory · Question 1')).toBeTruthy();
    // The administrator is never held by the lock.
    expect(within(panel).getByRole('button', { name: 'Save Adjustments' })).toBeTruthy();
  });

  test('a teacher on a locked grade approves as-is and asks for permission to edit', async () => {
    const s = await gradeSchool(suite, [{ first: 'ada', modificationLock: 'LOCKED' }]);
    const world = await teacherPage(s);
    // The card is named once the student's record is read, which may come after the card.
    await until(() => cardNames().join() === 'Ada Ayo');
    fireEvent.click(screen.getByRole('article', { name: 'Grade of Ada Ayo' }));
    const view = await screen.findByRole('region', { name: 'Individual Performance' });
    expect(
      (within(view).getByRole('button', { name: /Re-grade response/ }) as HTMLButtonElement)
        .disabled,
    ).toBe(true);
    fireEvent.click(within(view).getByRole('button', { name: 'Edit grade' }));
    let panel = screen.getByRole('dialog', { name: 'Review AI Grading' });
    expect(within(panel).getByText('Modification locked')).toBeTruthy();
    expect(within(panel).queryByRole('button', { name: 'Save Adjustments' })).toBeNull();
    fireEvent.change(
      within(panel).getByLabelText('Why do you need to modify this grade again? (optional)'),
      { target: { value: 'Misread the essay' } },
    );
    fireEvent.click(within(panel).getByRole('button', { name: 'Request permission to edit' }));
    await until(() =>
      world.toasts.some(([, m]) => m === 'Modification requested — awaiting admin approval.'),
    );
    panel = screen.getByRole('dialog', { name: 'Review AI Grading' });
    await until(() => within(panel).queryByText('Permission requested') !== null);
    fireEvent.click(within(panel).getByRole('button', { name: '✓ Approve as-is' }));
    await until(() => world.toasts.some(([, m]) => m === 'Grade review saved'));
    expect(await serverGrade(suite, s, s.gradeIds[0])).toMatchObject({
      reviewStatus: 'APPROVED',
      modificationRequestStatus: 'PENDING',
      modificationRequestReason: 'Misread the essay',
    });
  });

  test('statistics of 40, 70, 70 and a missing one', async () => {
    const s = await gradeSchool(suite, [
      { first: 'ada', percentage: 40 },
      { first: 'bola', percentage: 70 },
      { first: 'chi', percentage: 70 },
      { first: 'dan', percentage: null },
    ]);
    await adminPage(s);
    await until(() => cardNames().length === 4);
    fireEvent.click(screen.getByRole('tab', { name: 'Analytics' }));
    const stats = screen.getByRole('region', { name: 'Analytics' });
    expect(within(stats).getByText('60%')).toBeTruthy();
    expect(within(stats).getByText('40% - 70%')).toBeTruthy();
    expect(within(stats).getByText('Bola Ayo')).toBeTruthy();
    expect(within(stats).getByText('Ada Ayo')).toBeTruthy();
  });

  test('deleting the set names its one grade record', async () => {
    const s = await gradeSchool(suite, [{ first: 'ada' }]);
    const world = await adminPage(s);
    await until(() => cardNames().length === 1);
    // The header's delete comes before the cards' own.
    fireEvent.click(screen.getAllByRole('button', { name: 'Delete' })[0]);
    expect(await answerConfirm(true)).toBe(
      'Delete Question? This question has 1 grade record that will also be deleted. This cannot be reversed.',
    );
    await until(() => world.toasts.some(([, m]) => m === 'Question deleted successfully'));
    expect(await DB.get('questions', s.setId)).toBeNull();
    expect(await serverGrade(suite, s, s.gradeIds[0])).toBeNull();
  });
});

describe('the set pages', () => {
  test('without scripts the administrator may approve, and disapproves with a reason', async () => {
    const s = await gradeSchool(suite, [], { status: 'PENDING' });
    const world = await adminPage(s);
    await until(shows('Pending Mathematics Paper 1 Question for'));
    expect(screen.getByRole('button', { name: 'Approve' })).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Disapprove' }));
    const form = screen.getByRole('dialog', { name: 'Disapprove Question' });
    fireEvent.change(within(form).getByLabelText('Enter a reason'), {
      target: { value: 'Fix Q1' },
    });
    fireEvent.click(within(form).getByRole('button', { name: 'Disapprove' }));
    await until(() => world.toasts.some(([, m]) => m === 'Question disapproved'));
    await until(shows('Disapproved Mathematics Paper 1 Question for'));
    expect(screen.queryByRole('button', { name: 'Disapprove' })).toBeNull();
  });

  test('disapproving a set whose first script reached the server is refused', async () => {
    const s = await gradeSchool(suite, [], { status: 'PENDING' });
    const world = await adminPage(s);
    await until(shows('Pending Mathematics Paper 1 Question for'));
    await suite.server.control('POST', '/seed', {
      schoolId: s.schoolId,
      records: { grade_records: [{ question: s.setId, percentage: 40 }] },
    });
    fireEvent.click(screen.getByRole('button', { name: 'Disapprove' }));
    const form = screen.getByRole('dialog', { name: 'Disapprove Question' });
    fireEvent.change(within(form).getByLabelText('Enter a reason'), { target: { value: 'Late' } });
    fireEvent.click(within(form).getByRole('button', { name: 'Disapprove' }));
    await until(() =>
      world.toasts.some(([k, m]) => k === 'error' && m === 'Question has responses'),
    );
    // The dialog stays open with the reason, and the set stays as it was.
    expect(screen.getByRole('dialog', { name: 'Disapprove Question' })).toBeTruthy();
    expect(((await DB.get('questions', s.setId)) as { status: string }).status).toBe('PENDING');
  });

  test("the teacher's set not stored here is fetched and kept; one the server doesn't know says so; a failed fetch says Oops!", async () => {
    const s = await gradeSchool(suite, [{ first: 'ada' }]);
    const pull = ['grade_records', 'students', 'subjects', 'teachers'];
    await mountGrading(suite, s, <TeacherQuestionSetPage />, {
      role: 'teacher',
      path: `/teacher/questions/${s.setId}`,
      pull,
    });
    await until(async () => (await DB.get('questions', s.setId)) !== null);
    await until(() => cardNames().length === 1);
    cleanup();

    const unknown = await mountGrading(suite, s, <TeacherQuestionSetPage />, {
      role: 'teacher',
      path: `/teacher/questions/${'0'.repeat(24)}`,
      pull,
    });
    await until(() => screen.queryByText('This question set could not be found.') !== null);
    expect(screen.getAllByRole('button').map((b) => b.textContent)).toEqual(['Back to questions']);
    expect(unknown.toasts.filter(([k]) => k === 'alert')).toEqual([]);
    cleanup();

    // With the server out of reach nothing says the set doesn't exist: the alert says so.
    const missing = await mountGrading(suite, s, <TeacherQuestionSetPage />, {
      role: 'teacher',
      reachable: false,
      path: `/teacher/questions/${'0'.repeat(24)}`,
      pull: [],
    });
    await until(() => missing.toasts.some(([k]) => k === 'alert'));
    expect(screen.getByText('This question set could not be loaded.')).toBeTruthy();
    expect(missing.store.getState().notification).toMatchObject({
      header: 'Oops!',
      message:
        'We had trouble loading the question from the server. Don’t worry—your saved question is ready.',
    });
    // Leaving the page takes its alert away, so it doesn't cover the next screen.
    cleanup();
    expect(missing.store.getState().notification.message).toBe('');
  });
});
