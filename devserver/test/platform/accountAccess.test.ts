/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print } from 'graphql';
import { describe, expect, it } from 'vitest';
import {
  ADMIN_LOGIN,
  STAFF_LOGIN,
  TEACHER_LOGIN,
} from '../../../web/src/sync/operations/accountDocuments.js';
import { STAFF_SIGN_IN } from '../../../web/src/features/attendance/api/staffAttendanceDocuments.js';
import { codeOf, useServer, type Client } from '../support/harness.js';
import { listen } from '../support/liveSubscription.js';
import { changeId, doc, push } from '../support/syncHelpers.js';

const REFRESH = {
  teacher: 'mutation { teacherRefreshToken { token expiresIn } }',
  'non-teaching-staff': 'mutation { staffRefreshToken { token expiresIn } }',
  admin: 'mutation { refreshToken { token expiresIn } }',
};
const LOGIN = { teacher: TEACHER_LOGIN, 'non-teaching-staff': STAFF_LOGIN, admin: ADMIN_LOGIN };

/** A live subscription of the token's school; `closed` resolves its close code. */
async function liveConnection(client: Client, token: string) {
  const live = await listen(client, token, 'subscription { storesChanged { school stores } }');
  expect(live.messages.filter((m) => m.type === 'error')).toEqual([]);
  return live;
}

async function school(client: Client) {
  return client.seed({
    teachers: [{ email: 'tess@school.test', password: 'teachpass', lastName: 'Ade' }],
    staff: [{ email: 'sam@school.test', password: 'staffpass', lastName: 'Bello' }],
  });
}

type Seeded = Awaited<ReturnType<typeof school>>;
type Role = 'teacher' | 'non-teaching-staff';

const account = (seeded: Seeded, role: Role) =>
  role === 'teacher' ? seeded.teachers[0] : seeded.staff[0];

const removeStaffMember = (c: Client, s: Seeded, id: string) =>
  c.gql('mutation ($id: ID!) { removeStaffMember(id: $id) { success } }', { id }, s.school.token);
const disapproveStaff = (c: Client, s: Seeded, id: string) =>
  c.gql('mutation ($id: ID!) { disapproveStaff(id: $id) { id } }', { id }, s.school.token);
async function deactivateByPush(c: Client, s: Seeded, id: string) {
  const result = await push(
    c,
    'SyncTeacher',
    s.school.token,
    { id: s.school.id, type: 'admin' },
    'teachers',
    [{ changeId: changeId(), id, operation: 'update', data: { isActive: false } }],
  );
  expect(result.conflicts).toEqual([]);
}

// How the school ends an account's right to work.
const ENDINGS: Array<[string, Role, (c: Client, s: Seeded, id: string) => Promise<unknown>]> = [
  ['removed from the staff', 'teacher', removeStaffMember],
  ['disapproved', 'teacher', disapproveStaff],
  ['deactivated by a push of the administrator', 'teacher', deactivateByPush],
  ['removed from the staff', 'non-teaching-staff', removeStaffMember],
  ['disapproved', 'non-teaching-staff', disapproveStaff],
];

// Each account and sign-in costs a full password check: these tests take their time on a busy
// machine.
describe('an account the school ends', { timeout: 60_000 }, () => {
  const s = useServer();

  it.each(ENDINGS)('%s (%s) loses its sessions at once', async (_how, role, end) => {
    const seeded = await school(s.client);
    const me = account(seeded, role);
    const live = await liveConnection(s.client, me.token);
    // Working before: the refresh answers a token.
    const before = await s.client.gql(REFRESH[role], {}, me.token);
    expect(before.errors).toBeUndefined();
    const refreshed = (Object.values(before.data!)[0] as any).token as string;

    await end(s.client, seeded, me.id);

    expect(await live.closed).toBe(4401);
    for (const token of [me.token, refreshed]) {
      const refresh = await s.client.gql(REFRESH[role], {}, token);
      expect(codeOf(refresh)).toBe('UNAUTHENTICATED');
      const permissions = await s.client.gql('query { myStaffPermissions }', {}, token);
      expect(codeOf(permissions)).toBe('UNAUTHENTICATED');
      const signIn = await s.client.gql(
        print(STAFF_SIGN_IN),
        { input: { staffId: me.id, schoolId: seeded.school.id } },
        token,
      );
      expect(codeOf(signIn)).toBe('UNAUTHENTICATED');
    }
    const { records } = (await s.client.control(
      'GET',
      `/records?store=staff_attendance&school=${seeded.school.id}`,
    )) as any;
    expect(records).toEqual([]);
    const login = await s.client.gql(print(LOGIN[role]), {
      email: me.email,
      password: role === 'teacher' ? 'teachpass' : 'staffpass',
    });
    expect(codeOf(login)).toBe('FORBIDDEN');
  });

  it("keeps a disapproved teacher's old session from approving itself again", async () => {
    const seeded = await school(s.client);
    const me = seeded.teachers[0];
    await disapproveStaff(s.client, seeded, me.id);
    const pushed = await s.client.gql(
      doc('SyncTeacherProfile'),
      {
        input: {
          storeName: 'teachers',
          auth: { id: me.id, type: 'teacher' },
          changes: [
            {
              changeId: changeId(),
              id: me.id,
              operation: 'update',
              data: { status: 'APPROVED', isActive: true },
            },
          ],
        },
      },
      me.token,
    );
    expect(codeOf(pushed)).toBe('UNAUTHENTICATED');
    const login = await s.client.gql(print(TEACHER_LOGIN), {
      email: me.email,
      password: 'teachpass',
    });
    expect(login.errors?.[0].message).toBe('Your account was not approved by your school.');
  });

  it.each([
    ['PENDING', true, "Your account is waiting for your school admin's approval."],
    ['DISAPPROVED', false, 'Your account was not approved by your school.'],
    ['APPROVED', false, 'Your account has been deactivated.'],
  ])(
    'refuses to refresh a token of a %s account (active: %s) that was never revoked',
    async (status, isActive, message) => {
      // The seed hands out a token whatever the record says, as no sign-in would.
      const seeded = await s.client.seed({
        teachers: [{ email: 'tess@school.test', status, isActive }],
      });
      const refresh = await s.client.gql(REFRESH.teacher, {}, seeded.teachers[0].token);
      expect(codeOf(refresh)).toBe('FORBIDDEN');
      expect(refresh.errors?.[0].message).toBe(message);
    },
  );

  it('keeps an approved, active account refreshing', async () => {
    const seeded = await school(s.client);
    for (const [role, token] of [
      ['admin', seeded.school.token],
      ['teacher', seeded.teachers[0].token],
      ['non-teaching-staff', seeded.staff[0].token],
    ] as const) {
      const refresh = await s.client.gql(REFRESH[role], {}, token);
      expect(refresh.errors).toBeUndefined();
      expect((Object.values(refresh.data!)[0] as any).token).toEqual(expect.any(String));
    }
  });
});

describe('a password change', { timeout: 60_000 }, () => {
  const s = useServer();

  it("ends the administrator's other sessions and keeps the one that changed it", async () => {
    const seeded = await s.client.seed();
    const other = seeded.school.token;
    const login = await s.client.gql(print(ADMIN_LOGIN), {
      email: 'admin@school.test',
      password: 'adminpass',
    });
    const mine = (login.data as any).login.token as string;
    const live = await liveConnection(s.client, other);
    const changed = await s.client.gql(
      'mutation ($input: PasswordUpdate!) { passwordUpdate(input: $input) { success message } }',
      { input: { currentPassword: 'adminpass', newPassword: 'newpass123' } },
      mine,
    );
    expect((changed.data as any).passwordUpdate).toEqual({
      success: true,
      message: 'Password updated',
    });
    expect(await live.closed).toBe(4401);
    expect(codeOf(await s.client.gql(REFRESH.admin, {}, other))).toBe('UNAUTHENTICATED');
    expect((await s.client.gql(REFRESH.admin, {}, mine)).errors).toBeUndefined();
    const again = await s.client.gql(print(ADMIN_LOGIN), {
      email: 'admin@school.test',
      password: 'newpass123',
    });
    expect(again.errors).toBeUndefined();
  });

  it("set by the administrator for a teacher ends the teacher's sessions; the same password again ends none", async () => {
    const seeded = await s.client.seed({
      teachers: [{ email: 'tess@school.test', password: 'teachpass' }],
    });
    const me = seeded.teachers[0];
    const setPassword = (password: string) =>
      push(
        s.client,
        'SyncTeacher',
        seeded.school.token,
        { id: seeded.school.id, type: 'admin' },
        'teachers',
        [{ changeId: changeId(), id: me.id, operation: 'update', data: { password } }],
      );
    expect((await setPassword('teachpass')).conflicts).toEqual([]);
    expect((await s.client.gql(REFRESH.teacher, {}, me.token)).errors).toBeUndefined();

    expect((await setPassword('fresh-pass')).conflicts).toEqual([]);
    expect(codeOf(await s.client.gql(REFRESH.teacher, {}, me.token))).toBe('UNAUTHENTICATED');
    const login = await s.client.gql(print(TEACHER_LOGIN), {
      email: me.email,
      password: 'fresh-pass',
    });
    expect(login.errors).toBeUndefined();
  });
});
