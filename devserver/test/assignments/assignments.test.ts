/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print, type DocumentNode } from 'graphql';
import { describe, expect, it } from 'vitest';
import {
  BULK_UPSERT_GRADE_ENTRIES,
  CLOSE_ASSIGNMENT,
  COMMENT_ON_SUBMISSION,
  CREATE_ASSIGNMENT,
  DELETE_ASSIGNMENT,
  GET_ASSIGNMENT,
  GET_CLASS_ASSIGNMENTS,
  HARD_DELETE_ASSIGNMENT,
  MARK_ASSIGNMENT_GRADED,
  PUBLISH_ASSIGNMENT,
  SET_SUBMISSION_TEACHER_COMMENT,
  UPDATE_ASSIGNMENT,
  UPSERT_GRADE_ENTRY,
} from '../../../web/src/features/assignments/api/assignmentDocuments.js';
import { codeOf, useServer, type GqlAnswer } from '../support/harness.js';
import { changeId, pullAll, push } from '../support/syncHelpers.js';

const SECTION_A = 'a1a1a1a1a1a1a1a1a1a1a1a1';
const SECTION_B = 'b1b1b1b1b1b1b1b1b1b1b1b1';
const MATHS = 'c1c1c1c1c1c1c1c1c1c1c1c1';
const ENGLISH = 'd1d1d1d1d1d1d1d1d1d1d1d1';
const TERM = 'e1e1e1e1e1e1e1e1e1e1e1e1';
const CLASS = 'f1f1f1f1f1f1f1f1f1f1f1f1';

const HOUR = 3_600_000;

const mcq = (id: string, answer: string, points: number) => ({
  id,
  question: `<p>Capital question ${id}?</p>`,
  questionType: 'MCQ',
  difficulty: 'EASY',
  options: [{ option: 'Lagos' }, { option: 'Abuja' }, { option: 'Kano' }, { option: 'Jos' }],
  answer,
  points,
});

describe('assignments', () => {
  const s = useServer();

  /** A school with two sections; Ada teaches maths in A, Tunde English in B. */
  async function school() {
    const out = await s.client.seed({
      records: {
        classes: [{ id: CLASS, name: 'JSS 1', sections: [SECTION_A, SECTION_B] }],
        class_sections: [
          { id: SECTION_A, class: CLASS, section: 'A' },
          { id: SECTION_B, class: CLASS, section: 'B' },
        ],
        subjects: [
          { id: MATHS, name: 'Mathematics' },
          { id: ENGLISH, name: 'English' },
        ],
        terms: [{ id: TERM, name: 'First Term' }],
        students: [
          {
            firstName: 'Amina',
            lastName: 'Bello',
            studentId: 'JS1-001',
            class: SECTION_A,
            subjects: [MATHS],
          },
          {
            firstName: 'Chidi',
            lastName: 'Okafor',
            studentId: 'JS1-002',
            class: SECTION_A,
            subjects: [MATHS],
          },
          {
            firstName: 'Bola',
            lastName: 'Ade',
            studentId: 'JS1-003',
            class: SECTION_B,
            subjects: [ENGLISH],
          },
        ],
      },
    });
    const seeded = (await s.client.control('POST', '/seed', {
      schoolId: out.school.id,
      teachers: [
        {
          email: 'ada@school.test',
          firstName: 'Ada',
          lastName: 'Obi',
          subjects: [{ subject: MATHS, classes: [SECTION_A] }],
        },
        {
          email: 'tunde@school.test',
          firstName: 'Tunde',
          lastName: 'Ade',
          subjects: [{ subject: ENGLISH, classes: [SECTION_B] }],
        },
      ],
    })) as any;
    const as =
      (token: string) =>
      (doc: DocumentNode, v: Record<string, unknown> = {}) =>
        s.client.gql(print(doc), v, token);
    const [ada, tunde] = seeded.teachers as { id: string; token: string }[];
    const [amina, chidi, bola] = out.records.students;
    return {
      school: out.school,
      students: { amina, chidi, bola },
      ada: { ...ada, run: as(ada.token) },
      tunde: { ...tunde, run: as(tunde.token) },
      admin: as(out.school.token),
    };
  }

  const input = (over: Record<string, unknown> = {}) => ({
    title: '  Chapter 5 Homework ',
    assignmentType: 'MCQ',
    status: 'PUBLISHED',
    subject: MATHS,
    class: SECTION_A,
    term: TERM,
    dueDate: new Date(Date.now() + 36 * HOUR).toISOString(),
    instructions: ['  Read pages 45–60 ', '', 'Answer all'],
    allowLateSubmissions: true,
    resources: [{ url: ' https://example.test/notes.pdf ' }],
    questions: [mcq('AQ1', 'Abuja', 2), mcq('AQ2', 'Kano', 3)],
    ...over,
  });

  const data = (a: GqlAnswer, field: string) => {
    expect(a.errors).toBeUndefined();
    return (a.data as any)[field];
  };

  async function created(w: Awaited<ReturnType<typeof school>>, over = {}) {
    return data(await w.ada.run(CREATE_ASSIGNMENT, { input: input(over) }), 'createAssignment');
  }

  /** Ada's grades given at once, as the class's grade sheet sends them. */
  async function gradedBulk(
    w: Awaited<ReturnType<typeof school>>,
    assignmentId: string,
    entries: { studentId: string; score: number; maxScore: number }[],
  ) {
    return data(
      await w.ada.run(BULK_UPSERT_GRADE_ENTRIES, { assignmentId, entries }),
      'bulkUpsertGradeEntries',
    );
  }

  it('creates an assignment for the teacher, totals its questions and feeds both pulls', async () => {
    const w = await school();
    const a = await created(w, { totalPoints: 50 });
    expect(a).toMatchObject({
      title: 'Chapter 5 Homework',
      status: 'PUBLISHED',
      totalPoints: 5,
      classId: SECTION_A,
      subject: { id: MATHS, name: 'Mathematics' },
      class: { id: SECTION_A, section: 'A' },
      teacher: { id: w.ada.id, firstName: 'Ada' },
      term: { id: TERM, name: 'First Term' },
      instructions: ['Read pages 45–60', 'Answer all'],
      resources: [
        { name: 'https://example.test/notes.pdf', url: 'https://example.test/notes.pdf' },
      ],
      submissionCount: 0,
      isOverdue: false,
    });

    const teacherPull = await pullAll(s.client, 'GetTeacherAssignmentChanges', w.ada.token, {
      id: w.ada.id,
      type: 'teacher',
    });
    expect(teacherPull.items.map((i: any) => i.id)).toContain(a.id);
    const adminPull = await pullAll(s.client, 'GetAssignmentChanges', w.school.token, {
      id: w.school.id,
      type: 'admin',
    });
    expect(adminPull.items.find((i: any) => i.id === a.id)).toMatchObject({ totalPoints: 5 });
    // The other teacher's pull does not carry it.
    const otherPull = await pullAll(s.client, 'GetTeacherAssignmentChanges', w.tunde.token, {
      id: w.tunde.id,
      type: 'teacher',
    });
    expect(otherPull.items.map((i: any) => i.id)).not.toContain(a.id);
  });

  it.each([
    ['a class the teacher does not teach', { class: SECTION_B }, 'FORBIDDEN'],
    ['a subject the teacher does not teach', { subject: ENGLISH }, 'FORBIDDEN'],
    ['another school', { school: 'ffffffffffffffffffffffff' }, 'FORBIDDEN'],
    ['a colleague as teacher', { teacher: 'ffffffffffffffffffffffff' }, 'FORBIDDEN'],
    ['no title', { title: '   ' }, 'BAD_USER_INPUT'],
    ['an unknown type', { assignmentType: 'QUIZ' }, 'BAD_USER_INPUT'],
    ['a week past 20', { weekNumber: 21 }, 'BAD_USER_INPUT'],
    ['an unreadable due date', { dueDate: 'soon' }, 'BAD_USER_INPUT'],
    ['a resource without URL', { resources: [{ name: 'Notes', url: ' ' }] }, 'BAD_USER_INPUT'],
    ['a question of 0 points', { questions: [mcq('AQ1', 'Abuja', 0)] }, 'BAD_USER_INPUT'],
    [
      'a question too long',
      { questions: [{ ...mcq('AQ1', 'Abuja', 1), question: 'x'.repeat(3001) }] },
      'BAD_USER_INPUT',
    ],
  ])('refuses a teacher %s, saving nothing', async (_name, over, code) => {
    const w = await school();
    const res = await w.ada.run(CREATE_ASSIGNMENT, { input: input(over) });
    expect(codeOf(res)).toBe(code);
    const stored = await s.client.control('GET', `/records?store=assignments`);
    expect(stored.records).toEqual([]);
  });

  it("takes a teacher's subject assignments as subjects they teach", async () => {
    const w = await school();
    await s.client.control('POST', '/seed', {
      schoolId: w.school.id,
      records: { subject_assignments: [{ teacher: w.ada.id, subject: ENGLISH, classes: [0] }] },
    });
    const a = await created(w, { subject: ENGLISH });
    expect(a.subject).toMatchObject({ id: ENGLISH });
    expect(
      codeOf(await w.tunde.run(CREATE_ASSIGNMENT, { input: input({ class: SECTION_B }) })),
    ).toBe('FORBIDDEN');
  });

  it('updates only the named fields and totals the questions again', async () => {
    const w = await school();
    const a = await created(w);
    const updated = data(
      await w.ada.run(UPDATE_ASSIGNMENT, {
        input: { id: a.id, title: 'Renamed', questions: [mcq('AQ1', 'Abuja', 4)] },
      }),
      'updateAssignment',
    );
    expect(updated).toMatchObject({ title: 'Renamed', totalPoints: 4, dueDate: a.dueDate });
    const cleared = data(
      await w.ada.run(UPDATE_ASSIGNMENT, { input: { id: a.id, questions: [], totalPoints: 20 } }),
      'updateAssignment',
    );
    expect(cleared.totalPoints).toBe(20);
    // Tunde cannot reach Ada's class.
    const refused = await w.tunde.run(UPDATE_ASSIGNMENT, { input: { id: a.id, title: 'Mine' } });
    expect(codeOf(refused)).toBe('FORBIDDEN');
  });

  it('publishes, closes, reopens and archives through the lifecycle', async () => {
    const w = await school();
    const a = await created(w, { status: 'DRAFT' });
    expect(a).toMatchObject({ status: 'DRAFT', allowResponses: true });
    const closeDraft = await w.ada.run(CLOSE_ASSIGNMENT, { id: a.id });
    expect(codeOf(closeDraft)).toBe('BAD_USER_INPUT');
    expect(
      data(await w.ada.run(PUBLISH_ASSIGNMENT, { id: a.id }), 'publishAssignment'),
    ).toMatchObject({ status: 'PUBLISHED', allowResponses: true });
    expect(codeOf(await w.ada.run(DELETE_ASSIGNMENT, { id: a.id }))).toBe('BAD_USER_INPUT');
    expect(data(await w.ada.run(CLOSE_ASSIGNMENT, { id: a.id }), 'closeAssignment')).toMatchObject({
      status: 'CLOSED',
      allowResponses: false,
    });
    expect(
      data(await w.ada.run(DELETE_ASSIGNMENT, { id: a.id }), 'deleteAssignment'),
    ).toMatchObject({ success: true });
    const stored = await s.client.control('GET', `/records?store=assignments`);
    expect((stored.records as any[])[0]).toMatchObject({ id: a.id, status: 'ARCHIVED' });
    // A teacher cannot remove it for good; the administrator can, leaving a tombstone.
    const adminAuth = { id: w.school.id, type: 'admin' };
    const { lastSync: since } = await pullAll(
      s.client,
      'GetAssignmentChanges',
      w.school.token,
      adminAuth,
    );
    expect(codeOf(await w.ada.run(HARD_DELETE_ASSIGNMENT, { id: a.id }))).toBe('FORBIDDEN');
    expect(
      data(await w.admin(HARD_DELETE_ASSIGNMENT, { id: a.id }), 'hardDeleteAssignment'),
    ).toMatchObject({ success: true });
    const pulled = await pullAll(
      s.client,
      'GetAssignmentChanges',
      w.school.token,
      adminAuth,
      since,
    );
    expect(pulled.items.find((i: any) => i.id === a.id)).toMatchObject({ _deleted: true });
  });

  it("takes a teacher's pushed delete as an archive and an administrator's as a removal", async () => {
    const w = await school();
    const first = await created(w, { status: 'DRAFT' });
    const second = await created(w, { status: 'DRAFT' });
    const teacherAuth = { id: w.ada.id, type: 'teacher' };
    const adminAuth = { id: w.school.id, type: 'admin' };
    const byTeacher = await push(
      s.client,
      'SyncTeacherAssignment',
      w.ada.token,
      teacherAuth,
      'assignments',
      [{ changeId: changeId(), operation: 'delete', id: first.id }],
    );
    expect(byTeacher.syncedIds).toEqual([first.id]);
    const byAdmin = await push(
      s.client,
      'SyncAssignment',
      w.school.token,
      adminAuth,
      'assignments',
      [{ changeId: changeId(), operation: 'delete', id: second.id }],
    );
    expect(byAdmin.syncedIds).toEqual([second.id]);
    const stored = (await s.client.control('GET', `/records?store=assignments`)).records as any[];
    expect(stored.find((r) => r.id === first.id)).toMatchObject({ status: 'ARCHIVED' });
    expect(codeOf(await w.admin(GET_ASSIGNMENT, { id: second.id }))).toBe('NOT_FOUND');
    expect(data(await w.admin(GET_ASSIGNMENT, { id: first.id }), 'assignment').status).toBe(
      'ARCHIVED',
    );
  });

  describe('a re-grade pushed from an offline save', () => {
    /** An assignment of 20 points with Amina graded 12 online, and a push of its entries. */
    async function graded() {
      const w = await school();
      const a = await created(w, { questions: [], totalPoints: 20 });
      const { amina, chidi } = w.students;
      await gradedBulk(w, a.id, [
        { studentId: amina, score: 12, maxScore: 20 },
        { studentId: chidi, score: 10, maxScore: 20 },
      ]);
      const held = data(await w.ada.run(GET_ASSIGNMENT, { id: a.id }), 'assignment');
      const gradesOf = async (student: string) =>
        ((await s.client.control('GET', '/records?store=grades')).records as any[]).filter(
          (g) => g.student === student && !g._deleted,
        );
      // The page's offline merge: the entry as the server answered it, the new values laid over.
      const pushData = (fields: Record<string, unknown>, baseUpdatedAt = held.updatedAt) =>
        push(
          s.client,
          'SyncTeacherAssignment',
          w.ada.token,
          { id: w.ada.id, type: 'teacher' },
          'assignments',
          [{ changeId: changeId(), operation: 'update', id: a.id, baseUpdatedAt, data: fields }],
        );
      const pushEntries = (entries: Record<string, unknown>[]) =>
        pushData({ gradeEntries: entries });
      const entryOf = (student: string) =>
        held.gradeEntries.find((e: any) => e.student.id === student);
      return { w, a, held, amina, chidi, gradesOf, pushData, pushEntries, entryOf };
    }

    it('moves the grade record it links, and the percentage and average with it', async () => {
      const g = await graded();
      const [record] = await g.gradesOf(g.amina);
      expect(record).toMatchObject({ score: 12, percentage: 60 });
      const answer = await g.pushEntries([
        { ...g.entryOf(g.amina), score: 14, percentage: 60 },
        g.entryOf(g.chidi),
      ]);
      expect(answer.conflicts).toEqual([]);
      expect(await g.gradesOf(g.amina)).toMatchObject([
        { id: record.id, score: 14, maxScore: 20, percentage: 70, assignment: g.a.id },
      ]);
      const after = data(await g.w.ada.run(GET_ASSIGNMENT, { id: g.a.id }), 'assignment');
      const entry = after.gradeEntries.find((e: any) => e.student.id === g.amina);
      expect(entry).toMatchObject({ score: 14, percentage: 70, gradeId: { id: record.id } });
      expect(after).toMatchObject({ gradedCount: 2, averageScore: 60 });

      // Online afterwards, the same record again.
      data(
        await g.w.ada.run(UPSERT_GRADE_ENTRY, {
          assignmentId: g.a.id,
          entry: { studentId: g.amina, score: 15, maxScore: 20 },
        }),
        'upsertGradeEntry',
      );
      expect(await g.gradesOf(g.amina)).toMatchObject([{ id: record.id, score: 15 }]);
    });

    it("keeps the grades and the students' work a computer's copy does not hold", async () => {
      const g = await graded();
      await s.client.control('POST', '/assignment-submission', {
        assignmentId: g.a.id,
        studentId: g.amina,
        answers: {},
      });
      const current = async () =>
        data(await g.w.ada.run(GET_ASSIGNMENT, { id: g.a.id }), 'assignment');
      // A copy pulled without them sends both lists empty with an offline close.
      const closed = await g.pushData(
        { status: 'CLOSED', gradeEntries: null, submissions: null },
        (await current()).updatedAt,
      );
      expect(closed.conflicts).toEqual([]);
      let after = await current();
      expect(after).toMatchObject({ status: 'CLOSED', gradedCount: 2, submissionCount: 1 });
      expect(after.submissions).toMatchObject([{ student: { id: g.amina } }]);
      // One student's re-grade, sent alone, leaves the other's grade as it is.
      const alone = await g.pushData(
        { gradeEntries: [{ student: g.chidi, score: 8, maxScore: 20 }] },
        after.updatedAt,
      );
      expect(alone.conflicts).toEqual([]);
      after = await current();
      expect(after.gradeEntries.map((e: any) => [e.student.id, e.score])).toEqual([
        [g.amina, 12],
        [g.chidi, 8],
      ]);
      expect(after.submissions).toMatchObject([{ student: { id: g.amina } }]);
    });

    it('finds the grade record of an entry the computer kept without its link', async () => {
      const g = await graded();
      const [record] = await g.gradesOf(g.amina);
      const answer = await g.pushEntries([
        { studentId: g.amina, student: g.amina, score: 16, maxScore: 20 },
        g.entryOf(g.chidi),
      ]);
      expect(answer.conflicts).toEqual([]);
      expect(await g.gradesOf(g.amina)).toMatchObject([
        { id: record.id, score: 16, percentage: 80 },
      ]);
    });

    it.each([
      ['a score above the maximum', { score: 21 }, 'A score must be a number from 0 to 20.'],
      ['a score below 0', { score: -1 }, 'A score must be a number from 0 to 20.'],
      ['no score', { score: null }, 'A score must be a number from 0 to 20.'],
      ['a score that is no number', { score: 'twelve' }, 'A score must be a number from 0 to 20.'],
      ['a maximum of 0', { score: 0, maxScore: 0 }, 'The maximum score must be above 0.'],
    ])('refuses %s in words and keeps the grade', async (_what, over, reason) => {
      const g = await graded();
      const answer = await g.pushEntries([{ ...g.entryOf(g.amina), ...over }, g.entryOf(g.chidi)]);
      expect(answer.conflicts).toMatchObject([{ kind: 'REJECTED', reason }]);
      expect(await g.gradesOf(g.amina)).toMatchObject([{ score: 12 }]);
    });
  });

  it('takes a submission, auto-scores it, and grades, comments and counts', async () => {
    const w = await school();
    const a = await created(w);
    const { amina, chidi, bola } = w.students;
    const sub = (await s.client.control('POST', '/assignment-submission', {
      assignmentId: a.id,
      studentId: amina,
      answers: { AQ1: 'Abuja', AQ2: 'Lagos' },
      files: [{ name: 'work.pdf', url: 'https://files.test/work.pdf' }],
    })) as any;
    expect(sub.submission).toMatchObject({ isLate: false, autoScore: 2, status: 'submitted' });

    let got = data(await w.ada.run(GET_ASSIGNMENT, { id: a.id }), 'assignment');
    expect(got).toMatchObject({ submissionCount: 1, gradedCount: 0, averageScore: null });
    expect(got.submissions[0]).toMatchObject({
      student: { id: amina, firstName: 'Amina' },
      answers: { AQ1: 'Abuja', AQ2: 'Lagos' },
      files: [{ name: 'work.pdf' }],
    });

    expect(codeOf(await w.ada.run(MARK_ASSIGNMENT_GRADED, { id: a.id }))).toBe('BAD_USER_INPUT');
    const one = data(
      await w.ada.run(UPSERT_GRADE_ENTRY, {
        assignmentId: a.id,
        entry: { studentId: amina, score: 4, maxScore: 5, feedback: 'Good' },
      }),
      'upsertGradeEntry',
    );
    expect(one).toMatchObject({
      score: 4,
      percentage: 80,
      student: { id: amina },
      gradedBy: { id: w.ada.id },
    });
    expect(one.gradeId.id).toBeTruthy();

    // One bad score in a batch saves none of it.
    const bad = await w.ada.run(BULK_UPSERT_GRADE_ENTRIES, {
      assignmentId: a.id,
      entries: [
        { studentId: chidi, score: 3, maxScore: 5 },
        { studentId: chidi, score: 9, maxScore: 5 },
      ],
    });
    expect(codeOf(bad)).toBe('BAD_USER_INPUT');
    const outside = await w.ada.run(BULK_UPSERT_GRADE_ENTRIES, {
      assignmentId: a.id,
      entries: [{ studentId: bola, score: 3, maxScore: 5 }],
    });
    expect(codeOf(outside)).toBe('BAD_USER_INPUT');
    const many = await gradedBulk(w, a.id, [
      { studentId: chidi, score: 2, maxScore: 5 },
      { studentId: amina, score: 5, maxScore: 5 },
    ]);
    expect(many).toHaveLength(2);

    got = data(await w.ada.run(GET_ASSIGNMENT, { id: a.id }), 'assignment');
    expect(got).toMatchObject({ gradedCount: 2, averageScore: 70, submissionCount: 1 });
    expect(got.submissions[0]).toMatchObject({ status: 'graded', gradeId: { percentage: 100 } });
    // Regrading a student keeps one entry and one subject grade record for them.
    const grades = (await s.client.control('GET', '/records?store=grades')).records as any[];
    expect(grades.filter((g) => g.student === amina)).toHaveLength(1);

    const commented = data(
      await w.ada.run(COMMENT_ON_SUBMISSION, {
        input: { assignmentId: a.id, submissionId: sub.submission.id, body: ' Well done ' },
      }),
      'commentOnSubmission',
    );
    expect(commented.comments).toMatchObject([{ body: 'Well done', authorModel: 'Teacher' }]);
    expect(
      codeOf(
        await w.ada.run(COMMENT_ON_SUBMISSION, {
          input: { assignmentId: a.id, submissionId: sub.submission.id, body: '  ' },
        }),
      ),
    ).toBe('BAD_USER_INPUT');
    const noted = data(
      await w.ada.run(SET_SUBMISSION_TEACHER_COMMENT, {
        assignmentId: a.id,
        submissionId: sub.submission.id,
        comment: 'See me',
      }),
      'setSubmissionTeacherComment',
    );
    expect(noted.teacherComment).toBe('See me');
    expect(codeOf(await w.tunde.run(GET_ASSIGNMENT, { id: a.id }))).toBe('FORBIDDEN');

    expect(
      data(await w.ada.run(MARK_ASSIGNMENT_GRADED, { id: a.id }), 'markAssignmentGraded').isGraded,
    ).toBe(true);
  });

  it('marks a submission after the due time late, and refuses one when late work is not taken', async () => {
    const w = await school();
    const late = await created(w, { dueDate: new Date(Date.now() - HOUR).toISOString() });
    const strict = await created(w, {
      dueDate: new Date(Date.now() - HOUR).toISOString(),
      allowLateSubmissions: false,
    });
    const got = (await s.client.control('POST', '/assignment-submission', {
      assignmentId: late.id,
      studentId: w.students.amina,
      answers: { AQ1: 'abuja', AQ2: 'Kano' },
    })) as any;
    expect(got.submission).toMatchObject({ isLate: true, autoScore: 5 });
    await expect(
      s.client.control('POST', '/assignment-submission', {
        assignmentId: strict.id,
        studentId: w.students.amina,
        answers: {},
      }),
    ).rejects.toThrow(/late submissions/);
    const overdue = data(await w.ada.run(GET_ASSIGNMENT, { id: late.id }), 'assignment');
    expect(overdue.isOverdue).toBe(true);
  });

  it("lists a class's assignments due on a day, for that class's teacher only", async () => {
    const w = await school();
    const day = new Date(Date.UTC(2031, 2, 4));
    const at = (h: number) => new Date(day.getTime() + h * HOUR).toISOString();
    const morning = await created(w, { title: 'Morning', dueDate: at(9) });
    await created(w, { title: 'Next day', dueDate: at(30) });
    const draft = await created(w, { title: 'Draft', status: 'DRAFT', dueDate: at(15) });
    await w.ada.run(DELETE_ASSIGNMENT, { id: draft.id });

    const page = data(
      await w.ada.run(GET_CLASS_ASSIGNMENTS, {
        input: {
          class: SECTION_A,
          subject: MATHS,
          dueDate: day.toISOString(),
          limit: 200,
          page: 1,
        },
      }),
      'classAssignments',
    );
    expect(page.items.map((i: any) => i.id)).toEqual([morning.id]);
    expect(page.pageInfo).toMatchObject({ total: 1, page: 1, hasMore: false });
    const other = await w.tunde.run(GET_CLASS_ASSIGNMENTS, { input: { class: SECTION_A } });
    expect(codeOf(other)).toBe('FORBIDDEN');
    const admin = data(
      await w.admin(GET_CLASS_ASSIGNMENTS, { input: { class: SECTION_A, limit: 1, page: 2 } }),
      'classAssignments',
    );
    expect(admin.pageInfo).toMatchObject({ total: 2, hasMore: false });
  });
});
