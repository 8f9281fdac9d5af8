/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { describe, expect, it } from 'vitest';
import {
  CLOSE_QUALITY_ACTION,
  MY_TEACHING_QUALITY_ACCESS,
  QUALITY_ACTIONS,
  REOPEN_QUALITY_ACTION,
  SAVE_QUALITY_ACTION,
  TEACHING_QUALITY_PEOPLE,
} from '../../../web/src/features/lessons/api/teachingQualityDocuments.js';
import { answerOf, callerOf, VALE_SCHOOL } from '../support/documentCallers.js';
import { codeOf, useServer } from '../support/harness.js';
import { clockAt, schoolZone } from '../support/schoolZone.js';

describe('teaching quality access and follow-ups', () => {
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
        { email: 'sam@school.test', firstName: 'Sam', lastName: 'Bursar' },
      ],
    });
    const vale = await s.client.seed({
      school: VALE_SCHOOL,
      teachers: [{ email: 'cy@vale.test', firstName: 'Cy', lastName: 'Udo' }],
    });
    const as = callerOf(s.client);
    return {
      schoolId: hill.school.id,
      ids: { ada: hill.teachers[0].id, ben: hill.teachers[1].id, kemi: hill.staff[0].id },
      admin: as(hill.school.token),
      ada: as(hill.teachers[0].token),
      ben: as(hill.teachers[1].token),
      kemi: as(hill.staff[0].token),
      sam: as(hill.staff[1].token),
      cy: as(vale.teachers[0].token),
    };
  }
  type World = Awaited<ReturnType<typeof world>>;

  const data = answerOf;
  const add = async (who: World['ada'], input: Record<string, unknown>) =>
    data(
      await who(SAVE_QUALITY_ACTION, {
        input: { title: 'Re-teach fractions', reviewDate: '2099-03-03T12:00:00.000Z', ...input },
      }),
    );

  it.each([
    ['admin', { isLead: true, isTeacher: false, canOpen: true }],
    ['kemi', { isLead: true, isTeacher: false, canOpen: true }],
    ['ada', { isLead: false, isTeacher: true, canOpen: true }],
    ['sam', { isLead: false, isTeacher: false, canOpen: false }],
  ] as const)('tells %s what the tracker holds for them', async (who, access) => {
    const w = await world();
    expect(data(await w[who](MY_TEACHING_QUALITY_ACCESS))).toEqual(access);
  });

  it('lists the school’s teachers and quality leads, and keeps others out', async () => {
    const w = await world();
    expect(data(await w.ada(TEACHING_QUALITY_PEOPLE))).toEqual([
      { id: w.ids.ada, name: 'Ada Obi', isTeacher: true },
      { id: w.ids.ben, name: 'Ben Eze', isTeacher: true },
      { id: w.ids.kemi, name: 'Kemi Lead', isTeacher: false },
    ]);
    expect(codeOf(await w.sam(TEACHING_QUALITY_PEOPLE))).toBe('FORBIDDEN');
    expect(codeOf(await w.sam(QUALITY_ACTIONS))).toBe('FORBIDDEN');
  });

  it('lets a lead give a follow-up to a teacher, who closes it; only a lead reopens', async () => {
    const w = await world();
    const made = await add(w.kemi, { ownerId: w.ids.ada, detail: '<p>Use a pizza</p>' });
    expect(made).toMatchObject({
      status: 'OPEN',
      ownerName: 'Ada Obi',
      createdByName: 'Kemi Lead',
      sourceKind: 'GENERAL',
      mine: false,
      canEdit: true,
      canClose: true,
      canReopen: false,
    });
    const [seen] = data(await w.ada(QUALITY_ACTIONS, { status: ['OPEN'] }));
    expect(seen).toMatchObject({ id: made.id, mine: true, canEdit: false, canClose: true });
    // Ben neither owns nor wrote it.
    expect(data(await w.ben(QUALITY_ACTIONS))).toEqual([]);
    expect(codeOf(await w.ben(CLOSE_QUALITY_ACTION, { id: made.id, status: 'DONE' }))).toBe(
      'NOT_FOUND',
    );
    // Dropping needs a reason; done needs none.
    expect(
      codeOf(await w.ada(CLOSE_QUALITY_ACTION, { id: made.id, status: 'DROPPED', outcome: ' ' })),
    ).toBe('BAD_USER_INPUT');
    const done = data(await w.ada(CLOSE_QUALITY_ACTION, { id: made.id, status: 'DONE' }));
    expect(done).toMatchObject({ status: 'DONE', outcome: null, closedByName: 'Ada Obi' });
    expect(data(await w.ada(QUALITY_ACTIONS, { status: ['OPEN'] }))).toEqual([]);
    expect(codeOf(await w.ada(REOPEN_QUALITY_ACTION, { id: made.id }))).toBe('FORBIDDEN');
    const again = data(await w.kemi(REOPEN_QUALITY_ACTION, { id: made.id }));
    expect(again).toMatchObject({ status: 'OPEN', closedByName: null });
  });

  it('keeps a teacher’s follow-ups their own and the school’s to itself', async () => {
    const w = await world();
    const own = await add(w.ada, {});
    expect(own).toMatchObject({ ownerName: 'Ada Obi', mine: true });
    const refused = await w.ada(SAVE_QUALITY_ACTION, {
      input: { title: 'For Ben', reviewDate: '2099-01-01T12:00:00.000Z', ownerId: w.ids.ben },
    });
    expect(codeOf(refused)).toBe('FORBIDDEN');
    // A lead may not hand one to a person of another school.
    const foreign = await w.kemi(SAVE_QUALITY_ACTION, {
      input: {
        title: 'Elsewhere',
        reviewDate: '2099-01-01T12:00:00.000Z',
        ownerId: 'f'.repeat(24),
      },
    });
    expect(codeOf(foreign)).toBe('BAD_USER_INPUT');
    expect(data(await w.cy(QUALITY_ACTIONS))).toEqual([]);
    expect(codeOf(await w.cy(CLOSE_QUALITY_ACTION, { id: own.id, status: 'DONE' }))).toBe(
      'NOT_FOUND',
    );
    expect(data(await w.admin(QUALITY_ACTIONS)).map((a: any) => a.id)).toEqual([own.id]);
  });

  it.each([
    ['no title', { title: '  ' }],
    ['no review day', { reviewDate: '' }],
    ['an unreadable review day', { reviewDate: 'soon' }],
    ['a topic follow-up without its topic', { sourceKind: 'TOPIC', classSectionId: 'x' }],
    ['an unknown kind', { sourceKind: 'RUMOUR' }],
  ])('refuses %s and writes nothing', async (_name, over) => {
    const w = await world();
    const out = await w.kemi(SAVE_QUALITY_ACTION, {
      input: { title: 'Look again', reviewDate: '2099-01-01T12:00:00.000Z', ...over },
    });
    expect(codeOf(out)).toBe('BAD_USER_INPUT');
    expect(data(await w.kemi(QUALITY_ACTIONS))).toEqual([]);
  });

  it('marks an open follow-up past its review day as overdue, and filters by source', async () => {
    const w = await world();
    const past = await add(w.kemi, { reviewDate: '2020-01-01T12:00:00.000Z', title: 'Past' });
    await add(w.kemi, {
      title: 'Topic',
      sourceKind: 'TOPIC',
      classSectionId: 'c1',
      subjectId: 's1',
      topicId: 't1',
    });
    const all = data(await w.kemi(QUALITY_ACTIONS));
    expect(all.map((a: any) => [a.title, a.overdue])).toEqual([
      ['Past', true],
      ['Topic', false],
    ]);
    expect(
      data(await w.kemi(QUALITY_ACTIONS, { sourceKind: 'TOPIC', sourceId: 't1' })).map(
        (a: any) => a.title,
      ),
    ).toEqual(['Topic']);
    await w.kemi(CLOSE_QUALITY_ACTION, { id: past.id, status: 'DROPPED', outcome: 'Moved on' });
    const [closed] = data(await w.kemi(QUALITY_ACTIONS, { status: ['DONE', 'DROPPED'] }));
    expect(closed).toMatchObject({ overdue: false, outcome: 'Moved on', canReopen: true });
  });

  // Auckland is already on 5 March at 12:30 UTC on the 4th; Los Angeles still on 4 March at
  // 03:00 UTC on the 5th.
  it.each([
    ['Pacific/Auckland', '2026-03-04T12:30:00Z', true],
    ['America/Los_Angeles', '2026-03-05T03:00:00Z', false],
  ])(
    'in %s at %s reads a follow-up to look at again on 4 March overdue: %s',
    async (zone, at, overdue) => {
      const w = await world();
      await schoolZone(s.client, w.schoolId, zone);
      await clockAt(s.client, at);
      await add(w.kemi, { reviewDate: '2026-03-04T12:00:00.000Z' });
      const [read] = data(await w.kemi(QUALITY_ACTIONS));
      expect(read.overdue).toBe(overdue);
    },
  );
});
