// @vitest-environment page
// The administrator's request queues and the staff screen "Result Changes" against the
// devserver.
import { fireEvent, screen, within } from '@testing-library/react';
import { describe, expect, test } from 'vitest';
import { DB } from '../../db';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { mountServerPage, shows, until } from '@test/support/serverPageWorld';
import {
  GradeDeletionRequestsPage,
  GradeModificationRequestsPage,
} from './pages/GradeRequestsPage';
import { ResultChangesPage, scoreText } from './pages/ResultChangesPage';
import { gradeSchool, mountGrading, serverGrade } from './gradeTestWorld';

const suite = pageServerSuite();

describe('the request queues', () => {
  test('two deletion requests with their reasons; approving one removes it everywhere', async () => {
    const s = await gradeSchool(suite, [
      { first: 'ada', deletionStatus: 'PENDING', deletionReason: 'Sat the wrong paper' },
      { first: 'bola', deletionStatus: 'PENDING', deletionReason: 'Duplicate script' },
      { first: 'chi' },
    ]);
    const world = await mountGrading(suite, s, <GradeDeletionRequestsPage />, { role: 'admin' });
    await until(shows('2 pending'));
    expect(screen.getByText('"Sat the wrong paper"')).toBeTruthy();
    expect(screen.getByText('"Duplicate script"')).toBeTruthy();
    expect(screen.getAllByText('mathematics · 50% · 4 pts')).toHaveLength(2);
    const ada = screen.getByRole('article', { name: 'Ada Ayo' });
    fireEvent.click(within(ada).getByRole('button', { name: 'Approve' }));
    await until(() => world.toasts.some(([, m]) => m === 'Deletion approved'));
    await until(shows('1 pending'));
    expect(screen.queryByRole('article', { name: 'Ada Ayo' })).toBeNull();
    expect(await DB.get('grade_records', s.gradeIds[0])).toBeNull();
    expect(await serverGrade(suite, s, s.gradeIds[0])).toBeNull();
  });

  test('a refused modification request leaves the queue and keeps the lock', async () => {
    const s = await gradeSchool(suite, [
      {
        first: 'ada',
        modificationLock: 'LOCKED',
        modificationRequestStatus: 'PENDING',
        modificationRequestReason: 'Misread',
      },
    ]);
    const world = await mountGrading(suite, s, <GradeModificationRequestsPage />, {
      role: 'admin',
    });
    await until(shows('1 pending'));
    fireEvent.click(screen.getByRole('button', { name: 'Reject' }));
    await until(() => world.toasts.some(([, m]) => m === 'Modification request rejected'));
    await until(shows('No pending grade-modification requests.'));
    expect(await serverGrade(suite, s, s.gradeIds[0])).toMatchObject({
      modificationLock: 'LOCKED',
      modificationRequestStatus: 'REJECTED',
    });
  });
});

describe('Result Changes', () => {
  test.each([
    [{ score: 7, total: 10 }, '7 / 10'],
    [{ score: 7, total: null }, '7'],
    [{ score: null, total: 10 }, ''],
  ])('a score of %o reads "%s"', (row, text) => {
    expect(scoreText(row)).toBe(text);
  });

  test('staff holding EDIT_RESULTS see the requests and refuse one', async () => {
    const s = await gradeSchool(suite, [
      {
        first: 'ada',
        deletionStatus: 'PENDING',
        deletionReason: 'Wrong student',
        deletionRequestedAt: '2026-11-03T10:00:00.000Z',
        teacherTotalScore: 7,
        aiMaxPossibleScore: 10,
      },
    ]);
    const staff = await suite.server.control<{ staff: { token: string }[] }>('POST', '/seed', {
      schoolId: s.schoolId,
      staff: [{ email: 'rita@school.test', firstName: 'Rita', permissions: ['EDIT_RESULTS'] }],
    });
    const world = mountServerPage(suite, staff.staff[0].token, <ResultChangesPage />);
    await until(shows('Wrong student'));
    const row = screen.getByText('Wrong student').closest('tr')!;
    const badge = within(row).getByText('Delete grade');
    expect(badge.className).toMatch(/bad/);
    expect(within(row).getByText('7 / 10')).toBeTruthy();
    expect(within(row).getByText('03 Nov 2026')).toBeTruthy();
    fireEvent.click(within(row).getByRole('button', { name: 'Refuse' }));
    await until(() => world.messages.includes('success: Request refused'));
    await until(shows('No requests are waiting.'));
    expect(await serverGrade(suite, s, s.gradeIds[0])).toMatchObject({
      deletionStatus: 'REJECTED',
    });
  });
});
