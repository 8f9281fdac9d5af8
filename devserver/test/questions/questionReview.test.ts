/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print, type DocumentNode } from 'graphql';
import { describe, expect, it } from 'vitest';
import {
  RESOLVE_QUESTION_FLAG,
  REVIEW_QUESTION,
} from '../../../web/src/features/questions/api/questionReviewDocuments.js';
import { codeOf, useServer } from '../support/harness.js';
import { pullAll } from '../support/syncHelpers.js';

const flag = (id: string, resolved = false) => ({
  id,
  resolved,
  flaggedAt: '2026-11-02T09:00:00.000Z',
  context: 'Live exam',
  comment: `Flag ${id}`,
});

const question = (id: string, flags: ReturnType<typeof flag>[]) => ({
  id,
  questionType: 'MCQ',
  question: `<p>${id}</p>`,
  options: ['a', 'b'],
  answer: 'a',
  points: 1,
  hasOpenFlag: flags.some((f) => !f.resolved),
  flags,
});

describe("the administrator's question review and flags", () => {
  const s = useServer();

  async function school(over: Record<string, unknown> = {}) {
    const out = await s.client.seed({
      teachers: [{ email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' }],
      records: { subjects: [{ name: 'Biology' }] },
    });
    const made = await s.client.control('POST', '/seed', {
      schoolId: out.school.id,
      records: {
        questions: [
          {
            teacher: out.teachers[0].id,
            subject: out.records.subjects[0],
            status: 'PENDING',
            comments: [],
            sections: [
              {
                id: 'S1',
                name: 'Objectives',
                questions: [
                  question('Q1', [flag('F1'), flag('F2'), flag('F0', true)]),
                  question('Q2', [flag('F3')]),
                ],
              },
            ],
            ...over,
          },
        ],
      },
    });
    const set = (made.records as any).questions[0];
    const as =
      (token: string) =>
      (doc: DocumentNode, v: Record<string, unknown> = {}) =>
        s.client.gql(print(doc), v, token);
    return { out, set, admin: as(out.school.token), ada: as(out.teachers[0].token) };
  }

  const pulled = async (w: Awaited<ReturnType<typeof school>>) =>
    (
      await pullAll(s.client, 'GetQuestionChanges', w.out.school.token, {
        id: w.out.school.id,
        type: 'admin',
      })
    ).items.find((i: any) => i.id === w.set) as any;

  it('pulls the flags of each question and resolves them one by one', async () => {
    const w = await school();
    const before = await pulled(w);
    expect(before.hasOpenFlags).toBe(true);
    expect(before.sections[0].questions[0].flags.map((f: any) => f.id)).toEqual(['F1', 'F2', 'F0']);

    const resolve = (subQuestionId: string, flagId: string, resolutionNote = '') =>
      w.admin(RESOLVE_QUESTION_FLAG, { input: { subQuestionId, flagId, resolutionNote } });
    expect((await resolve('Q1', 'F1', 'Typo fixed')).data!.resolveQuestionFlag).toMatchObject({
      success: true,
    });
    expect((await resolve('Q1', 'F2')).data!.resolveQuestionFlag).toMatchObject({ success: true });
    let after = await pulled(w);
    expect(after.sections[0].questions[0].hasOpenFlag).toBe(false);
    expect(after.hasOpenFlags).toBe(true);
    await resolve('Q2', 'F3');
    after = await pulled(w);
    expect(after.hasOpenFlags).toBe(false);

    expect(codeOf(await resolve('Q1', 'F9'))).toBe('NOT_FOUND');
    expect(codeOf(await resolve('Q7', 'F1'))).toBe('NOT_FOUND');
    const byTeacher = await w.ada(RESOLVE_QUESTION_FLAG, {
      input: { subQuestionId: 'Q2', flagId: 'F3', resolutionNote: '' },
    });
    expect(codeOf(byTeacher)).toBe('FORBIDDEN');
  });

  it('approves or disapproves with the comment kept; a set with scripts is not disapproved', async () => {
    const w = await school();
    const disapproved = await w.admin(REVIEW_QUESTION, {
      input: { id: w.set, status: 'DISAPPROVED', comment: 'Fix question 2' },
    });
    expect(disapproved.data!.reviewQuestion).toMatchObject({
      status: 'DISAPPROVED',
      comments: [{ comment: 'Fix question 2' }],
      subject: { name: 'Biology' },
    });
    const approved = await w.admin(REVIEW_QUESTION, { input: { id: w.set, status: 'APPROVED' } });
    expect(approved.data!.reviewQuestion).toMatchObject({ status: 'APPROVED' });
    expect(codeOf(await w.ada(REVIEW_QUESTION, { input: { id: w.set, status: 'APPROVED' } }))).toBe(
      'FORBIDDEN',
    );

    await s.client.control('POST', '/seed', {
      schoolId: w.out.school.id,
      records: { grade_records: [{ question: w.set, percentage: 40 }] },
    });
    const refused = await w.admin(REVIEW_QUESTION, {
      input: { id: w.set, status: 'DISAPPROVED', comment: 'Too late' },
    });
    expect(refused.errors![0].message).toBe('Question has responses');
  });
});
