/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print } from 'graphql';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { startServer, type RunningServer } from '../../src/server.js';
import * as sharedDocs from '../../../web/src/sync/operations/staffDocuments.js';
import * as featureDocs from '../../../web/src/features/staff/api/staffDocuments.js';
import { Client, codeOf } from '../support/harness.js';
import { changeId, pullAll, push } from '../support/syncHelpers.js';

// The shared documents and the staff pages' own, by name.
const docs = { ...sharedDocs, ...featureDocs };

const HEX24 = /^[0-9a-f]{24}$/;
const JSS1 = 'c1'.padEnd(24, '0');
const TEACHER_LOGIN = `mutation ($email: String!, $password: String!) {
  teacherLogin(email: $email, password: $password) { token }
}`;
const STAFF_LOGIN = `mutation ($email: String!, $password: String!) {
  staffLogin(email: $email, password: $password) { token }
}`;

let server: RunningServer;
let client: Client;
const outbox: string[] = [];
beforeEach(async () => {
  outbox.length = 0;
  server = await startServer({ port: 0, testControl: true, outbox: (l) => outbox.push(l) });
  client = new Client(server);
});
afterEach(async () => {
  await server.close();
});

async function run(doc: keyof typeof docs, variables: Record<string, unknown>, token: string) {
  return client.gql(print(docs[doc]), variables, token);
}

async function records(store: string) {
  return ((await client.control('GET', `/records?store=${store}`)) as any).records as any[];
}

async function school() {
  return client.seed({
    records: {
      subjects: [{ name: 'Mathematics' }, { name: 'Physics' }],
      classes: [{ id: JSS1, name: 'JSS 1' }],
      class_sections: [
        { class: JSS1, section: 'A' },
        { class: JSS1, section: 'B' },
      ],
    },
  });
}

describe('teachers', () => {
  it('creates a teacher with a trimmed, lower-cased e-mail, assignments and a sign-in', async () => {
    const seeded = await school();
    const [maths, physics] = seeded.records.subjects;
    const created = await run(
      'CREATE_TEACHER',
      {
        input: {
          school: seeded.school.id,
          firstName: ' Femi ',
          lastName: 'Bakare',
          email: ' Femi.Bakare@School.TEST ',
          subjects: [
            { id: maths, classes: [0, 1] },
            { id: physics, classes: [2] },
          ],
        },
      },
      seeded.school.token,
    );
    expect(created.errors).toBeUndefined();
    const teacher = (created.data as any).createTeacher;
    expect(teacher).toMatchObject({
      firstName: 'Femi',
      lastName: 'Bakare',
      email: 'femi.bakare@school.test',
      status: 'APPROVED',
    });
    expect(teacher.id).toMatch(HEX24);
    const assignments = (await records('subject_assignments')).map((a) => [
      a.subject,
      a.teacher,
      a.classes,
    ]);
    expect(assignments).toEqual([
      [maths, teacher.id, [0, 1]],
      [physics, teacher.id, [2]],
    ]);
    const login = await client.gql(TEACHER_LOGIN, {
      email: 'femi.bakare@school.test',
      password: 'bakare',
    });
    expect(login.errors).toBeUndefined();

    const auth = { id: seeded.school.id, type: 'admin' };
    const pulled = await pullAll(client, 'GetTeacherChanges', seeded.school.token, auth);
    expect(pulled.items.map((t) => t.email)).toContain('femi.bakare@school.test');

    const again = await run(
      'CREATE_TEACHER',
      { input: { firstName: 'A', lastName: 'B', email: 'FEMI.bakare@school.test' } },
      seeded.school.token,
    );
    expect(again.errors?.[0].message).toBe('Another account already uses this e-mail address.');
    const noEmail = await run(
      'CREATE_TEACHER',
      { input: { firstName: 'A', lastName: 'B', email: '  ' } },
      seeded.school.token,
    );
    expect(noEmail.errors?.[0].message).toBe('Email is required.');
  });

  it('moves a class section to the teacher, and null clears it', async () => {
    const seeded = await school();
    const [sectionA] = seeded.records.class_sections;
    const make = async (first: string, email: string) =>
      (
        (
          await run(
            'CREATE_TEACHER',
            { input: { firstName: first, lastName: 'Obi', email } },
            seeded.school.token,
          )
        ).data as any
      ).createTeacher.id as string;
    const ada = await make('Ada', 'ada@school.test');
    const ben = await make('Ben', 'ben@school.test');
    const set = (id: string, cls: string | null) =>
      run('UPDATE_TEACHER_PROFILE', { input: { id, class: cls } }, seeded.school.token);
    await set(ada, sectionA);
    expect((await records('class_sections')).find((s) => s.id === sectionA).classTeacher).toBe(ada);
    await set(ben, sectionA);
    expect((await records('class_sections')).find((s) => s.id === sectionA).classTeacher).toBe(ben);
    const teachers = await records('teachers');
    expect(teachers.find((t) => t.id === ada)).toMatchObject({ classSectionId: null });
    expect(teachers.find((t) => t.id === ben)).toMatchObject({
      classTeacher: true,
      classSectionId: sectionA,
    });
    const detail = await run('GET_TEACHER_DETAIL', { id: ben }, seeded.school.token);
    expect((detail.data as any).teacher.class).toMatchObject({ id: sectionA, section: 'A' });
    await set(ben, null);
    expect((await records('class_sections')).find((s) => s.id === sectionA).classTeacher).toBe(
      null,
    );
    const missing = await run('GET_TEACHER_DETAIL', { id: 'f'.repeat(24) }, seeded.school.token);
    expect(codeOf(missing)).toBe('NOT_FOUND');
  });

  it('a teacher pushed from an offline record signs in with the last name in lower case', async () => {
    const seeded = await school();
    const auth = { id: seeded.school.id, type: 'admin' };
    const answer = await push(client, 'SyncTeacher', seeded.school.token, auth, 'teachers', [
      {
        changeId: changeId(),
        id: null,
        tempId: 'tch_local_1',
        operation: 'update',
        baseVersion: null,
        data: { firstName: 'Bisi', lastName: 'Lawal', email: 'bisi@school.test', role: 'teacher' },
      },
    ]);
    expect(answer.conflicts).toEqual([]);
    expect(answer.idMappings[0].realId).toMatch(HEX24);
    const login = await client.gql(TEACHER_LOGIN, { email: 'bisi@school.test', password: 'lawal' });
    expect(login.errors).toBeUndefined();
  });
});

describe('non-teaching staff', () => {
  const base = { role: 'BURSAR', roleCategory: 'ADMINISTRATIVE' };

  it('keeps a supervisor and the direct reports consistent both ways', async () => {
    const seeded = await school();
    const token = seeded.school.token;
    const make = async (first: string, extra: Record<string, unknown> = {}) => {
      const answer = await run(
        'CREATE_NON_TEACHING_STAFF',
        {
          input: {
            firstName: first,
            lastName: 'Ade',
            email: `${first.toLowerCase()}@school.test`,
            ...base,
            ...extra,
          },
        },
        token,
      );
      expect(answer.errors).toBeUndefined();
      return (answer.data as any).createNonTeachingStaff.id as string;
    };
    const boss = await make('Bola');
    const kemi = await make('Kemi', { supervisor: boss });
    const tayo = await make('Tayo');
    const byId = async (id: string) =>
      (await run('GET_NON_TEACHING_STAFF_DETAIL', { id }, token)).data as any;
    expect((await byId(boss)).nonTeachingStaff.subordinates.map((s: any) => s.id)).toEqual([kemi]);

    const updated = await run(
      'UPDATE_NON_TEACHING_STAFF_PROFILE',
      { input: { id: boss, supervisor: null, subordinates: [tayo] } },
      token,
    );
    expect(updated.errors).toBeUndefined();
    expect((updated.data as any).updateNonTeachingStaff.subordinates).toEqual([
      { id: tayo, firstName: 'Tayo', lastName: 'Ade', staffType: 'NON_TEACHING_STAFF' },
    ]);
    expect((await byId(kemi)).nonTeachingStaff.supervisor).toBe(null);
    expect((await byId(tayo)).nonTeachingStaff.supervisor.id).toBe(boss);

    const self = await run(
      'UPDATE_NON_TEACHING_STAFF_PROFILE',
      { input: { id: boss, supervisor: boss } },
      token,
    );
    expect(self.errors?.[0].message).toBe('A staff member cannot supervise themselves.');
    const noRole = await run(
      'CREATE_NON_TEACHING_STAFF',
      { input: { firstName: 'X', lastName: 'Y', email: 'xy@school.test' } },
      token,
    );
    expect(noRole.errors?.[0].message).toBe('Role is required.');
    const login = await client.gql(STAFF_LOGIN, { email: 'kemi@school.test', password: 'ade' });
    expect(login.errors).toBeUndefined();
  });

  it('drops equipment rows without a name', async () => {
    const seeded = await school();
    const created = await run(
      'CREATE_NON_TEACHING_STAFF',
      { input: { firstName: 'Kemi', lastName: 'Ade', email: 'k@school.test', ...base } },
      seeded.school.token,
    );
    const id = (created.data as any).createNonTeachingStaff.id;
    const saved = await run(
      'UPDATE_NON_TEACHING_STAFF_PROFILE',
      {
        input: {
          id,
          assignedEquipment: [
            { name: ' Laptop ', serialNumber: 'SN-1' },
            { name: ' ', serialNumber: 'SN-2' },
          ],
        },
      },
      seeded.school.token,
    );
    expect(
      (saved.data as any).updateNonTeachingStaff.assignedEquipment.map((e: any) => [
        e.name,
        e.serialNumber,
      ]),
    ).toEqual([['Laptop', 'SN-1']]);
  });
});

describe('e-mail confirmation and removal', () => {
  it('sends a link, and the test control confirms it', async () => {
    const seeded = await client.seed({
      teachers: [{ email: 'ada@school.test', password: 'pw1234' }],
    });
    const staffId = seeded.teachers[0].id;
    const token = seeded.school.token;
    const status = async () =>
      ((await run('STAFF_EMAIL_STATUS', { staffId }, token)).data as any).staffEmailStatus;
    expect(await status()).toMatchObject({
      email: 'ada@school.test',
      verified: false,
      lastSentAt: null,
    });
    const sent = await run('SEND_STAFF_VERIFICATION_EMAIL', { staffId }, token);
    expect((sent.data as any).sendStaffVerificationEmail.lastSentAt).toBeTruthy();
    expect(outbox.at(-1)).toMatch(
      /^\[devserver\] staff confirmation link for ada@school\.test: http:\/\/127\.0\.0\.1:\d+\/confirm-staff-email\?token=[0-9a-f]{32}$/,
    );
    await client.control('POST', '/staff-email/confirm', { staffId });
    expect(await status()).toMatchObject({ verified: true, verifiedAt: expect.any(String) });
  });

  it('the link itself confirms once', async () => {
    const seeded = await client.seed({
      teachers: [{ email: 'ada@school.test', password: 'pw1234' }],
    });
    const staffId = seeded.teachers[0].id;
    await run('SEND_STAFF_VERIFICATION_EMAIL', { staffId }, seeded.school.token);
    const url = new URL(outbox.at(-1)!.split(': ')[1]);
    url.host = new URL(client.url).host;
    expect((await fetch(url)).status).toBe(200);
    expect((await fetch(url)).status).toBe(404);
  });

  it('removal deactivates the account and takes away subjects, class, duties and lessons', async () => {
    const seeded = await client.seed({
      teachers: [{ email: 'ada@school.test', password: 'pw1234', lastName: 'Obi' }],
      records: { subjects: [{ name: 'Mathematics' }] },
    });
    const token = seeded.school.token;
    const ada = seeded.teachers[0].id;
    const other = 'a'.repeat(24);
    await client.control('POST', '/seed', {
      schoolId: seeded.school.id,
      records: {
        classes: [{ id: JSS1, name: 'JSS 1' }],
        class_sections: [{ class: JSS1, section: 'A', classTeacher: ada }],
        subject_assignments: [{ subject: seeded.records.subjects[0], teacher: ada, classes: [0] }],
        staff_duties: [{ staff: ada, title: 'Gate' }],
        timetables: [
          {
            constraints: [
              {
                day: 'MONDAY',
                periods: [{ number: 0, events: [{ teacher: ada }, { teacher: other }] }],
              },
            ],
          },
        ],
      },
    });
    const removed = await run('REMOVE_STAFF_MEMBER', { id: ada }, token);
    expect((removed.data as any).removeStaffMember.success).toBe(true);
    expect((await records('teachers')).find((t) => t.id === ada).isActive).toBe(false);
    expect((await records('subject_assignments')).every((a) => a._deleted)).toBe(true);
    expect((await records('staff_duties')).every((d) => d._deleted)).toBe(true);
    expect((await records('class_sections'))[0].classTeacher).toBe(null);
    expect((await records('timetables'))[0].constraints[0].periods[0].events).toEqual([
      { teacher: other },
    ]);
    const login = await client.gql(TEACHER_LOGIN, { email: 'ada@school.test', password: 'pw1234' });
    expect(login.errors?.[0].message).toBe('Your account has been deactivated.');
  });
});
