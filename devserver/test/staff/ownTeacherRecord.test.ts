/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print } from 'graphql';
import { describe, expect, it } from 'vitest';
import {
  TEACHER_PASSWORD_UPDATE,
  UPDATE_TEACHER,
} from '../../../web/src/features/settings/api/teacherSettingsDocuments.js';
import { codeOf, useServer } from '../support/harness.js';
import { changeId, pull, push } from '../support/syncHelpers.js';

const SECTION = 'aaaaaaaaaaaaaaaaaaaaaaaa';
const SUBJECT = 'dddddddddddddddddddddddd';
const LOGIN = `mutation teacherLogin($email: String!, $password: String!) {
  teacherLogin(email: $email, password: $password) { token }
}`;

describe("a teacher's own record", () => {
  const s = useServer();

  async function twoTeachers() {
    const seeded = await s.client.seed({
      teachers: [
        {
          email: 'tess@school.test',
          password: 'teachpass1',
          firstName: 'Tess',
          lastName: 'Ade',
          classSectionId: SECTION,
          subjects: [{ subject: SUBJECT, classes: [SECTION] }],
        },
        { email: 'obi@school.test', password: 'teachpass2', firstName: 'Obi', lastName: 'Eze' },
      ],
    });
    const [me, other] = seeded.teachers;
    const run = (query: string, variables: Record<string, unknown>, token = me.token) =>
      s.client.gql(query, variables, token);
    const stored = async (id: string) => {
      const { records } = (await s.client.control(
        'GET',
        `/records?store=teachers&school=${seeded.school.id}`,
      )) as any;
      return records.find((r: any) => r.id === id);
    };
    return { seeded, me, other, run, stored };
  }

  it('saves the sections of the own record, ignores other fields, and tells the teachers pull', async () => {
    const { me, run, stored } = await twoTeachers();
    const documents = [
      { id: 'd1', name: 'B.Ed', type: 'CERTIFICATE', url: 'https://x.test/b.pdf', fileType: 'pdf' },
    ];
    const res = await run(print(UPDATE_TEACHER), {
      input: {
        id: me.id,
        title: '  Dr ',
        phone: '0801',
        emergencyContact: { name: 'Ada', phone: '0802', relationship: 'Sister' },
        bankDetails: { accountName: 'Tess Ade', accountNumber: '2233445566', bankName: 'First' },
        documents,
        status: 'PENDING',
        email: 'new@school.test',
        permissions: ['finance'],
        classSectionId: 'bbbbbbbbbbbbbbbbbbbbbbbb',
        salary: 900000,
      },
    });
    expect(res.errors).toBeUndefined();
    expect(res.data!.updateTeacher).toMatchObject({
      id: me.id,
      title: 'Dr',
      phone: '0801',
      email: 'tess@school.test',
      bankDetails: { accountNumber: '2233445566' },
      documents: [expect.objectContaining({ id: 'd1', url: 'https://x.test/b.pdf' })],
    });
    const record = await stored(me.id);
    expect(record).toMatchObject({
      status: 'APPROVED',
      email: 'tess@school.test',
      permissions: [],
      classSectionId: SECTION,
      emergencyContact: { name: 'Ada' },
    });
    expect(record.salary).toBeUndefined();
    const page = await pull(s.client, 'GetTeacherProfileChanges', me.token, {
      id: me.id,
      type: 'teacher',
    });
    expect(page.items.find((r: any) => r.id === me.id)).toMatchObject({
      phone: '0801',
      documents: [expect.objectContaining({ name: 'B.Ed' })],
    });
  });

  it.each([
    ["another teacher's id", (other: string) => ({ id: other, phone: '1' }), 'FORBIDDEN'],
    [
      'a blank first name',
      (_o: string, me: string) => ({ id: me, firstName: ' ' }),
      'BAD_USER_INPUT',
    ],
    [
      'a document without a link',
      (_o: string, me: string) => ({ id: me, documents: [{ id: 'd', name: 'ID', url: '' }] }),
      'BAD_USER_INPUT',
    ],
    [
      'an address that is text',
      (_o: string, me: string) => ({ id: me, address: 'x' }),
      'BAD_USER_INPUT',
    ],
  ])('refuses %s and changes nothing', async (_name, input, code) => {
    const { me, other, run, stored } = await twoTeachers();
    const before = [await stored(me.id), await stored(other.id)];
    const res = await run(print(UPDATE_TEACHER), { input: input(other.id, me.id) });
    expect(codeOf(res)).toBe(code);
    expect([await stored(me.id), await stored(other.id)]).toEqual(before);
  });

  it("still answers the administrator for another teacher's record", async () => {
    const { seeded, me, run, stored } = await twoTeachers();
    const res = await run(
      print(UPDATE_TEACHER),
      { input: { id: me.id, phone: '0809' } },
      seeded.school.token,
    );
    expect(res.errors).toBeUndefined();
    expect((await stored(me.id)).phone).toBe('0809');
  });

  it.each([
    ['status', 'PENDING'],
    ['email', 'elsewhere@school.test'],
  ])('refuses a pushed own-profile change of %s and keeps the stored one', async (field, value) => {
    const { me, stored } = await twoTeachers();
    const before = await stored(me.id);
    const result = await push(
      s.client,
      'SyncTeacherProfile',
      me.token,
      { id: me.id, type: 'teacher' },
      'teachers',
      [
        {
          changeId: changeId(),
          id: me.id,
          operation: 'update',
          data: { [field]: value, phone: '1' },
        },
      ],
    );
    expect(result.conflicts).toHaveLength(1);
    expect(result.conflicts[0]).toMatchObject({ id: me.id, kind: 'REJECTED' });
    expect(result.conflicts[0].reason).toBe(
      `Only the administrator can change ${field} of your profile.`,
    );
    const after = await stored(me.id);
    expect(after[field]).toBe(before[field]);
    expect(after.phone).toBeUndefined();
  });
});

describe("a teacher's password", () => {
  const s = useServer();

  async function teacher(securitySettings?: Record<string, unknown>) {
    const seeded = await s.client.seed({
      school: {
        email: 'admin@school.test',
        password: 'adminpass',
        name: 'Hill Top School',
        ...(securitySettings ? { securitySettings } : {}),
      },
      teachers: [{ email: 'tess@school.test', password: 'teachpass1' }],
    });
    const me = seeded.teachers[0];
    const change = (currentPassword: string, newPassword: string, token = me.token) =>
      s.client.gql(
        print(TEACHER_PASSWORD_UPDATE),
        { input: { currentPassword, newPassword } },
        token,
      );
    const signIn = (password: string) =>
      s.client.gql(LOGIN, { email: 'tess@school.test', password });
    return { seeded, me, change, signIn };
  }

  it.each([
    [
      'a wrong current password',
      undefined,
      'not-it',
      'longenough1',
      'Current password is incorrect',
    ],
    [
      "a password shorter than the school's minimum",
      { passwordMinLength: 12 },
      'teachpass1',
      'elevenchars',
      'New password must be at least 12 characters',
    ],
    [
      'no special character where the school asks for one',
      { requireSpecialChar: true },
      'teachpass1',
      'longenough1',
      'New password must include a special character',
    ],
  ])('refuses %s and keeps the old one', async (_name, policy, current, next, message) => {
    const { change, signIn } = await teacher(policy);
    const res = await change(current, next);
    expect(res.data!.teacherPasswordUpdate).toEqual({ success: false, message });
    expect((await signIn('teachpass1')).errors).toBeUndefined();
  });

  it('changes the own password: the new one signs in, the old one no longer does', async () => {
    const { change, signIn } = await teacher();
    const res = await change('teachpass1', 'newpass123');
    expect(res.data!.teacherPasswordUpdate).toEqual({ success: true, message: 'Password updated' });
    expect((await signIn('teachpass1')).errors).toBeTruthy();
    expect(((await signIn('newpass123')).data!.teacherLogin as any).token).toBeTruthy();
  });

  it('answers teachers only', async () => {
    const { seeded, change } = await teacher();
    const res = await change('adminpass', 'newpass123', seeded.school.token);
    expect(codeOf(res)).toBe('FORBIDDEN');
  });
});
