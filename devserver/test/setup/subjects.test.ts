/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { describe, expect, it } from 'vitest';
import { codeOf, useServer } from '../support/harness.js';
import { doc, pullAll } from '../support/syncHelpers.js';

const CREATE = `mutation CreateSubject($input: CreateSubjectInput!) {
  createSubject(input: $input) { id name category type }
}`;
const UPDATE = `mutation UpdateSubject($input: UpdateSubjectInput!) {
  updateSubject(input: $input) { id name category type }
}`;
const DELETE = `mutation DeleteSubject($id: ID!) { deleteSubject(id: $id) { success message } }`;
const DETAIL = `query GetSubjectDetail($id: ID!) {
  subject(id: $id) { id name category type school { id } updatedAt _deleted deletedAt }
}`;
const ASSIGN = `mutation CreateSubjectAssignment($input: CreateSubjectAssignmentInput!) {
  createSubjectAssignment(input: $input) { id classes teacher { id firstName lastName } }
}`;
const UNASSIGN = `mutation DeleteSubjectAssignment($id: ID!) {
  deleteSubjectAssignment(id: $id) { success message }
}`;
const TEACHER_DETAIL = `query GetTeacherDetail($id: ID!) {
  teacher(id: $id) { id subjects { id } }
}`;
const SESSION_SETUP = `mutation SessionSetup($input: SessionSetupInput!) {
  sessionSetup(input: $input) { subjects { id name category type } }
}`;

describe('subjects', () => {
  const s = useServer();

  async function seeded() {
    const out = await s.client.seed({
      teachers: [
        { email: 't@school.test', password: 'teachpass', firstName: 'Ada', lastName: 'Obi' },
      ],
    });
    const gql = (q: string, v: Record<string, unknown> = {}) =>
      s.client.gql(q, v, out.school.token);
    return { ...out, gql };
  }

  it('creates, renames, reads and removes a subject, its assignments with it', async () => {
    const { school, teachers, gql } = await seeded();
    const created = await gql(CREATE, {
      input: { name: 'Further Maths', category: 'ELECTIVE', type: 'SCIENCE', school: school.id },
    });
    const subject = created.data!.createSubject as any;
    expect(subject).toMatchObject({ name: 'Further Maths', category: 'ELECTIVE', type: 'SCIENCE' });
    expect(codeOf(await gql(CREATE, { input: { name: '  ' } }))).toBe('BAD_USER_INPUT');
    expect(codeOf(await gql(CREATE, { input: { name: 'X', category: 'NOPE' } }))).toBe(
      'BAD_USER_INPUT',
    );

    const renamed = await gql(UPDATE, {
      input: { id: subject.id, name: 'further maths', category: 'CORE', type: 'SCIENCE' },
    });
    expect(renamed.data!.updateSubject).toMatchObject({ name: 'further maths', category: 'CORE' });
    const detail = (await gql(DETAIL, { id: subject.id })).data!.subject as any;
    expect(detail).toMatchObject({
      id: subject.id,
      name: 'further maths',
      school: { id: school.id },
    });

    const assigned = await gql(ASSIGN, {
      input: {
        subject: subject.id,
        teacher: teachers[0].id,
        school: school.id,
        classes: [2, 5, 9],
      },
    });
    const assignment = assigned.data!.createSubjectAssignment as any;
    expect(assignment).toMatchObject({
      classes: [2, 5, 9],
      teacher: { id: teachers[0].id, firstName: 'Ada', lastName: 'Obi' },
    });
    const twice = await gql(ASSIGN, { input: { subject: subject.id, teacher: teachers[0].id } });
    expect(codeOf(twice)).toBe('BAD_USER_INPUT');

    expect((await gql(DELETE, { id: subject.id })).data!.deleteSubject).toEqual({
      success: true,
      message: 'Subject removed',
    });
    expect(s.client.server.app.records.get('subject_assignments', assignment.id)!.deleted).toBe(
      true,
    );
    expect(codeOf(await gql(DELETE, { id: subject.id }))).toBe('NOT_FOUND');
    expect(codeOf(await gql(UNASSIGN, { id: assignment.id }))).toBe('NOT_FOUND');
  });

  it("counts a teacher's subjects as their assignments, in the list and on the profile", async () => {
    const { school, teachers, gql } = await seeded();
    const teacher = teachers[0].id;
    const pulled = async () =>
      (
        (await gql(doc('GetTeachers'), { input: {} })).data as {
          teachers: { items: Array<{ id: string; noOfSubjects: number | null }> };
        }
      ).teachers.items.find((t) => t.id === teacher)!;
    const profile = async () =>
      ((await gql(TEACHER_DETAIL, { id: teacher })).data as { teacher: { subjects: unknown[] } })
        .teacher.subjects.length;
    const subject = (name: string) =>
      gql(CREATE, { input: { name, school: school.id } }).then(
        (r) => (r.data!.createSubject as { id: string }).id,
      );
    const maths = await subject('Mathematics');
    const music = await subject('Music');
    const before = await pulled();
    for (const id of [maths, music])
      await gql(ASSIGN, { input: { subject: id, teacher, school: school.id, classes: [1] } });
    const after = await pulled();
    expect([after.noOfSubjects, await profile()]).toEqual([2, 2]);
    // The teacher changed with the assignments, so a computer that holds them pulls them again.
    expect(after).not.toEqual(before);

    const [first] = s.client.server.app.records
      .list('subject_assignments', { school: school.id })
      .filter((a) => a.data.teacher === teacher);
    await gql(UNASSIGN, { id: first.id });
    expect([(await pulled()).noOfSubjects, await profile()]).toEqual([1, 1]);
  });

  it('keeps a subject that grades still use', async () => {
    const { gql, school } = await seeded();
    const subject = (await gql(CREATE, { input: { name: 'Music' } })).data!.createSubject as any;
    s.client.server.app.writer.create('grades', school.id, { subject: subject.id, score: 50 });
    const res = await gql(DELETE, { id: subject.id });
    expect(res.errors?.[0].message).toBe(
      'This subject is still used by grades, papers or timetables, so it was kept.',
    );
  });

  it('gives a seeded subject the category and type the server gives every subject', async () => {
    const { teachers } = await s.client.seed({
      school: { email: 'seed@school.test', password: 'seedpass1' },
      teachers: [{ email: 'ada@school.test', password: 'teachpass' }],
      records: {
        subjects: [{ name: 'Mathematics' }, { name: 'Music', category: 'ELECTIVE', type: 'ARTS' }],
      },
    });
    const teacher = teachers[0];
    const { items } = await pullAll(s.client, 'GetTeacherSubjectChanges', teacher.token, {
      id: teacher.id,
      type: 'teacher',
    });
    const kinds = Object.fromEntries(items.map((x) => [x.name, [x.category, x.type]]));
    expect(kinds).toEqual({ Mathematics: ['ALL', 'GENERAL'], Music: ['ELECTIVE', 'ARTS'] });
  });

  it("a new school's session setup gives it the starter subjects", async () => {
    const { school } = await s.client.seed({
      school: { email: 'new@school.test', password: 'newpass1', setupComplete: false },
    });
    const res = await s.client.gql(
      SESSION_SETUP,
      {
        input: {
          id: school.id,
          session: { year: 2026, currentTerm: 0 },
          system: {
            system: 'Mini',
            terms: ['First Term'],
            cass: ['Exam'],
            cassPercentages: [100],
            classes: ['P1'],
          },
          term: { start: '2026-01-05', end: '2026-04-01' },
        },
      },
      school.token,
    );
    expect(res.errors).toBeUndefined();
    const names = (res.data!.sessionSetup as any).subjects.map((x: any) => x.name);
    expect(names).toEqual([
      'Mathematics',
      'English Language',
      'Basic Science',
      'Social Studies',
      'Computer Studies',
      'Physical Education',
    ]);
    const stored = s.client.server.app.records.list('subjects', { school: school.id });
    expect(stored.map((r) => r.data.name).sort()).toEqual([...names].sort());
  });
});
