/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { describe, expect, it } from 'vitest';
import { codeOf, useServer } from '../support/harness.js';
import { pullAll } from '../support/syncHelpers.js';

const id = (prefix: string, n: number) => `${prefix}${String(n).padStart(24 - prefix.length, '0')}`;
const SESSION = id('5e', 1);
const TERM = id('7e', 1);
const PAST_TERM = id('7e', 2);
const JSS1 = id('c1', 1);
const JSS2 = id('c1', 2);
const SEC_A = id('a1', 1);
const SEC_B = id('a1', 2);
const SEC_2 = id('a1', 3);
const MATHS = id('b1', 1);
const ENGLISH = id('b1', 2);
const TEST1 = id('ca', 1);
const EXAM = id('ca', 2);
const OLD = id('ca', 3);
const ADA = id('5d', 1);
const BEN = id('5d', 2);
const CHI = id('5d', 3);
const DAN = id('5d', 4);
const TEACHER = id('e0', 1);
const OTHER_TEACHER = id('e0', 2);

const GRID = `query ($input: ClassCassGradesQueryInput!) {
  classCassGrades(input: $input) {
    students { id firstName lastName studentId }
    grades { id student { id } subject { id } term { id } cass { id name percentage }
      percentage cassStatus comment fromAssessment }
    isCurrentTerm publishedStudentIds
  } }`;
const SAVE = `mutation ($input: SaveCassGradesInput!) {
  saveCassGrades(input: $input) { id student { id } cass { id name percentage } percentage comment } }`;
const RULES = `query ($school: ID!) { cassScoreRules(school: $school) { missing absent excused publishWhenMissing } }`;
const CHOICES = `query ($input: CassAssignmentScopeInput!) {
  cassAssignmentChoices(input: $input) { id title dueDate className gradedCount } }`;
const FILL = `query ($input: CassFromAssignmentsInput!) {
  cassFromAssignments(input: $input) { proposals { student percentage graded counted } assignmentCount skippedStudents } }`;

const entry = (student: string, cass: string, more: object = {}) => ({
  student,
  subject: MATHS,
  term: TERM,
  cass,
  status: 'SCORED',
  percentage: 50,
  ...more,
});

const mark = (student: string, score: number, gradedAt: string) => ({
  student,
  score,
  maxScore: 20,
  gradedAt,
});

async function seedSchool(s: ReturnType<typeof useServer>, rules?: object) {
  const seeded = await s.client.seed({
    school: {
      email: 'admin@school.test',
      password: 'adminpass',
      name: 'Hill Top School',
      sessionId: SESSION,
      ...(rules ? { cassScoreRules: rules } : {}),
    },
    teachers: [
      { id: TEACHER, email: 'ada@school.test', password: 'teachpass1', firstName: 'Ada' },
      { id: OTHER_TEACHER, email: 'bo@school.test', password: 'teachpass1', firstName: 'Bo' },
    ],
    records: {
      sessions: [{ id: SESSION, year: 2025, terms: [PAST_TERM, TERM], currentTerm: 1 }],
      terms: [
        { id: PAST_TERM, name: 'First Term', session: SESSION },
        { id: TERM, name: 'Second Term', session: SESSION },
      ],
      cass: [
        { id: TEST1, name: 'Test 1', percentage: 40, term: TERM },
        { id: EXAM, name: 'Exam', percentage: 60, term: TERM },
        { id: OLD, name: 'Old test', percentage: 30, term: PAST_TERM },
      ],
      classes: [
        { id: JSS1, name: 'JSS 1', classNum: 0, sections: [SEC_A, SEC_B] },
        { id: JSS2, name: 'JSS 2', classNum: 1, sections: [SEC_2] },
      ],
      class_sections: [
        { id: SEC_A, class: JSS1, section: 'A' },
        { id: SEC_B, class: JSS1, section: 'B' },
        { id: SEC_2, class: JSS2, section: 'A' },
      ],
      subjects: [
        { id: MATHS, name: 'Mathematics' },
        { id: ENGLISH, name: 'English' },
      ],
      subject_assignments: [{ teacher: TEACHER, subject: MATHS, classes: [0] }],
      students: [
        { id: BEN, firstName: 'Ben', lastName: 'Uche', studentId: 'JS/002', class: SEC_B },
        { id: ADA, firstName: 'Ada', lastName: 'Obi', studentId: 'JS/001', class: SEC_A },
        { id: CHI, firstName: 'Chi', lastName: 'Eze', studentId: 'JS/003', class: SEC_A },
        { id: DAN, firstName: 'Dan', lastName: 'Ola', studentId: 'JS2/001', class: SEC_2 },
      ],
      terminal_reports: [
        { student: CHI, term: TERM, status: 'REVIEWED' },
        { student: BEN, term: TERM, status: 'DRAFT' },
        { student: ADA, term: PAST_TERM, status: 'ACKNOWLEDGED' },
      ],
      grade_records: [
        {
          student: ADA,
          subject: MATHS,
          term: TERM,
          cass: TEST1,
          cassStatus: 'SCORED',
          percentage: 75,
          fromAssessment: true,
        },
        { student: ADA, subject: ENGLISH, term: TERM, cass: TEST1, percentage: 10 },
        { student: DAN, subject: MATHS, term: TERM, cass: TEST1, percentage: 20 },
      ],
      assignments: [
        {
          title: 'Fractions',
          subject: MATHS,
          term: TERM,
          classId: SEC_A,
          dueDate: '2026-02-01T00:00:00.000Z',
          gradeEntries: [
            mark(ADA, 10, '2026-02-02T10:00:00.000Z'),
            mark(CHI, 20, '2026-02-02T10:00:00.000Z'),
          ],
        },
        {
          title: 'Decimals',
          subject: MATHS,
          term: TERM,
          classId: SEC_B,
          dueDate: '2026-02-10T00:00:00.000Z',
          gradeEntries: [mark(ADA, 20, '2026-02-12T10:00:00.000Z')],
        },
        { title: 'Essay', subject: ENGLISH, term: TERM, classId: SEC_A, gradeEntries: [] },
        { title: 'Other class', subject: MATHS, term: TERM, classId: SEC_2, gradeEntries: [] },
      ],
    },
  });
  const [teacher, other] = seeded.teachers;
  return {
    admin: seeded.school.token,
    teacher: teacher.token,
    other: other.token,
    school: seeded.school.id,
  };
}

const gridInput = (school: string, more: object = {}) => ({
  input: { school, class: 0, subject: MATHS, term: TERM, ...more },
});

describe('classCassGrades', () => {
  const s = useServer();

  it("answers the class level's students, their grades of the subject and term, and who is published", async () => {
    const { teacher, school } = await seedSchool(s);
    const answer = await s.client.gql(GRID, gridInput(school), teacher);
    expect(answer.errors).toBeUndefined();
    const grid = answer.data!.classCassGrades as any;
    expect(grid.students.map((x: any) => x.firstName)).toEqual(['Chi', 'Ada', 'Ben']);
    expect(grid.grades).toEqual([
      expect.objectContaining({
        student: { id: ADA },
        cass: { id: TEST1, name: 'Test 1', percentage: 40 },
        percentage: 75,
        fromAssessment: true,
      }),
    ]);
    expect(grid.isCurrentTerm).toBe(true);
    expect(grid.publishedStudentIds).toEqual([CHI]);

    const past = await s.client.gql(GRID, gridInput(school, { term: PAST_TERM }), teacher);
    expect((past.data!.classCassGrades as any).isCurrentTerm).toBe(false);
  });

  it.each([
    ['another subject', { subject: ENGLISH }, 'FORBIDDEN'],
    ['another class level', { class: 1 }, 'FORBIDDEN'],
    ['another school', { school: id('ff', 1) }, 'FORBIDDEN'],
    ['an unknown term', { term: id('7e', 9) }, 'NOT_FOUND'],
    ['no class', { class: null }, 'BAD_USER_INPUT'],
  ])('holds a teacher to what they teach: %s', async (_name, change, code) => {
    const { teacher, school } = await seedSchool(s);
    const answer = await s.client.gql(GRID, gridInput(school, change), teacher);
    expect(codeOf(answer)).toBe(code);
  });

  it('lets the administrator read any class, and no one signed out', async () => {
    const { admin, school } = await seedSchool(s);
    const answer = await s.client.gql(GRID, gridInput(school, { class: 1 }), admin);
    expect((answer.data!.classCassGrades as any).students.map((x: any) => x.id)).toEqual([DAN]);
    expect(codeOf(await s.client.gql(GRID, gridInput(school)))).toBe('UNAUTHENTICATED');
  });
});

describe('saveCassGrades', () => {
  const s = useServer();

  it('writes one record per student, subject, term and component, and overwrites it on the next save', async () => {
    const { teacher, school, admin } = await seedSchool(s);
    const first = await s.client.gql(
      SAVE,
      {
        input: {
          entries: [
            entry(ADA, EXAM, { percentage: 62.5, comment: 'Good work' }),
            entry(BEN, TEST1, { status: 'ABSENT', percentage: undefined }),
          ],
        },
      },
      teacher,
    );
    expect(first.errors).toBeUndefined();
    await s.client.gql(
      SAVE,
      {
        input: {
          entries: [entry(BEN, TEST1, { status: 'EXCUSED' }), entry(ADA, EXAM, { percentage: 70 })],
        },
      },
      teacher,
    );
    const grid = (await s.client.gql(GRID, gridInput(school), admin)).data!.classCassGrades as any;
    const of = (student: string, cass: string) =>
      grid.grades.filter((g: any) => g.student.id === student && g.cass.id === cass);
    expect(of(ADA, EXAM)).toEqual([
      expect.objectContaining({ percentage: 70, cassStatus: 'SCORED', comment: 'Good work' }),
    ]);
    expect(of(BEN, TEST1)).toEqual([
      expect.objectContaining({ percentage: null, cassStatus: 'EXCUSED' }),
    ]);
  });

  it("puts the saved records into the school's grade record pull", async () => {
    const { teacher, admin, school } = await seedSchool(s);
    const before = await pullAll(s.client, 'GetGradeRecordChanges', admin, {
      id: school,
      type: 'admin',
    });
    const answer = await s.client.gql(SAVE, { input: { entries: [entry(ADA, EXAM)] } }, teacher);
    expect(answer.errors).toBeUndefined();
    const after = await pullAll(
      s.client,
      'GetGradeRecordChanges',
      admin,
      { id: school, type: 'admin' },
      before.lastSync,
    );
    expect(after.items).toEqual([
      expect.objectContaining({ id: (answer.data!.saveCassGrades as any)[0].id, percentage: 50 }),
    ]);
  });

  it('keeps one record when a batch names the same cell twice', async () => {
    const { teacher, school, admin } = await seedSchool(s);
    await s.client.gql(
      SAVE,
      {
        input: {
          entries: [entry(BEN, EXAM, { percentage: 10 }), entry(BEN, EXAM, { percentage: 20 })],
        },
      },
      teacher,
    );
    const grid = (await s.client.gql(GRID, gridInput(school), admin)).data!.classCassGrades as any;
    expect(
      grid.grades.filter((g: any) => g.student.id === BEN).map((g: any) => g.percentage),
    ).toEqual([20]);
  });

  it.each([
    ['a published student', [entry(ADA, EXAM), entry(CHI, EXAM)], 'FORBIDDEN'],
    ['a student outside the teacher’s classes', [entry(DAN, TEST1)], 'FORBIDDEN'],
    ['a subject the teacher does not teach', [entry(ADA, EXAM, { subject: ENGLISH })], 'FORBIDDEN'],
    ['a component of another term', [entry(ADA, OLD)], 'BAD_USER_INPUT'],
    ['a percentage over 100', [entry(ADA, EXAM, { percentage: 120 })], 'BAD_USER_INPUT'],
    ['a score without a percentage', [entry(ADA, EXAM, { percentage: null })], 'BAD_USER_INPUT'],
    ['an unknown status', [entry(ADA, EXAM, { status: 'LATE' })], 'BAD_USER_INPUT'],
    ['no entries', [], 'BAD_USER_INPUT'],
  ])('refuses %s and writes nothing', async (_name, entries, code) => {
    const { teacher, school, admin } = await seedSchool(s);
    const answer = await s.client.gql(SAVE, { input: { entries } }, teacher);
    expect(codeOf(answer)).toBe(code);
    const grid = (await s.client.gql(GRID, gridInput(school), admin)).data!.classCassGrades as any;
    expect(grid.grades.map((g: any) => g.percentage)).toEqual([75]);
  });
});

describe('cassScoreRules', () => {
  const s = useServer();

  it("answers the school's stored rules, and nothing stored as nothing", async () => {
    const ruled = await seedSchool(s, { missing: 'LEAVE_OUT', publishWhenMissing: 'BLOCK' });
    const answer = await s.client.gql(RULES, { school: ruled.school }, ruled.teacher);
    expect(answer.data!.cassScoreRules).toEqual({
      missing: 'LEAVE_OUT',
      absent: null,
      excused: null,
      publishWhenMissing: 'BLOCK',
    });
    const elsewhere = await s.client.gql(RULES, { school: id('ff', 1) }, ruled.teacher);
    expect(codeOf(elsewhere)).toBe('FORBIDDEN');
  });
});

describe('updateCassScoreRules', () => {
  const s = useServer();
  const UPDATE = `mutation ($input: CassScoreRulesInput!) {
    updateCassScoreRules(input: $input) { missing absent excused publishWhenMissing } }`;
  const chosen = {
    missing: 'LEAVE_OUT',
    absent: 'LEAVE_OUT',
    excused: 'ZERO',
    publishWhenMissing: 'BLOCK',
  };

  it("stores an administrator's rules for their own school, as cassScoreRules answers", async () => {
    const { admin, teacher, school } = await seedSchool(s);
    const saved = await s.client.gql(UPDATE, { input: chosen }, admin);
    expect(saved.data!.updateCassScoreRules).toEqual(chosen);
    const read = await s.client.gql(RULES, { school }, teacher);
    expect(read.data!.cassScoreRules).toEqual(chosen);
  });

  it.each([
    ['a rule outside its set', { ...chosen, absent: 'leave_out' }],
    ['a missing rule', { missing: 'ZERO', absent: 'ZERO', publishWhenMissing: 'WARN' }],
    ['a publish rule outside its set', { ...chosen, publishWhenMissing: 'ASK' }],
  ])('refuses %s and keeps the stored rules', async (_name, input) => {
    const { admin, school } = await seedSchool(s, { missing: 'ZERO', absent: 'ZERO' });
    const refused = await s.client.gql(UPDATE, { input }, admin);
    expect(codeOf(refused)).toBe('BAD_USER_INPUT');
    const read = await s.client.gql(RULES, { school }, admin);
    expect(read.data!.cassScoreRules).toMatchObject({ missing: 'ZERO', absent: 'ZERO' });
  });

  it('is for administrators only', async () => {
    const { teacher, school } = await seedSchool(s);
    const refused = await s.client.gql(UPDATE, { input: chosen }, teacher);
    expect(codeOf(refused)).toBe('FORBIDDEN');
    const read = await s.client.gql(RULES, { school }, teacher);
    expect((read.data!.cassScoreRules as { missing: unknown }).missing).toBeNull();
  });
});

describe('filling from assignments', () => {
  const s = useServer();
  const scope = (school: string, more: object = {}) => ({
    input: { school, subject: MATHS, classLevel: 0, term: TERM, ...more },
  });

  it("lists the class level's assignments of the subject and term", async () => {
    const { teacher, school } = await seedSchool(s);
    const answer = await s.client.gql(CHOICES, scope(school), teacher);
    expect(answer.data!.cassAssignmentChoices).toEqual([
      expect.objectContaining({ title: 'Fractions', className: 'JSS 1 A', gradedCount: 2 }),
      expect.objectContaining({ title: 'Decimals', className: 'JSS 1 B', gradedCount: 1 }),
    ]);
    const refused = await s.client.gql(CHOICES, scope(school, { subject: ENGLISH }), teacher);
    expect(codeOf(refused)).toBe('FORBIDDEN');
  });

  it('averages each student’s marks over the chosen assignments', async () => {
    const { teacher, school } = await seedSchool(s);
    const ids = (
      (await s.client.gql(CHOICES, scope(school), teacher)).data!.cassAssignmentChoices as any[]
    ).map((c) => c.id);
    const plain = (
      await s.client.gql(FILL, scope(school, { assignments: ids, missingAsZero: false }), teacher)
    ).data!.cassFromAssignments as any;
    expect(plain).toEqual({
      proposals: [
        { student: CHI, percentage: 100, graded: 1, counted: 1 },
        { student: ADA, percentage: 75, graded: 2, counted: 2 },
      ],
      assignmentCount: 2,
      skippedStudents: 1,
    });
    const zeroes = (
      await s.client.gql(FILL, scope(school, { assignments: ids, missingAsZero: true }), teacher)
    ).data!.cassFromAssignments as any;
    expect(zeroes.proposals).toEqual([
      { student: CHI, percentage: 50, graded: 1, counted: 2 },
      { student: ADA, percentage: 75, graded: 2, counted: 2 },
      { student: BEN, percentage: 0, graded: 0, counted: 2 },
    ]);
    expect(zeroes.skippedStudents).toBe(0);
  });

  it('takes the marks given between two times', async () => {
    const { teacher, school } = await seedSchool(s);
    const answer = await s.client.gql(
      FILL,
      scope(school, {
        from: '2026-02-11T00:00:00.000Z',
        to: '2026-02-12T23:59:59.999Z',
        missingAsZero: false,
      }),
      teacher,
    );
    expect((answer.data!.cassFromAssignments as any).proposals).toEqual([
      { student: ADA, percentage: 100, graded: 1, counted: 1 },
    ]);
    const backwards = await s.client.gql(
      FILL,
      scope(school, { from: '2026-02-12T00:00:00.000Z', to: '2026-02-11T00:00:00.000Z' }),
      teacher,
    );
    expect(codeOf(backwards)).toBe('BAD_USER_INPUT');
  });
});
