// @vitest-environment page
// The actions on a marked script against the devserver: the modify-once lock refused here
// before anything is sent, the requests and their decisions, and what works offline.
import { act } from '@testing-library/react';
import { describe, expect, test } from 'vitest';
import { DB } from '../../db';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { until } from '@test/support/serverPageWorld';
import { useGradeActions } from './hooks/useGradeActions';
import { LOCKED_TEXT } from './model/gradeRules';
import type { GradeRecord } from './model/gradeTypes';
import { gradeSchool, mountGrading, serverGrade, type GradeSchool } from './gradeTestWorld';

const suite = pageServerSuite();

type Actions = ReturnType<typeof useGradeActions>;
const probe: { actions: Actions | null } = { actions: null };
function Probe() {
  probe.actions = useGradeActions();
  return null;
}

async function withActions(
  s: GradeSchool,
  role: 'admin' | 'teacher',
  online = true,
): Promise<{ actions: () => Actions; toasts: () => Array<[string, string]> }> {
  probe.actions = null;
  const world = await mountGrading(suite, s, <Probe />, { role, online });
  await until(() => probe.actions !== null);
  return { actions: () => probe.actions!, toasts: () => world.toasts as Array<[string, string]> };
}

/** The grade as this computer holds it. */
const local = async (id: string) => (await DB.get('grade_records', id)) as GradeRecord | null;

const sentCount = async (operation: string) => (await suite.server.requests(operation)).length;

const adjustQ2 = (score: string) => [
  { questionId: 'Q1', score: '2', feedback: '' },
  { questionId: 'Q2', score, feedback: 'Fair attempt' },
];

describe('the modify-once lock', () => {
  type Role = 'admin' | 'teacher';
  type Action = 'approve' | 'adjust' | 'regrade';
  const cases: Array<[Role, 'OPEN' | 'LOCKED', Action, 'sent' | 'refused here']> = [
    ['teacher', 'LOCKED', 'approve', 'sent'],
    ['teacher', 'LOCKED', 'adjust', 'refused here'],
    ['teacher', 'LOCKED', 'regrade', 'refused here'],
    ['admin', 'LOCKED', 'adjust', 'sent'],
    ['teacher', 'OPEN', 'adjust', 'sent'],
  ];

  test.each(cases)('%s on a %s grade: %s is %s', async (role, lock, action, outcome) => {
    const s = await gradeSchool(suite, [
      { modificationLock: lock, percentage: 55, q1: 2, q2: 0.2 },
    ]);
    const { actions, toasts } = await withActions(s, role);
    const [id] = s.gradeIds;
    const grade = (await local(id))!;
    expect(grade).not.toBeNull();
    const operation = action === 'regrade' ? 'reGradeResponse' : 'reviewGrade';
    await act(async () => {
      if (action === 'approve') await actions().approveAsIs(grade, '');
      else if (action === 'adjust') await actions().saveAdjustments(grade, adjustQ2('0.4'), '');
      else await actions().regrade(grade, null);
    });
    if (outcome === 'refused here') {
      expect(toasts()).toContainEqual(['alert', LOCKED_TEXT]);
      expect(await sentCount(operation)).toBe(0);
      return;
    }
    await until(() => toasts().some(([, m]) => m === 'Grade review saved'));
    const held = (await serverGrade(suite, s, id))!;
    if (action === 'approve') {
      expect(held).toMatchObject({
        reviewStatus: 'APPROVED',
        teacherOverallFeedback: 'Approved as-is.',
        modificationLock: lock,
      });
    } else {
      // 2 + 0.4 of 4 points: 55% → 60%; the teacher's change locks the grade again.
      expect(held).toMatchObject({
        reviewStatus: 'EDITED',
        percentage: 60,
        modificationLock: role === 'teacher' ? 'LOCKED' : lock,
      });
      expect((await local(id))!.percentage).toBe(60);
    }
  });

  test('after an approved request one teacher change goes through and locks the grade again', async () => {
    const s = await gradeSchool(suite, [{ modificationLock: 'LOCKED', percentage: 55, q2: 0.2 }]);
    const [id] = s.gradeIds;
    const teacher = await withActions(s, 'teacher');
    await act(async () => {
      await teacher.actions().requestModification((await local(id))!, 'Misread the essay', {
        alertOnFailure: true,
      });
    });
    expect(teacher.toasts()).toContainEqual([
      'success',
      'Modification requested — awaiting admin approval.',
    ]);
    expect((await local(id))!.modificationRequestStatus).toBe('PENDING');

    const admin = await withActions(s, 'admin');
    await act(async () => {
      await admin.actions().decideModification((await local(id))!, true);
    });
    expect(admin.toasts()).toContainEqual(['success', 'Modification approved']);
    expect(await local(id)).toMatchObject({
      modificationLock: 'OPEN',
      modificationRequestStatus: 'NONE',
    });

    const again = await withActions(s, 'teacher');
    await act(async () => {
      await again.actions().saveAdjustments((await local(id))!, adjustQ2('0.4'), '');
    });
    await until(() => again.toasts().some(([, m]) => m === 'Grade review saved'));
    const held = (await serverGrade(suite, s, id))!;
    expect(held.modificationLock).toBe('LOCKED');
    expect(held.modificationHistory).toEqual([
      expect.objectContaining({
        action: 'TEACHER_EDIT',
        previousPercentage: 55,
        newPercentage: 60,
      }),
    ]);
  });

  test('offline every action but the administrator\u2019s delete saves nothing', async () => {
    const s = await gradeSchool(suite, [{}]);
    const [id] = s.gradeIds;
    // The records are pulled online first; the page then loses the network.
    await withActions(s, 'teacher');
    const offline = await withActions(s, 'teacher', false);
    const grade = (await local(id))!;
    const done: boolean[] = [];
    await act(async () => {
      const a = offline.actions();
      done.push(await a.approveAsIs(grade, ''));
      done.push(await a.saveAdjustments(grade, adjustQ2('1'), ''));
      done.push(await a.regrade(grade, null));
      done.push(await a.requestModification(grade, '', { alertOnFailure: false }));
      done.push(await a.deleteGrade(grade, 'Grade deleted'));
    });
    expect(done).toEqual([false, false, false, false, false]);
    expect(offline.toasts()).toContainEqual(['error', 'Could not save changes offline.']);
    expect(offline.toasts().some(([k]) => k === 'success')).toBe(false);
    expect(await local(id)).toMatchObject({ reviewStatus: 'PENDING', deletionStatus: 'NONE' });
    expect(await DB.getPendingChanges('grade_records')).toEqual([]);
  });
});

describe('deletion', () => {
  test("a teacher's delete waits for the administrator, whose approval removes it", async () => {
    const s = await gradeSchool(suite, [{}]);
    const [id] = s.gradeIds;
    const teacher = await withActions(s, 'teacher');
    await act(async () => {
      await teacher.actions().deleteGrade((await local(id))!, 'Grade deleted');
    });
    expect(teacher.toasts()).toContainEqual([
      'success',
      'Deletion requested — awaiting admin approval.',
    ]);
    expect(await local(id)).toMatchObject({ deletionStatus: 'PENDING' });
    expect(await serverGrade(suite, s, id)).toMatchObject({ deletionStatus: 'PENDING' });

    const admin = await withActions(s, 'admin');
    await act(async () => {
      await admin.actions().decideDeletion((await local(id))!, true);
    });
    expect(admin.toasts()).toContainEqual(['success', 'Deletion approved']);
    expect(await local(id)).toBeNull();
    expect(await serverGrade(suite, s, id)).toBeNull();
  });

  test("the administrator's delete offline removes it here and the next sync removes it there", async () => {
    const s = await gradeSchool(suite, [{}]);
    const [id] = s.gradeIds;
    await withActions(s, 'admin');
    const offline = await withActions(s, 'admin', false);
    await act(async () => {
      await offline.actions().deleteGrade((await local(id))!, 'Grade deleted');
    });
    expect(await local(id)).toBeNull();
    expect(await serverGrade(suite, s, id)).not.toBeNull();

    await mountGrading(suite, s, <Probe />, { role: 'admin' });
    await until(async () => (await serverGrade(suite, s, id)) === null);
  });
});
