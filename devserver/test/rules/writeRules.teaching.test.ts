/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
// The teaching stores' write rules answer alike on both paths: the operation a screen sends and
// the sync push of the same change, for a teacher and for the administrator.
import { print, type DocumentNode } from 'graphql';
import { describe, expect, it } from 'vitest';
import {
  CREATE_ASSIGNMENT,
  DELETE_ASSIGNMENT,
  UPDATE_ASSIGNMENT,
  UPSERT_GRADE_ENTRY,
} from '../../../web/src/features/assignments/api/assignmentDocuments.js';
import { SAVE_CASS_GRADES } from '../../../web/src/sync/operations/cassDocuments.js';
import { CREATE_EXAM } from '../../../web/src/features/exams/api/examDocuments.js';
import { CREATE_QUESTION } from '../../../web/src/sync/operations/questionSetDocuments.js';
import { MODIFY_QUESTION } from '../../../web/src/features/questions/api/questionSetDocuments.js';
import {
  CREATE_SESSION,
  CREATE_TERM,
  TERM_UPDATE,
} from '../../../web/src/features/setup/api/sessionDocuments.js';
import {
  CREATE_SUBJECT_ASSIGNMENT,
  UPDATE_SUBJECT_ASSIGNMENT,
} from '../../../web/src/sync/operations/staffDocuments.js';
import { CREATE_TEACHER } from '../../../web/src/features/staff/api/staffDocuments.js';
import { useServer, type GqlAnswer } from '../support/harness.js';
import { changeId, push } from '../support/syncHelpers.js';
import { expectBothAccepted, expectBothRefused, expectPushRefused } from './writeRuleCases.js';

const id = (prefix: string, n: number) => `${prefix}${String(n).padStart(24 - prefix.length, '0')}`;
const JSS1 = id('c1', 1);
const SEC_A = id('a1', 1);
const MATHS = id('b1', 1);
const ENGLISH = id('b1', 2);
const SESSION = id('5e', 1);
const TERM = id('7e', 1);
const TEST1 = id('ca', 1);
const EXAM = id('ca', 2);
const AMINA = id('5d', 1);
const CHIDI = id('5d', 2);
const BOLA = id('5d', 3);

const LOCKED =
  'This grade has already been modified once. Request permission from your admin to edit it again.';

describe('teaching write rules, on the operation and the push alike', () => {
  const s = useServer();

  /**
   * The starting school: one class level with section A, Ada teaching Mathematics and Tunde
   * English there; Chidi's terminal report is published, Bola's Test 1 score came from a test.
   */
  async function school() {
    const out = await s.client.seed({
      records: {
        sessions: [{ id: SESSION, year: 2025, terms: [TERM], currentTerm: 0 }],
        terms: [{ id: TERM, name: 'First Term', session: SESSION }],
        cass: [
          { id: TEST1, name: 'Test 1', percentage: 40, term: TERM },
          { id: EXAM, name: 'Exam', percentage: 60, term: TERM },
        ],
        classes: [{ id: JSS1, name: 'JSS 1', classNum: 0, sections: [SEC_A] }],
        class_sections: [{ id: SEC_A, class: JSS1, section: 'A' }],
        subjects: [
          { id: MATHS, name: 'Mathematics' },
          { id: ENGLISH, name: 'English' },
        ],
        students: [
          {
            id: AMINA,
            firstName: 'Amina',
            lastName: 'Bello',
            studentId: 'JS1-001',
            class: SEC_A,
            subjects: [MATHS],
          },
          {
            id: CHIDI,
            firstName: 'Chidi',
            lastName: 'Okafor',
            studentId: 'JS1-002',
            class: SEC_A,
            subjects: [MATHS],
          },
          {
            id: BOLA,
            firstName: 'Bola',
            lastName: 'Ade',
            studentId: 'JS1-003',
            class: SEC_A,
            subjects: [ENGLISH],
          },
        ],
        terminal_reports: [{ student: CHIDI, term: TERM, status: 'REVIEWED' }],
        // No operation writes a score from a student's own test; it arrives with the school.
        grade_records: [
          {
            student: BOLA,
            subject: MATHS,
            term: TERM,
            cass: TEST1,
            cassStatus: 'SCORED',
            percentage: 75,
            fromAssessment: true,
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
          subjects: [{ subject: MATHS, classes: [SEC_A] }],
        },
        {
          email: 'tunde@school.test',
          firstName: 'Tunde',
          lastName: 'Ade',
          subjects: [{ subject: ENGLISH, classes: [SEC_A] }],
        },
      ],
    })) as any;
    const [ada, tunde] = seeded.teachers as { id: string; token: string }[];
    await s.client.control('POST', '/seed', {
      schoolId: out.school.id,
      records: {
        subject_assignments: [
          { teacher: ada.id, subject: MATHS, classes: [0] },
          { teacher: tunde.id, subject: ENGLISH, classes: [0] },
        ],
      },
    });
    const caller = (token: string, auth: { id: string; type: string }, pushOp: string) => ({
      run: (doc: DocumentNode, v: Record<string, unknown> = {}) =>
        s.client.gql(print(doc), v, token),
      push: (store: string, change: Record<string, unknown>, op = pushOp) =>
        push(s.client, op, token, auth, store, [{ changeId: changeId(), ...change }]),
    });
    return {
      schoolId: out.school.id,
      ada: { id: ada.id, ...caller(ada.token, { id: ada.id, type: 'teacher' }, '') },
      tunde: { id: tunde.id, ...caller(tunde.token, { id: tunde.id, type: 'teacher' }, '') },
      admin: caller(out.school.token, { id: out.school.id, type: 'admin' }, ''),
    };
  }

  const answer = (a: GqlAnswer) => {
    expect(a.errors).toBeUndefined();
    return Object.values(a.data ?? {})[0] as any;
  };

  const update = (store: string, recordId: string, data: Record<string, unknown>) => ({
    operation: 'update',
    id: recordId,
    baseVersion: null,
    data,
  });

  describe('assignments', () => {
    async function adasAssignment() {
      const w = await school();
      const made = answer(
        await w.ada.run(CREATE_ASSIGNMENT, {
          input: { title: 'Fractions', status: 'DRAFT', subject: MATHS, class: SEC_A, term: TERM },
        }),
      );
      return { w, made };
    }

    it.each([
      ['renames', 'update'],
      ['deletes', 'delete'],
    ])(
      "refuses a teacher who %s a colleague's assignment in a subject she doesn't teach",
      async (_n, action) => {
        const { w, made } = await adasAssignment();
        const op =
          action === 'update'
            ? await w.tunde.run(UPDATE_ASSIGNMENT, { input: { id: made.id, title: 'Mine now' } })
            : await w.tunde.run(DELETE_ASSIGNMENT, { id: made.id });
        const pushed = await w.tunde.push(
          'assignments',
          action === 'update'
            ? update('assignments', made.id, { title: 'Mine now' })
            : { operation: 'delete', id: made.id },
          'SyncTeacherAssignment',
        );
        expectBothRefused(op, pushed, 'This assignment is for a subject you do not teach.');
        const stored = (await s.client.control('GET', '/records?store=assignments'))
          .records as any[];
        expect(stored[0]).toMatchObject({ title: 'Fractions', status: 'DRAFT' });
      },
    );

    it.each([
      ['Bola, who takes English only', BOLA, 'Bola Ade does not take Mathematics.'],
      ['Amina, who takes Mathematics', AMINA, null],
    ])(
      'grades %s on a Mathematics assignment on both paths alike',
      async (_n, student, refusal) => {
        const { w, made } = await adasAssignment();
        const op = await w.ada.run(UPSERT_GRADE_ENTRY, {
          assignmentId: made.id,
          entry: { studentId: student, score: 7, maxScore: 10 },
        });
        // An offline grade reaches the server as the assignment's own entries in a push.
        const pushed = await w.ada.push(
          'assignments',
          update('assignments', made.id, {
            gradeEntries: [{ student, score: 6, maxScore: 10, gradedAt: new Date().toISOString() }],
          }),
          'SyncTeacherAssignment',
        );
        if (refusal === null) {
          expectBothAccepted(op, pushed);
          return;
        }
        expectBothRefused(op, pushed, refusal);
        const stored = (await s.client.control('GET', '/records?store=assignments'))
          .records as any[];
        expect(stored[0].gradeEntries ?? []).toEqual([]);
        const grades = (await s.client.control('GET', '/records?store=grades')).records as any[];
        expect(grades.filter((g) => g.student === student)).toEqual([]);
      },
    );

    it('refuses closing a draft on both paths, and takes the owner’s offline rename and publishing', async () => {
      const { w, made } = await adasAssignment();
      const close = await w.ada.push(
        'assignments',
        update('assignments', made.id, { status: 'CLOSED' }),
        'SyncTeacherAssignment',
      );
      expectPushRefused(close, 'Only a published assignment can be closed.');
      const op = await w.ada.run(UPDATE_ASSIGNMENT, { input: { id: made.id, title: 'Decimals' } });
      const pushed = await w.ada.push(
        'assignments',
        update('assignments', made.id, { title: 'Percentages', status: 'PUBLISHED' }),
        'SyncTeacherAssignment',
      );
      expectBothAccepted(op, pushed);
    });
  });

  describe('grade records', () => {
    const entry = (student: string, more: Record<string, unknown> = {}) => ({
      student,
      subject: MATHS,
      term: TERM,
      cass: EXAM,
      status: 'SCORED',
      percentage: 50,
      ...more,
    });

    async function adasGrade() {
      const w = await school();
      const [grade] = answer(
        await w.ada.run(SAVE_CASS_GRADES, { input: { entries: [entry(AMINA)] } }),
      ) as any[];
      return { w, grade };
    }
    const save = (who: { run: any }, e: Record<string, unknown>) =>
      who.run(SAVE_CASS_GRADES, { input: { entries: [e] } });

    it.each([
      ['a percentage of 500', { percentage: 500 }, 'A score must be between 0 and 100 percent.'],
      ['a negative percentage', { percentage: -5 }, 'A score must be between 0 and 100 percent.'],
    ])('refuses %s', async (_n, change, message) => {
      const { w, grade } = await adasGrade();
      const op = await save(w.ada, entry(AMINA, change));
      const pushed = await w.ada.push(
        'grade_records',
        update('grade_records', grade.id, change),
        'SyncTeacherGradeRecord',
      );
      expectBothRefused(op, pushed, message);
    });

    it('refuses a pushed percentage that is no number', async () => {
      // The operation's input is typed: text never reaches it as a percentage.
      const { w, grade } = await adasGrade();
      const pushed = await w.ada.push(
        'grade_records',
        update('grade_records', grade.id, { percentage: 'abc' }),
        'SyncTeacherGradeRecord',
      );
      expectPushRefused(pushed, 'A score must be between 0 and 100 percent.');
    });

    it('refuses a grade in a subject the teacher does not teach', async () => {
      const { w, grade } = await adasGrade();
      const op = await save(w.tunde, entry(AMINA, { percentage: 10 }));
      const pushed = await w.tunde.push(
        'grade_records',
        update('grade_records', grade.id, { percentage: 10 }),
        'SyncTeacherGradeRecord',
      );
      expectBothRefused(op, pushed, 'You do not teach this subject in this class.');
    });

    it("refuses a grade of a student whose terminal report is published, and a test's score typed over", async () => {
      const w = await school();
      const published = await save(w.ada, entry(CHIDI));
      const pushedNew = await w.ada.push(
        'grade_records',
        {
          operation: 'create',
          tempId: 'grade-chidi',
          data: { student: CHIDI, subject: MATHS, term: TERM, cass: EXAM, percentage: 50 },
        },
        'SyncTeacherGradeRecord',
      );
      expectBothRefused(
        published,
        pushedNew,
        "Chidi Okafor's terminal report is published, so their grades can't be changed.",
      );
      const grades = (await s.client.control('GET', '/records?store=grade_records'))
        .records as any[];
      const fromTest = grades.find((g) => g.student === BOLA);
      const typedOver = await save(w.ada, entry(BOLA, { cass: TEST1, percentage: 20 }));
      const pushedOver = await w.ada.push(
        'grade_records',
        update('grade_records', fromTest.id, { percentage: 20 }),
        'SyncTeacherGradeRecord',
      );
      expectBothRefused(typedOver, pushedOver, /comes from the student's own test/);
    });

    it('holds a locked grade: no new score, no reopening and no removal by the teacher', async () => {
      const { w, grade } = await adasGrade();
      const lock = await w.admin.push(
        'grade_records',
        update('grade_records', grade.id, { modificationLock: 'LOCKED' }),
        'SyncGradeRecord',
      );
      expect(lock.conflicts).toEqual([]);
      const op = await save(w.ada, entry(AMINA, { percentage: 90 }));
      const pushed = await w.ada.push(
        'grade_records',
        update('grade_records', grade.id, { percentage: 90 }),
        'SyncTeacherGradeRecord',
      );
      expectBothRefused(op, pushed, LOCKED);
      // Reopening and removing have no operation a teacher may call: the push alone is asked.
      const reopen = await w.ada.push(
        'grade_records',
        update('grade_records', grade.id, { modificationLock: 'OPEN' }),
        'SyncTeacherGradeRecord',
      );
      expectPushRefused(reopen, /Only the admin reopens a locked grade/);
      const remove = await w.ada.push(
        'grade_records',
        { operation: 'delete', id: grade.id },
        'SyncTeacherGradeRecord',
      );
      expectPushRefused(remove, /removal of a grade is a request/);
      const stored = (await s.client.control('GET', '/records?store=grade_records'))
        .records as any[];
      expect(stored.find((g) => g.id === grade.id)).toMatchObject({
        percentage: 50,
        modificationLock: 'LOCKED',
      });
    });

    it('takes a new score of an open grade on both paths, the stored status sent again included', async () => {
      const { w, grade } = await adasGrade();
      const op = await save(w.ada, entry(AMINA, { percentage: 80 }));
      const pushed = await w.ada.push(
        'grade_records',
        update('grade_records', grade.id, { percentage: 70, cassStatus: 'SCORED' }),
        'SyncTeacherGradeRecord',
      );
      expectBothAccepted(op, pushed);
    });
  });

  describe('question sets', () => {
    it.each([
      ['an update of', 'update'],
      ['a new', 'create'],
    ])("refuses a teacher's approval of %s set of her own", async (_n, action) => {
      const w = await school();
      const set = answer(
        await w.ada.run(CREATE_QUESTION, { input: { subject: MATHS, status: 'DRAFT' } }),
      );
      const op =
        action === 'update'
          ? await w.ada.run(MODIFY_QUESTION, { input: { id: set.id, status: 'APPROVED' } })
          : await w.ada.run(CREATE_QUESTION, { input: { subject: MATHS, status: 'APPROVED' } });
      const pushed = await w.ada.push(
        'questions',
        action === 'update'
          ? update('questions', set.id, { status: 'APPROVED' })
          : { operation: 'create', tempId: 'set-1', data: { subject: MATHS, status: 'APPROVED' } },
        'SyncTeacherQuestion',
      );
      expectBothRefused(op, pushed, 'Only the approval of a set can approve or disapprove it.');
    });

    it("takes a teacher's draft sent for review, and the administrator's offline approval", async () => {
      const w = await school();
      // A paper the assessment checks let through: one keyed question worth a mark.
      const sections = [
        {
          id: 'S1',
          name: 'Objectives',
          type: 'MCQ',
          questions: [
            { id: 'Q1', questionType: 'MCQ', options: ['2', '4'], answer: '4', points: 1 },
          ],
        },
      ];
      const set = answer(
        await w.ada.run(CREATE_QUESTION, {
          input: { subject: MATHS, status: 'DRAFT', sections, totalPoints: 1, totalQuestions: 1 },
        }),
      );
      const op = await w.ada.run(MODIFY_QUESTION, { input: { id: set.id, status: 'SUBMITTED' } });
      const pushed = await w.ada.push(
        'questions',
        update('questions', set.id, { status: 'PENDING', instructions: 'Answer all' }),
        'SyncTeacherQuestion',
      );
      expectBothAccepted(op, pushed);
      const approved = await w.admin.push(
        'questions',
        update('questions', set.id, { status: 'APPROVED' }),
        'SyncQuestion',
      );
      expect(approved.conflicts).toEqual([]);
    });
  });

  describe('subject assignments', () => {
    const held = async () =>
      ((await s.client.control('GET', '/records?store=subject_assignments')).records as any[])
        .filter((a) => !a.deleted)
        .map((a) => ({ id: a.id, teacher: a.teacher, subject: a.subject, classes: a.classes }));
    const elsewhere = id('b1', 99);

    it.each([
      [
        'a subject the teacher already holds',
        MATHS,
        [1],
        'This subject is already assigned to this teacher.',
      ],
      ['a subject of no school', elsewhere, [1], 'Choose a subject of this school.'],
      ['a class level below 0', ENGLISH, [1, -1], 'The classes must be class levels.'],
    ])('refuses %s, made or pushed', async (_n, subject, classes, message) => {
      const w = await school();
      const before = await held();
      const op = await w.admin.run(CREATE_SUBJECT_ASSIGNMENT, {
        input: { teacher: w.ada.id, subject, classes, school: w.schoolId },
      });
      const pushed = await w.admin.push(
        'subject_assignments',
        {
          operation: 'create',
          tempId: 'assignment-1',
          data: { teacher: w.ada.id, subject, classes },
        },
        'SyncSubjectAssignment',
      );
      expectBothRefused(op, pushed, message);
      expect(await held()).toEqual(before);
    });

    it("refuses a class level below 0 in a changed assignment's classes, and takes whole levels", async () => {
      const w = await school();
      const [adas] = (await held()).filter((a) => a.teacher === w.ada.id);
      const op = await w.admin.run(UPDATE_SUBJECT_ASSIGNMENT, {
        input: { id: adas.id, classes: [-2] },
      });
      const pushed = await w.admin.push(
        'subject_assignments',
        update('subject_assignments', adas.id, { classes: [-2] }),
        'SyncSubjectAssignment',
      );
      expectBothRefused(op, pushed, 'The classes must be class levels.');
      expect((await held()).find((a) => a.id === adas.id)?.classes).toEqual([0]);
      const taken = await w.admin.run(UPDATE_SUBJECT_ASSIGNMENT, {
        input: { id: adas.id, classes: [0, 1] },
      });
      const pushedAgain = await w.admin.push(
        'subject_assignments',
        update('subject_assignments', adas.id, { classes: [0, 1, 2] }),
        'SyncSubjectAssignment',
      );
      expectBothAccepted(taken, pushedAgain);
      expect((await held()).find((a) => a.id === adas.id)?.classes).toEqual([0, 1, 2]);
    });

    it('refuses a new teacher whose subjects name a class level below 0, keeping none of it', async () => {
      const w = await school();
      const before = await held();
      const made = await w.admin.run(CREATE_TEACHER, {
        input: {
          firstName: 'Kemi',
          lastName: 'Ola',
          email: 'kemi@school.test',
          subjects: [{ id: ENGLISH, classes: [0, -1] }],
        },
      });
      expect(made.errors?.[0]?.message).toBe('The classes must be class levels.');
      expect(await held()).toEqual(before);
      const teachers = (await s.client.control('GET', '/records?store=teachers')).records as any[];
      expect(teachers.map((t) => t.email)).not.toContain('kemi@school.test');
    });

    it("takes a new subject for a teacher on both paths, and counts the teacher's subjects", async () => {
      const w = await school();
      const op = await w.admin.run(CREATE_SUBJECT_ASSIGNMENT, {
        input: { teacher: w.ada.id, subject: ENGLISH, classes: [0, 1], school: w.schoolId },
      });
      const pushed = await w.admin.push(
        'subject_assignments',
        {
          operation: 'create',
          tempId: 'assignment-2',
          data: { teacher: w.tunde.id, subject: MATHS, classes: [2] },
        },
        'SyncSubjectAssignment',
      );
      expectBothAccepted(op, pushed);
      const now = await held();
      expect(now).toEqual(
        expect.arrayContaining([
          expect.objectContaining({ teacher: w.ada.id, subject: ENGLISH, classes: [0, 1] }),
          expect.objectContaining({ teacher: w.tunde.id, subject: MATHS, classes: [2] }),
        ]),
      );
      const teachers = (await s.client.control('GET', '/records?store=teachers')).records as any[];
      const ada = teachers.find((t) => t.id === w.ada.id);
      expect(ada.noOfSubjects).toBe(2);
    });
  });

  describe('sessions, terms and assessments', () => {
    const term = (more: Record<string, unknown> = {}) => ({
      session: SESSION,
      name: 'Second Term',
      start: '2026-01-05',
      end: '2026-04-03',
      cass: [{ name: 'Test', percentage: 100 }],
      holidays: [],
      ...more,
    });

    it('refuses a term that runs longer than a year, made or changed', async () => {
      const w = await school();
      const op = await w.admin.run(CREATE_TERM, { input: term({ end: '2226-07-01' }) });
      const pushed = await w.admin.push(
        'terms',
        {
          operation: 'create',
          tempId: 'term-1',
          data: { name: 'Second Term', session: SESSION, start: '2026-01-05', end: '2226-07-01' },
        },
        'SyncTerm',
      );
      expectBothRefused(op, pushed, /can’t run longer than a year/);
      const made = answer(await w.admin.run(CREATE_TERM, { input: term() }));
      const opUpdate = await w.admin.run(TERM_UPDATE, {
        input: term({ id: made.id, end: '2027-06-01' }),
      });
      const pushedUpdate = await w.admin.push(
        'terms',
        update('terms', made.id, { end: '2027-06-01' }),
        'SyncTerm',
      );
      expectBothRefused(opUpdate, pushedUpdate, /can’t run longer than a year/);
      const ends = await w.admin.run(TERM_UPDATE, {
        input: term({ id: made.id, end: '2026-04-10' }),
      });
      const pushedEnd = await w.admin.push(
        'terms',
        update('terms', made.id, { end: '2026-04-17' }),
        'SyncTerm',
      );
      expectBothAccepted(ends, pushedEnd);
    });

    it('refuses a second session of the same year', async () => {
      const w = await school();
      const op = await w.admin.run(CREATE_SESSION, { input: { year: 2025 } });
      const pushed = await w.admin.push(
        'sessions',
        { operation: 'create', tempId: 'session-1', data: { year: 2025 } },
        'SyncSession',
      );
      expectBothRefused(op, pushed, 'A session for 2025/2026 already exists.');
    });

    it('refuses a second assessment of the same name in a term', async () => {
      const w = await school();
      const input = {
        name: 'Midterm',
        session: SESSION,
        term: TERM,
        event: { startDate: '2026-02-02' },
      };
      answer(await w.admin.run(CREATE_EXAM, { input }));
      const op = await w.admin.run(CREATE_EXAM, { input: { ...input, name: 'MIDTERM' } });
      const pushed = await w.admin.push(
        'exams',
        {
          operation: 'create',
          tempId: 'exam-1',
          data: { name: 'MIDTERM', session: SESSION, term: TERM },
        },
        'SyncExam',
      );
      expectBothRefused(op, pushed, /already exists in this term/);
    });
  });
});
