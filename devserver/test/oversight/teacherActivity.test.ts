/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print } from 'graphql';
import { describe, expect, it } from 'vitest';
import { CREATE_QUESTION } from '../../../web/src/sync/operations/questionSetDocuments.js';
import { MODIFY_QUESTION } from '../../../web/src/features/questions/api/questionSetDocuments.js';
import { GET_TEACHER_ACTIVITY_LOG } from '../../../web/src/features/analytics/api/scheduleDocuments.js';
import { codeOf, useServer } from '../support/harness.js';

describe("a teacher's activity log", () => {
  const s = useServer();

  async function school() {
    const out = (await s.client.seed({
      teachers: [
        { email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' },
        { email: 'tunde@school.test', firstName: 'Tunde', lastName: 'Ade' },
      ],
      records: { subjects: [{ name: 'Mathematics' }, { name: 'Biology' }] },
    })) as any;
    const as =
      (token: string) =>
      (doc: any, v: Record<string, unknown> = {}) =>
        s.client.gql(print(doc), v, token);
    const [maths, biology] = out.records.subjects as string[];
    const write = (who: ReturnType<typeof as>, subject: string | null) =>
      who(CREATE_QUESTION, {
        input: {
          class: 0,
          paper: 'general paper',
          status: 'DRAFT',
          subject,
          totalPoints: 0,
          totalQuestions: 0,
          sections: [],
        },
      }).then((a) => (a.data as any).createQuestion.id as string);
    return {
      maths,
      biology,
      write,
      admin: as(out.school.token),
      ada: as(out.teachers[0].token),
      tunde: as(out.teachers[1].token),
    };
  }

  const logOf = async (answer: Promise<any>) => {
    const a = await answer;
    expect(a.errors).toBeUndefined();
    return a.data.teacherActivityLog as any[];
  };

  it("lists only the teacher's own sets, the last changed first, with what happened to each", async () => {
    const w = await school();
    const first = await w.write(w.ada, w.maths);
    await w.write(w.tunde, w.biology);
    const second = await w.write(w.ada, null);
    await w.ada(MODIFY_QUESTION, {
      input: { id: first, status: 'DRAFT', subject: w.maths, class: 0, sections: [] },
    });

    const log = await logOf(w.ada(GET_TEACHER_ACTIVITY_LOG, { limit: 20 }));
    expect(log.map((e) => [e.action, e.description])).toEqual([
      ['UPDATED', 'Updated the Mathematics question set'],
      ['CREATED', 'Created a question set'],
    ]);
    expect(log.every((e) => e.entity === 'Question')).toBe(true);
    expect(log.map((e) => e.id.split(':')[0])).toEqual([first, second]);
    expect(Number.isNaN(Date.parse(log[0].createdAt))).toBe(false);

    const tundes = await logOf(w.tunde(GET_TEACHER_ACTIVITY_LOG, {}));
    expect(tundes.map((e) => e.description)).toEqual(['Created the Biology question set']);
  });

  it('honours the limit and refuses one out of range', async () => {
    const w = await school();
    for (let i = 0; i < 4; i++) await w.write(w.ada, w.maths);
    expect(await logOf(w.ada(GET_TEACHER_ACTIVITY_LOG, { limit: 2 }))).toHaveLength(2);
    expect(await logOf(w.ada(GET_TEACHER_ACTIVITY_LOG, {}))).toHaveLength(4);
    for (const limit of [0, -3, 101, 2.5]) {
      const refused = await w.ada(GET_TEACHER_ACTIVITY_LOG, { limit });
      expect(codeOf(refused)).toBe('BAD_USER_INPUT');
    }
  });

  it('answers teachers only', async () => {
    const w = await school();
    expect(codeOf(await w.admin(GET_TEACHER_ACTIVITY_LOG, { limit: 5 }))).toBe('FORBIDDEN');
    const anonymous = await s.client.gql(print(GET_TEACHER_ACTIVITY_LOG), { limit: 5 });
    expect(codeOf(anonymous)).toBe('UNAUTHENTICATED');
  });
});
