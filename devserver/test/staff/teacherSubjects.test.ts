/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
// A teacher's own record lists the subjects the administrator assigns, whichever path the
// assignment takes: the lesson pages read the record, the administrator writes assignments.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { print, type DocumentNode } from 'graphql';
import { describe, expect, it } from 'vitest';
import { startServer } from '../../src/server.js';
import {
  CREATE_SUBJECT_ASSIGNMENT,
  DELETE_SUBJECT_ASSIGNMENT,
  UPDATE_SUBJECT_ASSIGNMENT,
} from '../../../web/src/sync/operations/staffDocuments.js';
import {
  CREATE_TEACHER,
  REMOVE_STAFF_MEMBER,
} from '../../../web/src/features/staff/api/staffDocuments.js';
import {
  DELETE_SUBJECT,
  UPDATE_SUBJECT,
} from '../../../web/src/features/setup/api/subjectDocuments.js';
import { Client, useServer } from '../support/harness.js';
import { changeId, pullAll, push } from '../support/syncHelpers.js';

const id = (prefix: string, n: number) => `${prefix}${String(n).padStart(24 - prefix.length, '0')}`;
const JSS1 = id('c1', 1);
const SEC_A = id('a1', 1);
const JSS2 = id('c1', 2);
const SEC_B = id('a1', 2);
const MATHS = id('b1', 1);
const ENGLISH = id('b1', 2);

const TEACHER_LOGIN = `mutation ($email: String!, $password: String!) {
  teacherLogin(email: $email, password: $password) {
    teacher { id noOfSubjects subjects { subject { id name } classes } }
  }
}`;

type Entry = { subject: { id: string; name: string }; classes: unknown[] };

/** The entries as the lesson pages read them: subject and classes. */
const shown = (teacher: any): Entry[] =>
  (teacher.subjects ?? []).map((e: any) => ({
    subject: { id: e.subject?.id ?? e.subject, name: e.subject?.name },
    classes: e.classes,
  }));

const maths = (classes: unknown[], name = 'Mathematics') => ({
  subject: { id: MATHS, name },
  classes,
});

async function school(client: Client, adaSubjects: unknown[] = []) {
  const seeded = await client.seed({
    teachers: [
      {
        email: 'ada@school.test',
        password: 'teachpass',
        firstName: 'Ada',
        lastName: 'Obi',
        subjects: adaSubjects,
      },
    ],
    records: {
      classes: [
        { id: JSS1, name: 'JSS 1', classNum: 0 },
        { id: JSS2, name: 'JSS 2', classNum: 1 },
      ],
      class_sections: [
        { id: SEC_A, class: JSS1, section: 'A' },
        { id: SEC_B, class: JSS2, section: 'A' },
      ],
      students: [
        { firstName: 'Amina', lastName: 'Bello', studentId: 'JS1-001', class: SEC_A },
        { firstName: 'Bola', lastName: 'Ade', studentId: 'JS2-001', class: SEC_B },
      ],
      subjects: [
        { id: MATHS, name: 'Mathematics' },
        { id: ENGLISH, name: 'English' },
      ],
    },
  });
  const token = seeded.school.token;
  const auth = { id: seeded.school.id, type: 'admin' };
  const ada = seeded.teachers[0];
  const run = async (document: DocumentNode, variables: Record<string, unknown>) => {
    const out = await client.gql(print(document), variables, token);
    expect(out.errors).toBeUndefined();
    return Object.values(out.data!)[0] as any;
  };
  const pushed = async (store: string, operation: string, change: Record<string, unknown>) => {
    const result = await push(client, operation, token, auth, store, [
      { changeId: changeId(), ...change },
    ]);
    expect(result.conflicts).toEqual([]);
    return result;
  };
  const assign = (classes: unknown[] = [0]) =>
    run(CREATE_SUBJECT_ASSIGNMENT, {
      input: { teacher: ada.id, subject: MATHS, classes, school: seeded.school.id },
    });
  const stored = async (teacherId = ada.id) =>
    ((await client.control('GET', '/records?store=teachers')).records as any[]).find(
      (t) => t.id === teacherId,
    );
  return { schoolId: seeded.school.id, token, ada, run, pushed, assign, stored };
}

type School = Awaited<ReturnType<typeof school>>;

describe("a teacher's subjects follow the subject assignments", () => {
  const s = useServer();

  // Each write returns the teacher it concerns; the record must then hold `subjects`.
  const cases: [string, (w: School) => Promise<string>, Entry[]][] = [
    [
      'a new teacher created with subjects',
      async (w) =>
        (
          await w.run(CREATE_TEACHER, {
            input: {
              firstName: 'Kemi',
              lastName: 'Ola',
              email: 'kemi@school.test',
              subjects: [{ id: MATHS, classes: [0, 1] }],
            },
          })
        ).id,
      [maths([0, 1])],
    ],
    [
      'an assignment made by the operation',
      async (w) => (await w.assign([0, 1])).teacher.id,
      [maths([0, 1])],
    ],
    [
      'an assignment made by the push',
      async (w) => {
        await w.pushed('subject_assignments', 'SyncSubjectAssignment', {
          operation: 'create',
          tempId: 'assignment-1',
          data: { teacher: w.ada.id, subject: ENGLISH, classes: [2] },
        });
        return w.ada.id;
      },
      [{ subject: { id: ENGLISH, name: 'English' }, classes: [2] }],
    ],
    [
      'classes changed by the operation',
      async (w) => {
        const made = await w.assign([0]);
        await w.run(UPDATE_SUBJECT_ASSIGNMENT, { input: { id: made.id, classes: [1, 2] } });
        return w.ada.id;
      },
      [maths([1, 2])],
    ],
    [
      'classes changed by the push',
      async (w) => {
        const made = await w.assign([0]);
        await w.pushed('subject_assignments', 'SyncSubjectAssignment', {
          operation: 'update',
          id: made.id,
          baseVersion: null,
          data: { classes: [3] },
        });
        return w.ada.id;
      },
      [maths([3])],
    ],
    [
      'an assignment removed by the operation',
      async (w) => {
        const made = await w.assign();
        await w.run(DELETE_SUBJECT_ASSIGNMENT, { id: made.id });
        return w.ada.id;
      },
      [],
    ],
    [
      'an assignment removed by the push',
      async (w) => {
        const made = await w.assign();
        await w.pushed('subject_assignments', 'SyncSubjectAssignment', {
          operation: 'delete',
          id: made.id,
        });
        return w.ada.id;
      },
      [],
    ],
    [
      'the subject renamed by the operation',
      async (w) => {
        await w.assign();
        await w.run(UPDATE_SUBJECT, { input: { id: MATHS, name: 'Maths' } });
        return w.ada.id;
      },
      [maths([0], 'Maths')],
    ],
    [
      'the subject renamed by the push',
      async (w) => {
        await w.assign();
        await w.pushed('subjects', 'SyncSubject', {
          operation: 'update',
          id: MATHS,
          baseVersion: null,
          data: { name: 'Pure Maths' },
        });
        return w.ada.id;
      },
      [maths([0], 'Pure Maths')],
    ],
    [
      'the subject deleted',
      async (w) => {
        await w.assign();
        await w.run(DELETE_SUBJECT, { id: MATHS });
        return w.ada.id;
      },
      [],
    ],
    [
      'the teacher removed from the staff',
      async (w) => {
        await w.assign();
        await w.run(REMOVE_STAFF_MEMBER, { id: w.ada.id });
        return w.ada.id;
      },
      [],
    ],
  ];

  it.each(cases)('after %s', async (_name, write, expected) => {
    const w = await school(s.client);
    const teacher = await write(w);
    const record = await w.stored(teacher);
    expect(shown(record)).toEqual(expected);
    expect(record.noOfSubjects).toBe(expected.length);
  });

  it("reaches the teacher's computer: the teacher's pull and sign-in carry the new subject", async () => {
    const w = await school(s.client);
    const auth = { id: w.ada.id, type: 'teacher' };
    const before = await pullAll(s.client, 'GetTeacherProfileChanges', w.ada.token, auth);
    expect(shown(before.items[0])).toEqual([]);

    await w.assign([0]);
    const after = await pullAll(
      s.client,
      'GetTeacherProfileChanges',
      w.ada.token,
      auth,
      before.lastSync,
    );
    expect(after.items.map((t) => t.id)).toEqual([w.ada.id]);
    expect(shown(after.items[0])).toEqual([maths([0])]);
    expect(after.items[0].noOfSubjects).toBe(1);

    const login = await s.client.gql(TEACHER_LOGIN, {
      email: 'ada@school.test',
      password: 'teachpass',
    });
    expect(shown((login.data as any).teacherLogin.teacher)).toEqual([maths([0])]);
  });

  it('gives the teacher the students of the class levels assigned, and no others', async () => {
    const w = await school(s.client);
    const auth = { id: w.ada.id, type: 'teacher' };
    const names = async () =>
      (await pullAll(s.client, 'GetTeacherStudentChanges', w.ada.token, auth)).items
        .map((r) => r.firstName)
        .sort();
    expect(await names()).toEqual([]);
    await w.assign([0]);
    expect(await names()).toEqual(['Amina']);
  });

  it("keeps a teacher's entry naming a class section beside the assignment of its subject", async () => {
    const w = await school(s.client, [{ subject: MATHS, classes: [SEC_A] }]);
    const made = await w.assign([0]);
    // The section entry keeps the teacher's class reach; the subject is counted once.
    const section = { subject: { id: MATHS, name: undefined }, classes: [SEC_A] };
    expect(shown(await w.stored())).toEqual([maths([0]), section]);
    expect((await w.stored()).noOfSubjects).toBe(1);

    await w.run(DELETE_SUBJECT_ASSIGNMENT, { id: made.id });
    expect(shown(await w.stored())).toEqual([section]);
  });

  it('counts the subjects taught one way in the stored record, the sign-in and the detail read', async () => {
    const english = { subject: { id: ENGLISH, name: 'English' }, classes: [SEC_B] };
    const w = await school(s.client, [{ subject: MATHS, classes: [SEC_A] }, english]);
    const detail = await s.client.gql(
      `query ($id: ID!) { teacher(id: $id) { noOfSubjects } }`,
      { id: w.ada.id },
      w.token,
    );
    const login = await s.client.gql(TEACHER_LOGIN, {
      email: 'ada@school.test',
      password: 'teachpass',
    });
    const signedIn = (login.data as any).teacherLogin.teacher;
    expect([(detail.data as any).teacher.noOfSubjects, signedIn.noOfSubjects]).toEqual([2, 2]);
    // A later write of the teacher's own entries keeps the stored count with them.
    await w.pushed('teachers', 'SyncTeacher', {
      operation: 'update',
      id: w.ada.id,
      baseVersion: null,
      data: { subjects: [english] },
    });
    expect((await w.stored()).noOfSubjects).toBe(1);
  });

  it('gives way to the assignment an entry in class levels stands for', async () => {
    const w = await school(s.client, [maths([0])]);
    const made = await w.assign([1]);
    expect(shown(await w.stored())).toEqual([maths([1])]);
    await w.run(DELETE_SUBJECT_ASSIGNMENT, { id: made.id });
    expect(shown(await w.stored())).toEqual([]);
  });
});

describe("a school's teachers brought in step as the server starts", () => {
  it('writes the entries of assignments made before, and turns lone entries into assignments', async () => {
    const dir = mkdtempSync(join(tmpdir(), 'devserver-'));
    const file = join(dir, 'data.sqlite');
    try {
      const first = await startServer({
        port: 0,
        dataFile: file,
        testControl: true,
        outbox: () => {},
      });
      const w = await school(new Client(first));
      await w.assign([0, 1]);
      // The teacher as a server that kept no entries left it: the assignment, a lone entry in
      // class levels and one naming a class section.
      const app = first.app;
      const ada = app.records.get('teachers', w.ada.id)!;
      app.records.write('teachers', {
        ...ada.data,
        subjects: [
          { subject: { id: ENGLISH, name: 'English' }, classes: [2] },
          { subject: MATHS, classes: [SEC_A] },
        ],
        noOfSubjects: 0,
      });
      await first.close();

      const second = await startServer({ port: 0, dataFile: file, outbox: () => {} });
      const teacher = second.app.records.get('teachers', w.ada.id)!;
      const assignments = second.app.records
        .list('subject_assignments', { school: w.schoolId })
        .filter((a) => !a.deleted)
        .map((a) => ({
          subject: a.data.subject,
          teacher: a.data.teacher,
          classes: a.data.classes,
        }));
      expect(assignments).toEqual(
        expect.arrayContaining([
          { subject: MATHS, teacher: w.ada.id, classes: [0, 1] },
          { subject: ENGLISH, teacher: w.ada.id, classes: [2] },
        ]),
      );
      expect(assignments).toHaveLength(2);
      expect(shown(teacher.data)).toEqual(
        expect.arrayContaining([
          maths([0, 1]),
          { subject: { id: ENGLISH, name: 'English' }, classes: [2] },
          { subject: { id: MATHS, name: undefined }, classes: [SEC_A] },
        ]),
      );
      expect(teacher.data.subjects).toHaveLength(3);
      expect(teacher.data.noOfSubjects).toBe(2);
      const version = teacher.data.version;
      await second.close();

      // Once: a further start finds the teacher in step and writes nothing.
      const third = await startServer({ port: 0, dataFile: file, outbox: () => {} });
      expect(third.app.records.get('teachers', w.ada.id)!.data.version).toBe(version);
      await third.close();
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  });
});
