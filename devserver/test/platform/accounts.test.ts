/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { describe, expect, it } from 'vitest';
import { codeOf, useServer } from '../support/harness.js';

const TEACHER_LOGIN = `mutation TeacherLogin($email: String!, $password: String!) {
  teacherLogin(email: $email, password: $password) {
    token expiresIn teacher { id firstName schoolId school { id } status noOfSubjects noOfQuestions questions { id } }
  }
}`;
const STAFF_LOGIN = `mutation StaffLogin($email: String!, $password: String!) {
  staffLogin(email: $email, password: $password) { token role staff { id role roleCategory } }
}`;
const LOGIN = `mutation Login($email: String!, $password: String!) {
  login(email: $email, password: $password) {
    token expiresIn admin { id name email emailVerification { verified } accountSetup { basicSetupCompleted } }
  }
}`;
const SIGNUP = `mutation Signup($email: String!, $password: String!) {
  signup(email: $email, password: $password) { token expiresIn admin { email id } password }
}`;
const PENDING = `query GetTeachingStaffPending($input: TeacherQueryInput) {
  getTeachingStaff(input: $input) { items { id firstName lastName email status } total }
}`;

function claimsOf(token: string) {
  return JSON.parse(Buffer.from(token.split('.')[1], 'base64url').toString());
}

describe('sign-in', () => {
  const s = useServer();

  it('gives an approved teacher a JWT with iat and exp and the teacher record', async () => {
    const seeded = await s.client.seed({
      teachers: [
        {
          id: 'a0a0a0a0a0a0a0a0a0a0a0a0',
          email: 'ada@school.test',
          password: 'teachpass',
          firstName: 'Ada',
          subjects: [{ subject: 'b0b0b0b0b0b0b0b0b0b0b0b0', classes: [] }],
        },
      ],
      records: {
        questions: [{ id: 'c0c0c0c0c0c0c0c0c0c0c0c0', teacher: 'a0a0a0a0a0a0a0a0a0a0a0a0' }],
      },
    });
    const a = await s.client.gql(TEACHER_LOGIN, {
      email: 'ADA@school.test ',
      password: 'teachpass',
    });
    expect(a.errors).toBeUndefined();
    const login = a.data!.teacherLogin as Record<string, any>;
    const claims = claimsOf(login.token);
    expect(claims.sub).toBe(seeded.teachers[0].id);
    expect(claims.exp - claims.iat).toBe(3600);
    expect(login.expiresIn).toBe(3600);
    expect(login.teacher).toEqual({
      id: seeded.teachers[0].id,
      firstName: 'Ada',
      schoolId: seeded.school.id,
      school: { id: seeded.school.id },
      status: 'APPROVED',
      noOfSubjects: 1,
      noOfQuestions: 1,
      questions: [{ id: 'c0c0c0c0c0c0c0c0c0c0c0c0' }],
    });
  });

  it.each([
    ['PENDING', 'FORBIDDEN'],
    ['DISAPPROVED', 'FORBIDDEN'],
  ])('refuses a %s teacher with %s', async (status, code) => {
    await s.client.seed({ teachers: [{ email: 't@school.test', password: 'teachpass', status }] });
    const a = await s.client.gql(TEACHER_LOGIN, { email: 't@school.test', password: 'teachpass' });
    expect(codeOf(a)).toBe(code);
    expect(a.data!.teacherLogin).toBeNull();
  });

  it('refuses a wrong password without saying which part was wrong', async () => {
    await s.client.seed();
    const wrong = await s.client.gql(LOGIN, { email: 'admin@school.test', password: 'nope' });
    const unknown = await s.client.gql(LOGIN, { email: 'who@school.test', password: 'nope' });
    expect(wrong.errors![0].message).toBe(unknown.errors![0].message);
    expect(codeOf(wrong)).toBe('BAD_USER_INPUT');
  });

  it('answers a revoked, a forged and an expired token with UNAUTHENTICATED', async () => {
    const seeded = await s.client.seed();
    const q = 'query { mySchoolJoinCode }';
    expect((await s.client.gql(q, {}, seeded.school.token)).data!.mySchoolJoinCode).toBe(
      seeded.school.joinCode,
    );

    const forged = seeded.school.token.slice(0, -4) + 'AAAA';
    expect(codeOf(await s.client.gql(q, {}, forged))).toBe('UNAUTHENTICATED');
    expect(codeOf(await s.client.gql(q, {}, null))).toBe('UNAUTHENTICATED');

    await s.client.control('POST', '/revoke', { token: seeded.school.token });
    expect(codeOf(await s.client.gql(q, {}, seeded.school.token))).toBe('UNAUTHENTICATED');

    await s.client.control('POST', '/token', { lifetimeSeconds: 2 });
    const login = await s.client.gql(LOGIN, { email: 'admin@school.test', password: 'adminpass' });
    const token = (login.data!.login as { token: string }).token;
    expect((await s.client.gql(q, {}, token)).errors).toBeUndefined();
    await new Promise((r) => setTimeout(r, 2100));
    expect(codeOf(await s.client.gql(q, {}, token))).toBe('UNAUTHENTICATED');
  });

  it('signs an account in with the password the control API set, and no longer with the old one', async () => {
    const seeded = await s.client.seed({
      teachers: [{ email: 't@school.test', password: 'oldpass1' }],
    });
    const login =
      'mutation($email: String!, $password: String!) { teacherLogin(email: $email, password: $password) { token } }';
    const teacher = seeded.teachers[0];
    expect(
      (await s.client.control('POST', '/password', { id: teacher.id, password: 'newpass1' })).role,
    ).toBe('teacher');
    expect(
      codeOf(await s.client.gql(login, { email: 't@school.test', password: 'oldpass1' })),
    ).toBe('BAD_USER_INPUT');
    const ok = await s.client.gql(login, { email: 't@school.test', password: 'newpass1' });
    expect((ok.data!.teacherLogin as { token: string }).token).toBeTruthy();
    await expect(
      s.client.control('POST', '/password', { id: 'ffffffffffffffffffffffff', password: 'x' }),
    ).rejects.toThrow(/No account with that id/);
  });

  it('answers a teacher token on an administrator operation, and another school, with FORBIDDEN', async () => {
    const seeded = await s.client.seed({
      teachers: [{ email: 't@school.test', password: 'teachpass' }],
    });
    const other = await s.client.control('POST', '/seed', {
      school: { email: 'other@school.test', password: 'otherpass' },
    });
    const teacherToken = seeded.teachers[0].token;
    expect(codeOf(await s.client.gql('query { mySchoolJoinCode }', {}, teacherToken))).toBe(
      'FORBIDDEN',
    );
    const foreign = await s.client.gql(
      PENDING,
      { input: { school: (other.school as { id: string }).id, status: 'PENDING' } },
      seeded.school.token,
    );
    expect(codeOf(foreign)).toBe('FORBIDDEN');
  });

  it('writes expiresIn in the configured form and refreshes with a new token', async () => {
    await s.client.seed();
    await s.client.control('POST', '/token', { lifetimeSeconds: 7200, expiresInForm: 'unit' });
    const login = await s.client.gql(LOGIN, { email: 'admin@school.test', password: 'adminpass' });
    const { token, expiresIn } = login.data!.login as { token: string; expiresIn: string };
    expect(expiresIn).toBe('2h');
    const refreshed = await s.client.gql(
      'mutation RefreshToken { refreshToken { token expiresIn } }',
      {},
      token,
    );
    expect((refreshed.data!.refreshToken as { expiresIn: string }).expiresIn).toBe('2h');
    const teacherRefresh = await s.client.gql(
      'mutation TeacherRefreshToken { teacherRefreshToken { token } }',
      {},
      token,
    );
    expect(codeOf(teacherRefresh)).toBe('FORBIDDEN');
  });

  it.each([
    ['number', 5400, 5400],
    ['text', 5400, '5400'],
    ['unit', 7200, '2h'],
    ['h', 5400, '1.5 h'],
    ['m', 5400, '90 m'],
    ['d', 172800, '2 d'],
  ])('writes expiresIn in the form %s', async (form, lifetimeSeconds, expected) => {
    await s.client.seed();
    await s.client.control('POST', '/token', { lifetimeSeconds, expiresInForm: form });
    const login = await s.client.gql(LOGIN, { email: 'admin@school.test', password: 'adminpass' });
    expect((login.data!.login as { expiresIn: unknown }).expiresIn).toBe(expected);
  });

  it('answers the next refresh without a token when told to, and the one after with one', async () => {
    const { school } = await s.client.seed();
    await s.client.control('POST', '/refresh-without-token', {});
    const q = 'mutation RefreshToken { refreshToken { token expiresIn } }';
    const first = await s.client.gql(q, {}, school.token);
    expect(first.errors).toBeUndefined();
    expect(first.data!.refreshToken).toEqual({ token: null, expiresIn: null });
    const second = await s.client.gql(q, {}, school.token);
    expect((second.data!.refreshToken as { token: string }).token).toMatch(/^ey/);
  });
});

describe('sign-up, verification and approvals', () => {
  const s = useServer();

  it('signs up a school, verifies its e-mail with the code, names it, and never echoes the password', async () => {
    const up = await s.client.gql(SIGNUP, { email: 'head@new.test', password: 'newschool' });
    const signup = up.data!.signup as {
      token: string;
      admin: { id: string; email: string };
      password: unknown;
    };
    expect(signup.password).toBeNull();
    expect(signup.admin.email).toBe('head@new.test');
    expect(signup.admin.id).toMatch(/^[0-9a-f]{24}$/);

    const again = await s.client.gql(SIGNUP, { email: 'head@new.test', password: 'newschool' });
    expect(codeOf(again)).toBe('BAD_USER_INPUT');

    const verify = `mutation verifySignupEmail($id: ID, $code: String) {
      verifySignupEmail(id: $id, code: $code) { id emailVerification { verified verifiedAt } }
    }`;
    const bad = await s.client.gql(verify, { id: signup.admin.id, code: '000000x' }, signup.token);
    expect(codeOf(bad)).toBe('BAD_USER_INPUT');
    const { code } = await s.client.control('GET', '/verification-code?email=head@new.test');
    expect(code).toMatch(/^\d{6}$/);
    const ok = await s.client.gql(verify, { id: signup.admin.id, code }, signup.token);
    expect((ok.data!.verifySignupEmail as any).emailVerification.verified).toBe(true);

    const named = await s.client.gql(
      'mutation infoUpdate($input: InfoUpdate!) { infoUpdate(input: $input) { id phone name } }',
      { input: { id: signup.admin.id, name: 'New Dawn College' } },
      signup.token,
    );
    expect(named.data!.infoUpdate).toEqual({
      id: signup.admin.id,
      phone: null,
      name: 'New Dawn College',
    });

    const login = await s.client.gql(LOGIN, { email: 'head@new.test', password: 'newschool' });
    const admin = (login.data!.login as any).admin;
    expect(admin.name).toBe('New Dawn College');
    expect(admin.emailVerification.verified).toBe(true);
    expect(admin.accountSetup.basicSetupCompleted).toBe(false);
  });

  it("refuses to verify someone else's account", async () => {
    const a = await s.client.gql(SIGNUP, { email: 'a@new.test', password: 'aaaaaa' });
    const b = await s.client.gql(SIGNUP, { email: 'b@new.test', password: 'bbbbbb' });
    const tokenA = (a.data!.signup as any).token;
    const idB = (b.data!.signup as any).admin.id;
    const res = await s.client.gql(
      'mutation R($id: ID) { resendSignupCode(id: $id) { success message } }',
      { id: idB },
      tokenA,
    );
    expect(codeOf(res)).toBe('FORBIDDEN');
  });

  it('takes a staff member from self sign-up through approval to sign-in', async () => {
    const seeded = await s.client.seed();
    const lookup = await s.client.gql(
      'query SchoolByJoinCode($joinCode: String!) { schoolByJoinCode(joinCode: $joinCode) { id name branding { logo } } }',
      { joinCode: seeded.school.joinCode.toLowerCase() },
    );
    expect(lookup.data!.schoolByJoinCode).toEqual({
      id: seeded.school.id,
      name: 'Hill Top School',
      branding: null,
    });
    const none = await s.client.gql('query { schoolByJoinCode(joinCode: "ZZZZZZ") { id } }');
    expect(none.data!.schoolByJoinCode).toBeNull();

    const selfSignup = `mutation StaffSelfSignup($input: StaffSelfSignupInput!) { staffSelfSignup(input: $input) { success message } }`;
    const input = {
      joinCode: seeded.school.joinCode,
      staffType: 'NON_TEACHING_STAFF',
      firstName: 'Bola',
      lastName: 'Ade',
      email: 'bola@school.test',
      password: 'bolapass',
      role: 'BURSAR',
      roleCategory: 'ADMINISTRATIVE',
    };
    expect(codeOf(await s.client.gql(selfSignup, { input: { ...input, role: undefined } }))).toBe(
      'BAD_USER_INPUT',
    );
    const signed = await s.client.gql(selfSignup, { input });
    expect((signed.data!.staffSelfSignup as any).success).toBe(true);

    expect(
      codeOf(await s.client.gql(STAFF_LOGIN, { email: 'bola@school.test', password: 'bolapass' })),
    ).toBe('FORBIDDEN');

    const pending = await s.client.gql(
      `query GetNonTeachingStaffPending($input: NonTeachingStaffQueryInput) {
        getNonTeachingStaff(input: $input) { items { id firstName role roleCategory status } total }
      }`,
      { input: { school: seeded.school.id, status: 'PENDING', limit: 100 } },
      seeded.school.token,
    );
    const list = pending.data!.getNonTeachingStaff as any;
    expect(list.total).toBe(1);
    expect(list.items[0]).toMatchObject({ firstName: 'Bola', role: 'BURSAR', status: 'PENDING' });

    const approved = await s.client.gql(
      'mutation ApproveStaff($id: ID!) { approveStaff(id: $id) { id status } }',
      { id: list.items[0].id },
      seeded.school.token,
    );
    expect(approved.data!.approveStaff).toEqual({ id: list.items[0].id, status: 'APPROVED' });

    const login = await s.client.gql(STAFF_LOGIN, {
      email: 'bola@school.test',
      password: 'bolapass',
    });
    expect((login.data!.staffLogin as any).staff).toEqual({
      id: list.items[0].id,
      role: 'BURSAR',
      roleCategory: 'ADMINISTRATIVE',
    });
  });

  it('makes a new join code that replaces the old one', async () => {
    const seeded = await s.client.seed();
    const made = await s.client.gql(
      'mutation NewSchoolJoinCode { newSchoolJoinCode }',
      {},
      seeded.school.token,
    );
    const code = made.data!.newSchoolJoinCode as string;
    expect(code).toMatch(/^[A-Z0-9]{6}$/);
    expect(code).not.toBe(seeded.school.joinCode);
    const old = await s.client.gql(
      'query { schoolByJoinCode(joinCode: "' + seeded.school.joinCode + '") { id } }',
    );
    expect(old.data!.schoolByJoinCode).toBeNull();
  });

  it('lists the permissions of a teacher and refuses the question to an administrator', async () => {
    const seeded = await s.client.seed({
      teachers: [{ email: 't@school.test', password: 'teachpass', permissions: ['VIEW_REPORTS'] }],
    });
    const q = 'query MyStaffPermissions { myStaffPermissions }';
    expect((await s.client.gql(q, {}, seeded.teachers[0].token)).data!.myStaffPermissions).toEqual([
      'VIEW_REPORTS',
    ]);
    expect(codeOf(await s.client.gql(q, {}, seeded.school.token))).toBe('FORBIDDEN');
  });
});
