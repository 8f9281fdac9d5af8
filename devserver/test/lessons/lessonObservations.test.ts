/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { describe, expect, it } from 'vitest';
import {
  DELETE_LESSON_OBSERVATION,
  LESSON_OBSERVATIONS,
  OBSERVATION_RUBRIC,
  REPLY_TO_LESSON_OBSERVATION,
  RESET_OBSERVATION_RUBRIC,
  SAVE_LESSON_OBSERVATION,
  SAVE_OBSERVATION_RUBRIC,
  SAVE_QUALITY_ACTION,
  SHARE_LESSON_OBSERVATION,
} from '../../../web/src/features/lessons/api/teachingQualityDocuments.js';
import { answerOf, callerOf, VALE_SCHOOL } from '../support/documentCallers.js';
import { codeOf, useServer } from '../support/harness.js';

describe('lesson observations and the rubric', () => {
  const s = useServer();

  async function world() {
    const hill = await s.client.seed({
      teachers: [
        { email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' },
        { email: 'ben@school.test', firstName: 'Ben', lastName: 'Eze' },
      ],
      staff: [
        {
          email: 'kemi@school.test',
          firstName: 'Kemi',
          lastName: 'Lead',
          permissions: ['ACADEMIC_QUALITY'],
        },
      ],
      records: { subjects: [{ name: 'Mathematics' }] },
    });
    const vale = await s.client.seed({
      school: VALE_SCHOOL,
      staff: [
        {
          email: 'lee@vale.test',
          firstName: 'Lee',
          lastName: 'Ola',
          permissions: ['ACADEMIC_QUALITY'],
        },
      ],
    });
    const as = callerOf(s.client);
    return {
      ids: { ada: hill.teachers[0].id, ben: hill.teachers[1].id, maths: hill.records.subjects[0] },
      admin: as(hill.school.token),
      ada: as(hill.teachers[0].token),
      ben: as(hill.teachers[1].token),
      kemi: as(hill.staff[0].token),
      lee: as(vale.staff[0].token),
    };
  }
  type World = Awaited<ReturnType<typeof world>>;

  const data = answerOf;
  const observe = async (w: World, over: Record<string, unknown> = {}) =>
    data(
      await w.kemi(SAVE_LESSON_OBSERVATION, {
        input: {
          teacherId: w.ids.ada,
          subjectId: w.ids.maths,
          date: '2025-03-03T12:00:00.000Z',
          topicText: 'Fractions',
          strengths: 'Good questions',
          ratings: [
            { key: 'purpose', level: 2, note: 'Aim on the board' },
            { key: 'checking', level: null, note: '' },
          ],
          ...over,
        },
      }),
    );

  it('keeps a draft to its observer, then shares it with the teacher, who replies', async () => {
    const w = await world();
    const draft = await observe(w);
    expect(draft).toMatchObject({
      status: 'DRAFT',
      teacherName: 'Ada Obi',
      observerName: 'Kemi Lead',
      subjectName: 'Mathematics',
      levels: ['Not seen in this lesson', 'Emerging', 'Secure', 'Strong'],
      canEdit: true,
      canShare: true,
      canDelete: true,
      canReply: false,
    });
    expect(draft.ratings[0]).toMatchObject({ key: 'purpose', level: 2, levelLabel: 'Secure' });
    expect(draft.ratings[2]).toMatchObject({ key: 'checking', level: null, levelLabel: null });
    for (const who of ['ada', 'admin'] as const)
      expect(data(await w[who](LESSON_OBSERVATIONS))).toEqual([]);
    expect(codeOf(await w.ada(REPLY_TO_LESSON_OBSERVATION, { id: draft.id, text: 'Hi' }))).toBe(
      'NOT_FOUND',
    );
    // A follow-up can only hang from a shared observation.
    const early = await w.kemi(SAVE_QUALITY_ACTION, {
      input: {
        title: 'Try exit tickets',
        reviewDate: '2099-01-01T12:00:00.000Z',
        sourceKind: 'OBSERVATION',
        sourceId: draft.id,
      },
    });
    expect(codeOf(early)).toBe('NOT_FOUND');

    const shared = data(await w.kemi(SHARE_LESSON_OBSERVATION, { id: draft.id }));
    expect(shared).toMatchObject({ status: 'SHARED', canEdit: false, canDelete: false });
    expect(
      codeOf(
        await w.kemi(SAVE_LESSON_OBSERVATION, {
          input: { id: draft.id, teacherId: w.ids.ada, date: '2025-03-03T12:00:00.000Z' },
        }),
      ),
    ).toBe('FORBIDDEN');
    expect(codeOf(await w.kemi(DELETE_LESSON_OBSERVATION, { id: draft.id }))).toBe(
      'BAD_USER_INPUT',
    );
    const [mine] = data(await w.ada(LESSON_OBSERVATIONS));
    expect(mine).toMatchObject({ id: draft.id, aboutMe: true, canReply: true });
    expect(codeOf(await w.ben(REPLY_TO_LESSON_OBSERVATION, { id: draft.id, text: 'Me too' }))).toBe(
      'NOT_FOUND',
    );
    expect(codeOf(await w.kemi(REPLY_TO_LESSON_OBSERVATION, { id: draft.id, text: 'x' }))).toBe(
      'FORBIDDEN',
    );
    const replied = data(
      await w.ada(REPLY_TO_LESSON_OBSERVATION, { id: draft.id, text: ' I will try it ' }),
    );
    expect(replied.teacherReply).toBe('I will try it');
    const follow = data(
      await w.ada(SAVE_QUALITY_ACTION, {
        input: {
          title: 'Try exit tickets',
          reviewDate: '2099-01-01T12:00:00.000Z',
          sourceKind: 'OBSERVATION',
          sourceId: draft.id,
        },
      }),
    );
    expect(follow).toMatchObject({ sourceKind: 'OBSERVATION', sourceId: draft.id, mine: true });
    // Another school's lead never sees it.
    expect(data(await w.lee(LESSON_OBSERVATIONS))).toEqual([]);
  });

  it('lets only the observer delete a draft', async () => {
    const w = await world();
    const draft = await observe(w);
    expect(codeOf(await w.admin(DELETE_LESSON_OBSERVATION, { id: draft.id }))).toBe('NOT_FOUND');
    const gone = data(await w.kemi(DELETE_LESSON_OBSERVATION, { id: draft.id }));
    expect(gone).toEqual({ success: true, message: 'Draft deleted' });
    expect(data(await w.kemi(LESSON_OBSERVATIONS))).toEqual([]);
  });

  it.each([
    ['a teacher of another school', { teacherId: 'f'.repeat(24) }],
    ['no date', { date: '' }],
    ['a lesson years ahead', { date: '2999-01-01T12:00:00.000Z' }],
    ['a level the rubric lacks', { ratings: [{ key: 'purpose', level: 4 }] }],
    ['an item the rubric lacks', { ratings: [{ key: 'homework', level: 1 }] }],
  ])('refuses an observation with %s and writes nothing', async (_name, over) => {
    const w = await world();
    const out = await w.kemi(SAVE_LESSON_OBSERVATION, {
      input: {
        teacherId: w.ids.ada,
        date: '2025-03-03T12:00:00.000Z',
        ratings: [],
        ...over,
      },
    });
    expect(codeOf(out)).toBe('BAD_USER_INPUT');
    expect(data(await w.kemi(LESSON_OBSERVATIONS))).toEqual([]);
  });

  it('refuses observations from anyone who is not a lead', async () => {
    const w = await world();
    const out = await w.ada(SAVE_LESSON_OBSERVATION, {
      input: { teacherId: w.ids.ben, date: '2025-03-03T12:00:00.000Z' },
    });
    expect(codeOf(out)).toBe('FORBIDDEN');
    expect(codeOf(await w.ada(SAVE_OBSERVATION_RUBRIC, { input: { name: 'x' } }))).toBe(
      'FORBIDDEN',
    );
  });

  it('saves a school rubric, keeps old observations on theirs, and resets to the default', async () => {
    const w = await world();
    const before = await observe(w);
    const def = data(await w.kemi(OBSERVATION_RUBRIC));
    expect(def.custom).toBe(false);
    const refused = await w.kemi(SAVE_OBSERVATION_RUBRIC, {
      input: { name: 'Ours', levels: ['Only one'], criteria: [{ label: 'x' }] },
    });
    expect(codeOf(refused)).toBe('BAD_USER_INPUT');
    expect(data(await w.kemi(OBSERVATION_RUBRIC)).custom).toBe(false);
    const ours = data(
      await w.kemi(SAVE_OBSERVATION_RUBRIC, {
        input: {
          name: ' Hill Top rubric ',
          levels: ['Not seen', 'Seen'],
          criteria: [
            { key: 'purpose', label: 'Clear aim', description: 'On the board' },
            { label: 'Homework set', description: '' },
          ],
        },
      }),
    );
    expect(ours).toMatchObject({
      name: 'Hill Top rubric',
      levels: ['Not seen', 'Seen'],
      custom: true,
    });
    expect(ours.criteria[0].key).toBe('purpose');
    expect(ours.criteria[1].key).toMatch(/^[0-9a-f]{24}$/);
    const after = await observe(w, { ratings: [{ key: 'purpose', level: 1 }] });
    expect(after).toMatchObject({ rubricName: 'Hill Top rubric', levels: ['Not seen', 'Seen'] });
    const old = data(await w.kemi(LESSON_OBSERVATIONS)).find((o: any) => o.id === before.id);
    expect(old.levels).toHaveLength(4);
    expect(old.ratings).toHaveLength(5);
    // Another school still has the default.
    expect(data(await w.lee(OBSERVATION_RUBRIC)).custom).toBe(false);
    const reset = data(await w.kemi(RESET_OBSERVATION_RUBRIC));
    expect(reset).toMatchObject({ custom: false, name: def.name, levels: def.levels });
  });
});
