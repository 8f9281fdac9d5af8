/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print, type DocumentNode } from 'graphql';
import { describe, expect, it } from 'vitest';
import {
  ADDRESS_UPDATE,
  API_ACCESS_UPDATE,
  BRANDING_UPDATE,
  DELETE_ACCOUNT,
  DELETE_FEEDBACK,
  PASSWORD_UPDATE,
  REGENERATE_API_KEY,
  SECURITY_SETTINGS_UPDATE,
  SUBMIT_FEEDBACK,
} from '../../../web/src/features/settings/api/settingsDocuments.js';
import { SUBMIT_SUPPORT_MESSAGE } from '../../../web/src/features/help/api/settingsDocuments.js';
import { codeOf, useServer } from '../support/harness.js';
import { pullAll } from '../support/syncHelpers.js';

const LOGIN = `mutation login($email: String!, $password: String!) {
  login(email: $email, password: $password) { token }
}`;
const text = (d: DocumentNode) => print(d);

describe('school settings', () => {
  const s = useServer();

  async function seeded() {
    const { school } = await s.client.seed({});
    const run = (d: DocumentNode, variables: Record<string, unknown> = {}) =>
      s.client.gql(text(d), variables, school.token);
    return { school, run };
  }

  it('saves a section, tells the school pull, and refuses another school', async () => {
    const { school, run } = await seeded();
    const address = {
      street: '4 Bank Road',
      city: 'Jos',
      state: 'Plateau',
      country: 'NG',
      zip: '',
    };
    const res = await run(ADDRESS_UPDATE, { input: { id: school.id, address } });
    expect(res.data!.addressUpdate).toEqual({ id: school.id, address });
    const pulled = await pullAll(s.client, 'GetSchoolChanges', school.token, {
      id: school.id,
      type: 'admin',
    });
    expect(pulled.items.find((r) => r.id === school.id)?.address).toEqual(address);

    const other = await run(ADDRESS_UPDATE, { input: { id: 'a'.repeat(24), address } });
    expect(codeOf(other)).toBe('FORBIDDEN');
  });

  it('ignores a signature sent with the branding: the signature has its own upload', async () => {
    const { school, run } = await seeded();
    await run(BRANDING_UPDATE, {
      input: { id: school.id, branding: { themeColor: '#112233', signature: 'sig.png' } },
    });
    const res = await run(BRANDING_UPDATE, {
      input: { id: school.id, branding: { themeColor: '#445566', logo: 'l.png' } },
    });
    expect((res.data!.brandingUpdate as any).branding).toMatchObject({
      themeColor: '#445566',
      logo: 'l.png',
      signature: null,
    });
  });

  it('refuses a security policy outside its limits', async () => {
    const { school, run } = await seeded();
    const res = await run(SECURITY_SETTINGS_UPDATE, {
      input: { id: school.id, securitySettings: { passwordMinLength: 40 } },
    });
    expect(res.errors?.[0].message).toBe('passwordMinLength must be a whole number from 6 to 32.');
  });

  it('hands the API key out once and keeps only its hint', async () => {
    const { school, run } = await seeded();
    const res = await run(REGENERATE_API_KEY, { id: school.id });
    const access = (res.data!.regenerateApiKey as any).apiAccess;
    expect(access.apiKey).toMatch(/^tvh_[0-9a-f]{48}$/);
    expect(access.apiKeyHint).toBe(access.apiKey.slice(-6));

    const saved = await run(API_ACCESS_UPDATE, {
      input: {
        id: school.id,
        apiAccess: {
          enabled: true,
          webhookUrl: ' https://x.test/hook ',
          allowedOrigins: ['a', ''],
        },
      },
    });
    expect((saved.data!.apiAccessUpdate as any).apiAccess).toEqual({
      enabled: true,
      apiKey: null,
      apiKeyHint: access.apiKeyHint,
      apiKeyCreatedAt: access.apiKeyCreatedAt,
      webhookUrl: 'https://x.test/hook',
      allowedOrigins: ['a'],
    });
    const pulled = await pullAll(s.client, 'GetSchoolChanges', school.token, {
      id: school.id,
      type: 'admin',
    });
    expect(JSON.stringify(pulled.items)).not.toContain(access.apiKey);
  });

  // Every check and change hashes a password, which is slow on purpose.
  it(
    'changes the password only with the current one and within the policy',
    { timeout: 120_000 },
    async () => {
      const { school, run } = await seeded();
      const wrong = await run(PASSWORD_UPDATE, {
        input: { currentPassword: 'nope', newPassword: 'longenough1' },
      });
      expect(wrong.data!.passwordUpdate).toEqual({
        success: false,
        message: 'Current password is incorrect',
      });
      await run(SECURITY_SETTINGS_UPDATE, {
        input: {
          id: school.id,
          securitySettings: { passwordMinLength: 10, requireSpecialChar: true },
        },
      });
      const short = await run(PASSWORD_UPDATE, {
        input: { currentPassword: 'adminpass', newPassword: 'abcdefghi' },
      });
      expect((short.data!.passwordUpdate as any).message).toBe(
        'New password must be at least 10 characters',
      );
      const plain = await run(PASSWORD_UPDATE, {
        input: { currentPassword: 'adminpass', newPassword: 'abcdefghij' },
      });
      expect((plain.data!.passwordUpdate as any).success).toBe(false);
      const ok = await run(PASSWORD_UPDATE, {
        input: { currentPassword: 'adminpass', newPassword: 'abcdefghi!' },
      });
      expect((ok.data!.passwordUpdate as any).success).toBe(true);
      const old = await s.client.gql(LOGIN, { email: 'admin@school.test', password: 'adminpass' });
      expect(old.errors).toBeTruthy();
      const fresh = await s.client.gql(LOGIN, {
        email: 'admin@school.test',
        password: 'abcdefghi!',
      });
      expect((fresh.data!.login as any).token).toBeTruthy();
    },
  );

  it('keeps feedback in the record and removes one entry', async () => {
    const { school, run } = await seeded();
    const blank = await run(SUBMIT_FEEDBACK, {
      input: { id: school.id, category: 'BUG', subject: ' ', message: 'x' },
    });
    expect(blank.errors?.[0].message).toBe('Enter a subject and message');
    await run(SUBMIT_FEEDBACK, {
      input: { id: school.id, category: 'BUG', subject: 'Crash', message: 'On save' },
    });
    const res = await run(SUBMIT_FEEDBACK, {
      input: { id: school.id, subject: 'Help', message: 'Please' },
    });
    const list = (res.data!.submitFeedback as any).feedback;
    expect(list.map((f: any) => [f.category, f.subject, f.status])).toEqual([
      ['BUG', 'Crash', 'OPEN'],
      ['SUPPORT', 'Help', 'OPEN'],
    ]);
    const removed = await run(DELETE_FEEDBACK, { id: school.id, feedbackId: list[0].id });
    expect((removed.data!.deleteFeedback as any).feedback.map((f: any) => f.subject)).toEqual([
      'Help',
    ]);
  });

  it("takes a support message from any of the school's people; only the administrator reads the list back", async () => {
    const { school, teachers, staff } = await s.client.seed({
      teachers: [{ email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' }],
      staff: [{ email: 'bola@school.test', firstName: 'Bola', lastName: 'Ade' }],
    });
    const run = (d: DocumentNode, variables: Record<string, unknown>) =>
      s.client.gql(text(d), variables, school.token);
    const as = (token: string) => (d: DocumentNode, variables: Record<string, unknown>) =>
      s.client.gql(text(d), variables, token);
    const support = (subject: string) => ({
      input: { id: school.id, category: 'SUPPORT', subject, message: `  About ${subject}  ` },
    });

    // The settings document asks for the list: a teacher still gets the school's id alone.
    const fromTeacher = await as(teachers[0].token)(SUBMIT_FEEDBACK, support('Register'));
    expect(fromTeacher.errors).toBeUndefined();
    expect(fromTeacher.data!.submitFeedback).toEqual({ id: school.id, feedback: null });
    const fromStaff = await as(staff[0].token)(SUBMIT_SUPPORT_MESSAGE, support('Gate'));
    expect(fromStaff.data!.submitFeedback).toEqual({ id: school.id });
    const fromAdmin = await run(SUBMIT_SUPPORT_MESSAGE, support('Fees'));
    expect(fromAdmin.data!.submitFeedback).toEqual({ id: school.id });

    const list = await run(SUBMIT_FEEDBACK, support('Last'));
    expect(
      (list.data!.submitFeedback as any).feedback.map((f: any) => [
        f.category,
        f.subject,
        f.message,
      ]),
    ).toEqual([
      ['SUPPORT', 'Register', 'About Register'],
      ['SUPPORT', 'Gate', 'About Gate'],
      ['SUPPORT', 'Fees', 'About Fees'],
      ['SUPPORT', 'Last', 'About Last'],
    ]);
  });

  it('refuses a support message for another school, or from someone signed out', async () => {
    const { school, teachers } = await s.client.seed({
      teachers: [{ email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' }],
    });
    const other = await s.client.seed({
      school: { email: 'office@vale.test', password: 'adminpass', name: 'Vale School' },
    });
    const input = { id: other.school.id, category: 'SUPPORT', subject: 'Hi', message: 'There' };
    const foreign = await s.client.gql(text(SUBMIT_SUPPORT_MESSAGE), { input }, teachers[0].token);
    expect(codeOf(foreign)).toBe('FORBIDDEN');
    const blank = await s.client.gql(
      text(SUBMIT_SUPPORT_MESSAGE),
      { input: { ...input, id: school.id, subject: '   ' } },
      teachers[0].token,
    );
    expect(blank.errors?.[0].message).toBe('Enter a subject and message');
    const anonymous = await s.client.gql(text(SUBMIT_SUPPORT_MESSAGE), { input });
    expect(codeOf(anonymous)).toBe('UNAUTHENTICATED');
    // Nothing reached either school's list.
    const vale = await s.client.gql(
      text(SUBMIT_FEEDBACK),
      {
        input: { id: other.school.id, subject: 'Own', message: 'Note' },
      },
      other.school.token,
    );
    expect((vale.data!.submitFeedback as any).feedback.map((f: any) => f.subject)).toEqual(['Own']);
  });

  it('deletes the account: the token ends and the password no longer signs in', async () => {
    const { school, run } = await seeded();
    const res = await run(DELETE_ACCOUNT);
    expect((res.data!.deleteAccount as any).success).toBe(true);
    const after = await run(ADDRESS_UPDATE, { input: { id: school.id, address: { city: 'X' } } });
    expect(codeOf(after)).toBe('UNAUTHENTICATED');
    const login = await s.client.gql(LOGIN, { email: 'admin@school.test', password: 'adminpass' });
    expect(login.errors).toBeTruthy();
  });
});
