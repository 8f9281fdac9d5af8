/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print } from 'graphql';
import { describe, expect, it } from 'vitest';
import { SUBMIT_FEEDBACK } from '../../../web/src/features/settings/api/settingsDocuments.js';
import { SUBMIT_SUPPORT_MESSAGE } from '../../../web/src/features/help/api/settingsDocuments.js';
import { codeOf, useServer } from '../support/harness.js';
import { changeId, pullAll, push } from '../support/syncHelpers.js';

const LONG_MESSAGE = 'Keep the message to 2,000 characters.';
const LONG_SUBJECT = 'Keep the subject to 200 characters.';
const CARRIES_MORE = 'A feedback entry holds a subject and a message; this one carries more.';
const FULL =
  "The school's feedback list is full. The admin must remove entries that have been dealt with under Settings before more can be sent.";

describe("the school's feedback list", { timeout: 60_000 }, () => {
  const s = useServer();

  async function school() {
    const seeded: any = await s.client.seed({
      teachers: [{ email: 'ada@school.test', firstName: 'Ada' }],
      staff: [{ email: 'sam@school.test', firstName: 'Sam' }],
    });
    const schoolId = seeded.school.id as string;
    const admin = seeded.school.token as string;
    const auth = { id: schoolId, type: 'admin' };
    const tokens: Record<string, string> = {
      admin,
      teacher: seeded.teachers[0].token,
      'non-teaching-staff': seeded.staff[0].token,
    };
    /** The school record as an administrator's computer pulls it. */
    const pulled = async (): Promise<any> => {
      const page = await pullAll(s.client, 'GetSchoolChanges', admin, auth);
      return page.items.find((r: any) => r.id === schoolId);
    };
    /** Sends one entry through the operation, or through a push of the whole record. */
    const send = async (
      path: string,
      role: string,
      subject: string,
      message: string,
      extra: Record<string, unknown> = {},
    ) => {
      if (path === 'operation') {
        const res = await s.client.gql(
          print(SUBMIT_SUPPORT_MESSAGE),
          { input: { id: schoolId, category: 'SUPPORT', subject, message } },
          tokens[role],
        );
        return res.errors ? { refused: res.errors[0].message, code: codeOf(res) } : { ok: true };
      }
      const record = await pulled();
      const entry = { id: `f${Date.now()}`, category: 'SUPPORT', subject, message, ...extra };
      const result = await push(s.client, 'SyncSchool', admin, auth, 'school', [
        {
          changeId: changeId(),
          id: schoolId,
          operation: 'update',
          data: { ...record, feedback: [...(record.feedback ?? []), entry] },
        },
      ]);
      const [conflict] = result.conflicts;
      return conflict ? { refused: conflict.reason, code: conflict.kind } : { ok: true };
    };
    return { schoolId, admin, auth, pulled, send };
  }

  const refusedOperation = (message: string) => ({ refused: message, code: 'BAD_USER_INPUT' });
  const refusedPush = (message: string) => ({ refused: message, code: 'REJECTED' });

  it.each([
    ['operation', 'non-teaching-staff', 'Gate', 'm'.repeat(2001), refusedOperation(LONG_MESSAGE)],
    ['operation', 'teacher', 'Register', 'm'.repeat(9_500_000), refusedOperation(LONG_MESSAGE)],
    ['operation', 'admin', 's'.repeat(201), 'Help', refusedOperation(LONG_SUBJECT)],
    ['push', 'admin', 'Fees', 'm'.repeat(2001), refusedPush(LONG_MESSAGE)],
    ['push', 'admin', 's'.repeat(201), 'Help', refusedPush(LONG_SUBJECT)],
    ['push', 'admin', 'Fees', 'Help', refusedPush(CARRIES_MORE), { note: 'n'.repeat(5000) }],
  ])('%s from the %s: refuses a long text and keeps the record as it was', async (...row) => {
    const [path, role, subject, message, answer, extra] = row;
    const w = await school();
    const before = await w.pulled();
    expect(await w.send(path, role, subject, message, extra)).toEqual(answer);
    const after = await w.pulled();
    expect(after.feedback ?? []).toEqual(before.feedback ?? []);
    expect(after.updatedAt).toBe(before.updatedAt);
  });

  it.each([
    ['operation', 'non-teaching-staff'],
    ['operation', 'teacher'],
    ['push', 'admin'],
  ])('%s from the %s: takes a subject and message at their longest', async (path, role) => {
    const w = await school();
    const subject = 's'.repeat(200);
    const message = `  ${'m'.repeat(2000)}  `;
    expect(await w.send(path, role, subject, message)).toEqual({ ok: true });
    const [entry] = (await w.pulled()).feedback;
    expect([entry.subject.length, entry.message.trim().length]).toEqual([200, 2000]);
  });

  it.each(['operation', 'push'])(
    '%s: refuses an entry past the last place on the list, until one is removed',
    async (path) => {
      const w = await school();
      // The school starts with a full list, as years of messages would leave it.
      const full = Array.from({ length: 500 }, (_, i) => ({
        id: `old${i}`,
        category: 'GENERAL',
        subject: `Old ${i}`,
        message: 'Dealt with',
        status: 'RESOLVED',
        createdAt: '2025-01-01T00:00:00.000Z',
      }));
      await s.client.control('POST', '/edit', {
        store: 'schools',
        id: w.schoolId,
        set: { feedback: full },
      });
      const refused = await w.send(path, 'admin', 'One more', 'Please');
      expect(refused).toEqual(path === 'operation' ? refusedOperation(FULL) : refusedPush(FULL));
      expect((await w.pulled()).feedback).toHaveLength(500);

      // A whole-record push that leaves the full list as it is still goes through.
      const record = await w.pulled();
      const kept = await push(s.client, 'SyncSchool', w.admin, w.auth, 'school', [
        {
          changeId: changeId(),
          id: w.schoolId,
          operation: 'update',
          data: { ...record, phone: '0803' },
        },
      ]);
      expect(kept.conflicts).toEqual([]);

      const removed = await s.client.gql(
        `mutation deleteFeedback($id: ID!, $feedbackId: ID!) { deleteFeedback(id: $id, feedbackId: $feedbackId) { id } }`,
        { id: w.schoolId, feedbackId: 'old0' },
        w.admin,
      );
      expect(removed.errors).toBeUndefined();
      expect(await w.send(path, 'admin', 'One more', 'Please')).toEqual({ ok: true });
    },
  );

  it('lets a record already holding a long entry be pushed back unchanged, or the entry removed', async () => {
    const w = await school();
    const old = { id: 'big', category: 'BUG', subject: 'Old', message: 'x'.repeat(5000) };
    await s.client.control('POST', '/edit', {
      store: 'schools',
      id: w.schoolId,
      set: { feedback: [old] },
    });
    const record = await w.pulled();
    const same = await push(s.client, 'SyncSchool', w.admin, w.auth, 'school', [
      {
        changeId: changeId(),
        id: w.schoolId,
        operation: 'update',
        data: { ...record, phone: '0803' },
      },
    ]);
    expect(same.conflicts).toEqual([]);
    const edited = await push(s.client, 'SyncSchool', w.admin, w.auth, 'school', [
      {
        changeId: changeId(),
        id: w.schoolId,
        operation: 'update',
        data: { ...record, feedback: [{ ...old, message: `${old.message}!` }] },
      },
    ]);
    expect(edited.conflicts.map((c) => c.reason)).toEqual([LONG_MESSAGE]);
    const emptied = await push(s.client, 'SyncSchool', w.admin, w.auth, 'school', [
      {
        changeId: changeId(),
        id: w.schoolId,
        operation: 'update',
        data: { ...record, feedback: [] },
      },
    ]);
    expect(emptied.conflicts).toEqual([]);
    expect((await w.pulled()).feedback).toEqual([]);
  });

  it('answers the settings form as before: the whole list for the administrator', async () => {
    const w = await school();
    const res = await s.client.gql(
      print(SUBMIT_FEEDBACK),
      { input: { id: w.schoolId, category: 'BUG', subject: 'Crash', message: 'On save' } },
      w.admin,
    );
    expect((res.data!.submitFeedback as any).feedback.map((f: any) => f.subject)).toEqual([
      'Crash',
    ]);
  });
});
