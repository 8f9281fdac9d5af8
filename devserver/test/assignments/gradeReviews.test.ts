/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print, type DocumentNode } from 'graphql';
import { describe, expect, it } from 'vitest';
import {
  GRADE_CHANGE_REQUESTS,
  GRADE_DELETE,
  RE_GRADE_RESPONSE,
  REQUEST_GRADE_MODIFICATION,
  REVIEW_GRADE,
  REVIEW_GRADE_CHANGE,
  REVIEW_GRADE_DELETION,
  REVIEW_GRADE_MODIFICATION_REQUEST,
  REVIEW_GRADE_REMOVAL,
} from '../../../web/src/features/grading/api/gradeReviewDocuments.js';
import { codeOf, useServer, type GqlAnswer } from '../support/harness.js';
import { changeId, pullAll, push } from '../support/syncHelpers.js';

const LOCKED =
  'This grade has already been modified once. Request permission from your admin to edit it again.';

/** A two-question paper: one choice question (key "4", 2 points) and one essay (2 points). */
const sections = [
  {
    id: 'S1',
    name: 'Theory',
    type: 'ANY',
    questions: [
      { id: 'Q1', questionType: 'MCQ', answer: '4', points: 2, options: ['1', '2', '3', '4'] },
      { id: 'Q2', questionType: 'ESSAY', answer: '', points: 2 },
    ],
  },
];

const aiAnswers = (q1: number, q2: number) => [
  { questionId: 'Q1', aiUsed: true, aiTotalScore: q1, aiMaxPossibleScore: 2, aiCriteria: [] },
  { questionId: 'Q2', aiUsed: true, aiTotalScore: q2, aiMaxPossibleScore: 2, aiCriteria: [] },
];

describe('grade review and the modify-once lock', () => {
  const s = useServer();

  async function school(grade: Record<string, unknown> = {}) {
    const out = await s.client.seed({
      teachers: [
        { email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' },
        { email: 'tunde@school.test', firstName: 'Tunde', lastName: 'Ade' },
      ],
      staff: [
        { email: 'results@school.test', firstName: 'Rita', permissions: ['EDIT_RESULTS'] },
        { email: 'clerk@school.test', firstName: 'Carl' },
      ],
      records: {
        subjects: [{ name: 'Mathematics' }],
        students: [{ firstName: 'Bola', lastName: 'Ayo', studentId: 'HT-001' }],
      },
    });
    const ada = out.teachers[0];
    const seeded = await s.client.control('POST', '/seed', {
      schoolId: out.school.id,
      records: {
        questions: [
          {
            teacher: ada.id,
            subject: out.records.subjects[0],
            status: 'APPROVED',
            totalPoints: 4,
            sections,
          },
        ],
      },
    });
    const set = (seeded.records as any).questions[0];
    const made = await s.client.control('POST', '/seed', {
      schoolId: out.school.id,
      records: {
        grade_records: [
          {
            question: set,
            student: out.records.students[0],
            subject: out.records.subjects[0],
            teacher: ada.id,
            percentage: 50,
            aiUsed: true,
            aiTotalScore: 2,
            aiMaxPossibleScore: 4,
            aiAnswers: aiAnswers(2, 0),
            submittedAnswers: [
              { id: 'Q1', answer: '4', sectionId: 'S1' },
              { id: 'Q2', answer: 'An essay', sectionId: 'S1' },
            ],
            reviewStatus: 'PENDING',
            modificationLock: 'OPEN',
            modificationRequestStatus: 'NONE',
            deletionStatus: 'NONE',
            ...grade,
          },
        ],
      },
    });
    const gradeId = (made.records as any).grade_records[0];
    const as =
      (token: string) =>
      (doc: DocumentNode, v: Record<string, unknown> = {}) =>
        s.client.gql(print(doc), v, token);
    return {
      out,
      set,
      gradeId,
      admin: as(out.school.token),
      ada: as(ada.token),
      tunde: as(out.teachers[1].token),
      rita: as(out.staff[0].token),
      carl: as(out.staff[1].token),
    };
  }

  const stored = async (w: Awaited<ReturnType<typeof school>>) => {
    const pulled = await pullAll(s.client, 'GetGradeRecordChanges', w.out.school.token, {
      id: w.out.school.id,
      type: 'admin',
    });
    return pulled.items.find((i: any) => i.id === w.gradeId) as any;
  };

  const adjust = (gradeId: string, q1: number) => ({
    input: {
      gradeId,
      adjustments: [{ questionId: 'Q1', teacherAdjustedScore: q1, teacherFeedback: 'Checked' }],
    },
  });
  const approveAsIs = (gradeId: string) => ({
    input: { gradeId, adjustments: [], teacherOverallFeedback: 'Approved as-is.' },
  });
  const regrade = (w: Awaited<ReturnType<typeof school>>) => ({
    input: { gradeId: w.gradeId, questionId: w.set },
  });

  type Who = 'ada' | 'admin';
  type Action = 'approve' | 'adjust' | 'regrade';
  const cases: Array<[Who, 'OPEN' | 'LOCKED', Action, 'done' | 'refused']> = [
    ['ada', 'OPEN', 'approve', 'done'],
    ['ada', 'OPEN', 'adjust', 'done'],
    ['ada', 'OPEN', 'regrade', 'done'],
    ['ada', 'LOCKED', 'approve', 'done'],
    ['ada', 'LOCKED', 'adjust', 'refused'],
    ['ada', 'LOCKED', 'regrade', 'refused'],
    ['admin', 'LOCKED', 'adjust', 'done'],
    ['admin', 'LOCKED', 'regrade', 'done'],
  ];

  it.each(cases)('%s on a %s grade: %s is %s', async (who, lock, action, outcome) => {
    const w = await school({ modificationLock: lock });
    const send = w[who];
    const answer =
      action === 'approve'
        ? await send(REVIEW_GRADE, approveAsIs(w.gradeId))
        : action === 'adjust'
          ? await send(REVIEW_GRADE, adjust(w.gradeId, 1))
          : await send(RE_GRADE_RESPONSE, regrade(w));
    const after = await stored(w);
    if (outcome === 'refused') {
      expect(codeOf(answer)).toBe('FORBIDDEN');
      expect(answer.errors![0].message).toBe(LOCKED);
      expect(after).toMatchObject({ percentage: 50, reviewStatus: 'PENDING' });
      expect(after.modificationHistory ?? []).toEqual([]);
      return;
    }
    expect(answer.errors).toBeUndefined();
    const changesMarks = action !== 'approve';
    // A teacher's change of marks locks the grade; approving unchanged and the admin never do.
    const lockAfter = changesMarks && who === 'ada' ? 'LOCKED' : lock;
    expect(after.modificationLock).toBe(lockAfter);
    expect(after.modificationHistory ?? []).toHaveLength(changesMarks ? 1 : 0);
    if (action === 'approve') expect(after.reviewStatus).toBe('APPROVED');
  });

  it('adjusting recomputes the score; approval of a request opens the grade for one change', async () => {
    const w = await school({ percentage: 55, aiAnswers: aiAnswers(2, 0.2) });
    // 55% → Q1 stays 2, Q2 0.2 → 0.4: 2.4 of 4 points is 60%.
    const first = await w.ada(REVIEW_GRADE, {
      input: {
        gradeId: w.gradeId,
        adjustments: [{ questionId: 'Q2', teacherAdjustedScore: 0.4, teacherFeedback: 'Fair' }],
      },
    });
    expect(first.data!.reviewGrade).toMatchObject({
      reviewStatus: 'EDITED',
      percentage: 60,
      teacherTotalScore: 2.4,
      modificationLock: 'LOCKED',
    });
    let after = await stored(w);
    expect(after.modificationHistory[0]).toMatchObject({
      action: 'TEACHER_EDIT',
      previousPercentage: 55,
      newPercentage: 60,
    });

    const ask = await w.ada(REQUEST_GRADE_MODIFICATION, {
      input: { gradeId: w.gradeId, reason: 'Misread the essay' },
    });
    expect(ask.data!.requestGradeModification).toMatchObject({ success: true });
    const again = await w.ada(REQUEST_GRADE_MODIFICATION, { input: { gradeId: w.gradeId } });
    expect(again.data!.requestGradeModification).toMatchObject({ success: false });

    // Only the administrator and staff holding EDIT_RESULTS decide.
    for (const outsider of [w.ada, w.carl]) {
      const refused = await outsider(REVIEW_GRADE_MODIFICATION_REQUEST, {
        input: { gradeId: w.gradeId, approve: true },
      });
      expect(codeOf(refused)).toBe('FORBIDDEN');
    }
    const listed = await w.rita(GRADE_CHANGE_REQUESTS);
    expect(listed.data!.gradeChangeRequests).toEqual([
      expect.objectContaining({
        gradeId: w.gradeId,
        kind: 'CHANGE',
        studentName: 'Bola Ayo',
        subjectName: 'Mathematics',
        score: 2.4,
        total: 4,
        reason: 'Misread the essay',
        requestedByName: 'Ada Obi',
      }),
    ]);
    const approved = await w.rita(REVIEW_GRADE_CHANGE, {
      input: { gradeId: w.gradeId, approve: true },
    });
    expect(approved.data!.reviewGradeModificationRequest).toMatchObject({ success: true });
    after = await stored(w);
    expect(after).toMatchObject({ modificationLock: 'OPEN', modificationRequestStatus: 'NONE' });

    const second = await w.ada(REVIEW_GRADE, adjust(w.gradeId, 1));
    expect(second.errors).toBeUndefined();
    after = await stored(w);
    expect(after.modificationLock).toBe('LOCKED');
    expect(after.modificationHistory[1]).toMatchObject({
      action: 'TEACHER_EDIT',
      previousPercentage: 60,
      reason: 'Misread the essay',
    });
    const third = await w.ada(REVIEW_GRADE, adjust(w.gradeId, 2));
    expect(third.errors![0].message).toBe(LOCKED);
  });

  it('a refused request keeps the lock and may be asked again', async () => {
    const w = await school({ modificationLock: 'LOCKED' });
    await w.ada(REQUEST_GRADE_MODIFICATION, { input: { gradeId: w.gradeId } });
    const refused = await w.admin(REVIEW_GRADE_MODIFICATION_REQUEST, {
      input: { gradeId: w.gradeId, approve: false },
    });
    expect(refused.data!.reviewGradeModificationRequest).toMatchObject({ success: true });
    expect(await stored(w)).toMatchObject({
      modificationLock: 'LOCKED',
      modificationRequestStatus: 'REJECTED',
    });
    const asked = await w.ada(REQUEST_GRADE_MODIFICATION, { input: { gradeId: w.gradeId } });
    expect(asked.data!.requestGradeModification).toMatchObject({ success: true });
  });

  it('regrades choice answers by their key and gives other answers half their points', async () => {
    const w = await school();
    const answer = await w.ada(RE_GRADE_RESPONSE, {
      input: {
        gradeId: w.gradeId,
        questionId: w.set,
        submittedAnswers: [
          { id: 'Q1', answer: ' 4 ', sectionId: 'S1' },
          { id: 'Q2', answer: 'An essay', sectionId: 'S1' },
        ],
      },
    });
    const regraded = answer.data!.reGradeResponse as any;
    expect(regraded).toMatchObject({
      percentage: 75,
      aiTotalScore: 3,
      aiMaxPossibleScore: 4,
      reviewStatus: 'PENDING',
      modificationLock: 'LOCKED',
      student: { firstName: 'Bola', studentId: 'HT-001' },
    });
    expect(regraded.aiAnswers.map((a: any) => a.aiTotalScore)).toEqual([2, 1]);
    expect(regraded.regradedAt).toBeTruthy();
    const wrong = await w.admin(RE_GRADE_RESPONSE, {
      input: { gradeId: w.gradeId, submittedAnswers: [{ id: 'Q1', answer: '3' }] },
    });
    expect((wrong.data!.reGradeResponse as any).percentage).toBe(0);
    expect((await stored(w)).modificationHistory.map((h: any) => h.action)).toEqual([
      'REGRADE',
      'ADMIN_REGRADE',
    ]);
  });

  it("refuses bad adjustments and a colleague's or another school's grade", async () => {
    const w = await school();
    const bad: Array<[string, Promise<GqlAnswer>, string]> = [
      ['above the points', w.ada(REVIEW_GRADE, adjust(w.gradeId, 3)), 'BAD_USER_INPUT'],
      ['below zero', w.ada(REVIEW_GRADE, adjust(w.gradeId, -1)), 'BAD_USER_INPUT'],
      [
        'an unknown question',
        w.ada(REVIEW_GRADE, {
          input: {
            gradeId: w.gradeId,
            adjustments: [{ questionId: 'Q9', teacherAdjustedScore: 1 }],
          },
        }),
        'BAD_USER_INPUT',
      ],
      ['a colleague reviews', w.tunde(REVIEW_GRADE, approveAsIs(w.gradeId)), 'FORBIDDEN'],
      ['a colleague deletes', w.tunde(GRADE_DELETE, { id: w.gradeId }), 'FORBIDDEN'],
      ['staff review', w.rita(REVIEW_GRADE, approveAsIs(w.gradeId)), 'FORBIDDEN'],
      ['no such grade', w.admin(REVIEW_GRADE, approveAsIs('0'.repeat(24))), 'NOT_FOUND'],
      ['clerk lists requests', w.carl(GRADE_CHANGE_REQUESTS), 'FORBIDDEN'],
    ];
    for (const [label, sent, code] of bad)
      expect([label, codeOf(await sent)]).toEqual([label, code]);
    expect(await stored(w)).toMatchObject({ percentage: 50, reviewStatus: 'PENDING' });

    const other = await s.client.seed({
      school: { email: 'other@school.test', password: 'otherpass', name: 'Other' },
    });
    const foreign = await s.client.gql(
      print(REVIEW_GRADE),
      approveAsIs(w.gradeId),
      other.school.token,
    );
    expect(codeOf(foreign)).toBe('NOT_FOUND');
  });

  it("a teacher's delete is a request; the decision removes the grade or keeps it", async () => {
    const w = await school();
    const asked = await w.ada(GRADE_DELETE, { id: w.gradeId });
    expect(asked.data!.gradeDelete).toMatchObject({ success: true, deleted: false });
    expect(await stored(w)).toMatchObject({ deletionStatus: 'PENDING' });
    const listed = await w.admin(GRADE_CHANGE_REQUESTS);
    expect((listed.data!.gradeChangeRequests as any[]).map((r) => r.kind)).toEqual(['DELETE']);

    const refused = await w.admin(REVIEW_GRADE_DELETION, {
      input: { gradeId: w.gradeId, approve: false },
    });
    expect(refused.data!.reviewGradeDeletion).toMatchObject({ success: true, deleted: false });
    expect(await stored(w)).toMatchObject({ deletionStatus: 'REJECTED' });

    await w.ada(GRADE_DELETE, { id: w.gradeId });
    const approved = await w.rita(REVIEW_GRADE_REMOVAL, {
      input: { gradeId: w.gradeId, approve: true },
    });
    expect(approved.data!.reviewGradeDeletion).toMatchObject({ success: true });
    expect(await stored(w)).toBeUndefined();
  });

  it("the admin's delete removes at once; a teacher's push cannot change or drop a marked script", async () => {
    const w = await school();
    const teacher = w.out.teachers[0];
    for (const change of [
      { operation: 'update', data: { percentage: 100 } },
      { operation: 'delete' },
    ]) {
      const sent = await push(
        s.client,
        'SyncTeacherGradeRecord',
        teacher.token,
        { id: teacher.id, type: 'teacher' },
        'grade_records',
        [{ ...change, id: w.gradeId, changeId: changeId() }],
      );
      expect(sent.conflicts[0]).toMatchObject({ kind: 'REJECTED' });
    }
    expect(await stored(w)).toMatchObject({ percentage: 50 });

    const removed = await w.admin(GRADE_DELETE, { id: w.gradeId });
    expect(removed.data!.gradeDelete).toMatchObject({ success: true, deleted: true });
    expect(await stored(w)).toBeUndefined();
  });
});
