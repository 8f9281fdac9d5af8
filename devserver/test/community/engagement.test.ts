/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print, type DocumentNode } from 'graphql';
import { describe, expect, it } from 'vitest';
import { GET_ENGAGEMENT_OVERVIEW } from '../../../web/src/sync/operations/engagementDocuments.js';
import {
  CANCEL_PRIZE_REQUEST,
  CREATE_SCHOOL_CHALLENGE,
  CREATE_SCHOOL_FACT,
  CREATE_SCHOOL_HOUSE,
  CREATE_SHOP_PRIZE,
  CREATE_XP_EVENT,
  DELETE_SCHOOL_CHALLENGE,
  DELETE_SCHOOL_HOUSE,
  FULFIL_PRIZE_REQUEST,
  GET_BADGE_SETUP,
  GET_HOUSE_POINT_ENTRIES,
  GET_PRIZE_REQUESTS,
  GET_SCHOOL_CHALLENGES,
  GET_SCHOOL_FACTS,
  GET_SHOP_PRIZES,
  GET_XP_EVENTS,
  SET_BADGE_AWARD,
  SET_SCHOOL_FACT_PUBLISHED,
  UPDATE_SCHOOL_CHALLENGE,
} from '../../../web/src/features/community/api/engagementDocuments.js';
import { GET_STUDENT_LAST_ACTIVE } from '../../../web/src/features/welfare/api/engagementDocuments.js';
import { AWARD_HOUSE_POINTS } from '../../../web/src/sync/operations/studentPageDocuments.js';
import { GET_SCHOOL_HOUSES } from '../../../web/src/sync/operations/students.js';
import { CREATE_AWARD } from '../../../web/src/features/community/api/awardDocuments.js';
import { codeOf, useServer } from '../support/harness.js';
import { clockAt, schoolZone } from '../support/schoolZone.js';

const SEC = 'c10000000000000000000011';
const JSS1 = 'c10000000000000000000001';

const challenge = (over: Record<string, unknown> = {}) => ({
  title: 'Book fortnight',
  description: '',
  metric: 'COUNT',
  action: 'BOOK_COMPLETED',
  target: 3,
  reward: 30,
  startDay: '2026-03-01',
  endDay: '2026-03-14',
  audience: { type: 'SCHOOL' },
  mode: 'INDIVIDUAL',
  ...over,
});

describe('engagement programme', () => {
  const s = useServer();

  async function school(students: Record<string, unknown>[] = []) {
    const seeded = (await s.client.seed({
      school: {
        email: 'admin@school.test',
        password: 'adminpass',
        name: 'Hill Top School',
        houses: [
          { id: 'red', name: 'Red', color: '#dc2626' },
          { name: 'Blue', color: '#2563eb' },
        ],
      },
      teachers: [{ email: 'ada@school.test', firstName: 'Ada' }],
      records: {
        classes: [{ id: JSS1, name: 'JSS 1', classNum: 0, sections: [SEC] }],
        class_sections: [{ id: SEC, class: JSS1, section: 'A' }],
        students,
      },
    })) as any;
    const admin = seeded.school.token as string;
    const schoolId = seeded.school.id as string;
    const gql = (doc: DocumentNode, variables: Record<string, unknown> = {}, as = admin) =>
      s.client.gql(print(doc), { schoolId, ...variables }, as);
    const ok = async (doc: DocumentNode, variables: Record<string, unknown> = {}) => {
      const answer = await gql(doc, variables);
      expect(answer.errors, JSON.stringify(answer.errors)).toBeUndefined();
      return Object.values(answer.data as any)[0] as any;
    };
    return {
      gql,
      ok,
      admin,
      schoolId,
      teacher: seeded.teachers[0].token as string,
      ids: seeded.records.students as string[],
    };
  }

  it('holds the programme to the administrator of the school', async () => {
    const { gql, teacher } = await school();
    const documents: [DocumentNode, Record<string, unknown>][] = [
      [GET_SCHOOL_CHALLENGES, {}],
      [CREATE_SCHOOL_CHALLENGE, { input: challenge() }],
      [GET_ENGAGEMENT_OVERVIEW, {}],
      [GET_STUDENT_LAST_ACTIVE, {}],
      [GET_SCHOOL_FACTS, {}],
      [GET_XP_EVENTS, {}],
      [GET_BADGE_SETUP, {}],
      [GET_SHOP_PRIZES, {}],
      [GET_PRIZE_REQUESTS, {}],
      [CREATE_SCHOOL_HOUSE, { input: { name: 'Green' } }],
    ];
    for (const [doc, variables] of documents)
      expect(codeOf(await gql(doc, variables, teacher)), print(doc).slice(0, 40)).toBe('FORBIDDEN');
    expect(codeOf(await gql(GET_SCHOOL_CHALLENGES, { schoolId: 'b00000000000000000000009' }))).toBe(
      'FORBIDDEN',
    );
  });

  it('keeps challenges and double-XP events within their bounds', async () => {
    const { gql, ok } = await school();
    const made = await ok(CREATE_SCHOOL_CHALLENGE, { input: challenge() });
    expect(made).toMatchObject({
      title: 'Book fortnight',
      completions: 0,
      audience: { type: 'SCHOOL' },
    });
    const edited = await ok(UPDATE_SCHOOL_CHALLENGE, {
      id: made.id,
      input: challenge({
        metric: 'XP',
        target: 500,
        audience: { type: 'CLASS', classSections: [SEC] },
      }),
    });
    expect(edited).toMatchObject({
      metric: 'XP',
      action: null,
      audience: { classSections: [SEC] },
    });
    const refused: [DocumentNode, Record<string, unknown>][] = [
      [CREATE_SCHOOL_CHALLENGE, { input: challenge({ target: 0 }) }],
      [CREATE_SCHOOL_CHALLENGE, { input: challenge({ reward: 201 }) }],
      [CREATE_SCHOOL_CHALLENGE, { input: challenge({ endDay: '2026-02-28' }) }],
      [CREATE_SCHOOL_CHALLENGE, { input: challenge({ audience: { type: 'HOUSE', houses: [] } }) }],
      [
        CREATE_XP_EVENT,
        {
          input: {
            title: 'Book Week',
            multiplier: 2.5,
            actions: [],
            startDay: '2026-03-01',
            endDay: '2026-03-07',
          },
        },
      ],
      [
        CREATE_XP_EVENT,
        {
          input: {
            title: 'Book Week',
            multiplier: 2,
            actions: [],
            startDay: '2026-03-01',
            endDay: '2026-04-09',
          },
        },
      ],
      [
        CREATE_XP_EVENT,
        {
          input: {
            title: 'Book Week',
            multiplier: 2,
            actions: ['NAPPING'],
            startDay: '2026-03-01',
            endDay: '2026-03-02',
          },
        },
      ],
    ];
    for (const [doc, variables] of refused)
      expect(codeOf(await gql(doc, variables)), JSON.stringify(variables)).toBe('BAD_USER_INPUT');
    const longest = await ok(CREATE_XP_EVENT, {
      input: {
        title: 'Boot camp',
        multiplier: 3,
        actions: ['QUIZ_RUSH'],
        startDay: '2026-03-01',
        endDay: '2026-03-31',
      },
    });
    expect(longest).toMatchObject({ multiplier: 3, actions: ['QUIZ_RUSH'] });
    await ok(DELETE_SCHOOL_CHALLENGE, { id: made.id });
    expect(await ok(GET_SCHOOL_CHALLENGES)).toEqual([]);
  });

  it("counts only the current term's house points in the standings and the entries", async () => {
    const [session, first, second] = [
      'c10000000000000000000051',
      'c10000000000000000000052',
      'c10000000000000000000053',
    ];
    const seeded = (await s.client.seed({
      school: {
        email: 'admin@school.test',
        password: 'adminpass',
        name: 'Hill Top School',
        session,
        sessionId: session,
        houses: [{ id: 'red', name: 'Red', color: '#dc2626' }],
      },
      records: {
        sessions: [{ id: session, year: 2026, currentTerm: 1, terms: [first, second] }],
        terms: [
          { id: first, name: 'First Term', session },
          { id: second, name: 'Second Term', session },
        ],
      },
    })) as any;
    const schoolId = seeded.school.id as string;
    const gql = (doc: DocumentNode, variables: Record<string, unknown> = {}) =>
      s.client.gql(print(doc), { schoolId, ...variables }, seeded.school.token);
    await s.client.control('POST', '/engagement/house-points', {
      schoolId,
      houseId: 'red',
      amount: 30,
      reason: 'Last term quiz',
      term: first,
    });
    const given = await gql(AWARD_HOUSE_POINTS, { houseId: 'red', amount: 10, reason: 'Tidy' });
    expect(given.errors).toBeUndefined();
    const [red] = (await gql(GET_SCHOOL_HOUSES)).data!.houseStandings as any[];
    expect([red.housePoints, red.total]).toEqual([10, 10]);
    const entries = (await gql(GET_HOUSE_POINT_ENTRIES, { houseId: 'red' })).data!
      .housePointEntries as any[];
    expect(entries.map((e) => [e.amount, e.reason])).toEqual([[10, 'Tidy']]);
    const { records } = (await s.client.control(
      'GET',
      `/records?store=house_point_awards&school=${schoolId}`,
    )) as any;
    expect(records.map((r: any) => [r.amount, r.term]).sort()).toEqual(
      [
        [10, second],
        [30, first],
      ].sort(),
    );
  });

  it("stands houses by their members' XP and house points, and keeps ids when one goes", async () => {
    const { gql, ok, schoolId, ids } = await school([
      { firstName: 'Ada', lastName: 'Obi', studentId: 'S1', house: 'RED', class: SEC },
      { firstName: 'Bola', lastName: 'Ade', studentId: 'S2', house: 'red ', class: SEC },
      { firstName: 'Chidi', lastName: 'Eze', studentId: 'S3', house: 'Blue', class: SEC },
    ]);
    for (const [i, xp] of [
      [0, 100],
      [1, 50],
      [2, 40],
    ])
      await s.client.control('POST', '/engagement/member', { studentId: ids[i], xp });
    const houses = (await ok(GET_SCHOOL_HOUSES)) as any;
    const blue = houses.find((h: any) => h.name === 'Blue').id;
    await ok(AWARD_HOUSE_POINTS, { houseId: 'red', amount: -20, reason: 'Litter' });
    await s.client.control('POST', '/engagement/house-points', {
      schoolId,
      houseId: 'red',
      amount: -5,
      reason: 'Disciplinary record',
      source: 'DISCIPLINARY',
    });
    for (const amount of [51, -51, 0])
      expect(codeOf(await gql(AWARD_HOUSE_POINTS, { houseId: 'red', amount, reason: 'x' }))).toBe(
        'BAD_USER_INPUT',
      );
    const standings = (await gql(GET_SCHOOL_HOUSES)).data!.houseStandings as any[];
    expect(
      standings.map((h) => [h.rank, h.name, h.memberCount, h.memberXp, h.housePoints, h.total]),
    ).toEqual([
      [1, 'Red', 2, 150, -25, 125],
      [2, 'Blue', 1, 40, 0, 40],
    ]);
    const entries = await ok(GET_HOUSE_POINT_ENTRIES, { houseId: 'red' });
    expect(entries.map((e: any) => [e.amount, e.source]).sort()).toEqual(
      [
        [-20, 'MANUAL'],
        [-5, 'DISCIPLINARY'],
      ].sort(),
    );

    const green = await ok(CREATE_SCHOOL_HOUSE, { input: { name: 'Green', motto: 'Grow' } });
    expect(codeOf(await gql(CREATE_SCHOOL_HOUSE, { input: { name: 'green' } }))).toBe(
      'BAD_USER_INPUT',
    );
    await ok(DELETE_SCHOOL_HOUSE, { id: 'red' });
    const left = (await ok(GET_SCHOOL_HOUSES)) as any[];
    expect(left.map((h) => [h.id, h.name])).toEqual([
      [blue, 'Blue'],
      [green.id, 'Green'],
    ]);
  });

  it('hands prizes over or gives the coins back, once', async () => {
    const { gql, ok, ids } = await school([{ firstName: 'Ada', lastName: 'Obi', studentId: 'S1' }]);
    await s.client.control('POST', '/engagement/member', { studentId: ids[0], coins: 10 });
    const prize = await ok(CREATE_SHOP_PRIZE, {
      input: {
        title: 'Lunch with the principal',
        cost: 150,
        stock: null,
        maxPerStudent: 1,
        isActive: true,
      },
    });
    const asked = async () =>
      (
        (await s.client.control('POST', '/engagement/prize-request', {
          prizeId: prize.id,
          studentId: ids[0],
        })) as any
      ).request;
    const first = await asked();
    const second = await asked();
    expect((await ok(GET_SHOP_PRIZES))[0]).toMatchObject({ pending: 2, fulfilled: 0, stock: null });
    const cancelled = await ok(CANCEL_PRIZE_REQUEST, { id: first.id });
    expect(cancelled).toMatchObject({ status: 'CANCELLED', cost: 150, studentName: 'Ada Obi' });
    expect(codeOf(await gql(CANCEL_PRIZE_REQUEST, { id: first.id }))).toBe('BAD_USER_INPUT');
    const { records } = (await s.client.control('GET', '/records?store=engagement_members')) as any;
    expect(records[0].coins).toBe(160);
    await ok(FULFIL_PRIZE_REQUEST, { id: second.id });
    expect((await ok(GET_PRIZE_REQUESTS, { status: 'PENDING' })).length).toBe(0);
    expect((await ok(GET_SHOP_PRIZES))[0]).toMatchObject({ pending: 0, fulfilled: 1 });
    expect(
      codeOf(await gql(CREATE_SHOP_PRIZE, { input: { title: 'x', cost: 0, maxPerStudent: 1 } })),
    ).toBe('BAD_USER_INPUT');
  });

  it('counts the disengaged: inactive over 7 days, or never', async () => {
    const students = Array.from({ length: 36 }, (_, i) => ({
      firstName: `S${i}`,
      lastName: 'X',
      studentId: `S${i}`,
      class: SEC,
    }));
    const { ok, ids } = await school(students);
    // The server's day stands at noon of 20 March, well away from midnight.
    await s.client.control('POST', '/clock', {
      dateSkewMs: Date.parse('2026-03-20T12:00:00.000Z') - Date.now(),
    });
    await s.client.control('POST', '/engagement/member', {
      studentId: ids[0],
      lastActiveDay: '2026-03-19',
      xp: 30,
    });
    await s.client.control('POST', '/engagement/member', {
      studentId: ids[1],
      lastActiveDay: '2026-03-14',
      xp: 10,
    });
    await s.client.control('POST', '/engagement/member', {
      studentId: ids[2],
      lastActiveDay: '2026-03-01',
      lostStreak: true,
    });
    const overview = await ok(GET_ENGAGEMENT_OVERVIEW);
    expect(overview).toMatchObject({
      day: '2026-03-20',
      totalStudents: 36,
      activeThisWeek: 2,
      disengagedCount: 34,
    });
    expect(overview.disengaged).toHaveLength(20);
    expect(overview.disengaged[0]).toMatchObject({ lastActiveDay: null, daysInactive: null });
    expect(overview.disengaged.at(-1)).toMatchObject({ lastActiveDay: null });
    expect(overview.classes).toEqual([
      { classSectionId: SEC, name: 'JSS 1 A', students: 36, activeThisWeek: 2, averageXp: 1 },
    ]);
    const last = await ok(GET_STUDENT_LAST_ACTIVE);
    expect(last.find((r: any) => r.studentId === ids[2]).lastActiveDay).toBe('2026-03-01');
  });

  // Auckland is on 21 March at 12:30 UTC on the 20th; Los Angeles on 20 March at 03:00 UTC on
  // the 21st. A student last active on 14 March is a week gone in the first, six days in the other.
  it.each([
    ['Pacific/Auckland', '2026-03-20T12:30:00Z', '2026-03-21', [7], 0],
    ['America/Los_Angeles', '2026-03-21T03:00:00Z', '2026-03-20', [], 1],
  ])('in %s at %s the overview stands on %s', async (zone, at, day, inactive, active) => {
    const { ok, ids, schoolId } = await school([
      { firstName: 'Ada', lastName: 'Obi', studentId: 'S1', class: SEC },
    ]);
    await schoolZone(s.client, schoolId, zone);
    await clockAt(s.client, at);
    await s.client.control('POST', '/engagement/member', {
      studentId: ids[0],
      lastActiveDay: '2026-03-14',
    });
    const overview = await ok(GET_ENGAGEMENT_OVERVIEW);
    expect(overview).toMatchObject({ day, activeThisWeek: active });
    expect(overview.disengaged.map((r: any) => r.daysInactive)).toEqual(inactive);
  });

  it('links built-in badges to student awards only, and publishes statements', async () => {
    const { gql, ok, schoolId, admin } = await school();
    const make = async (title: string, role: string) =>
      (
        await s.client.gql(
          print(CREATE_AWARD),
          {
            input: {
              title,
              description: 'd',
              category: 'c',
              applicableTo: [role],
              school: schoolId,
            },
          },
          admin,
        )
      ).data!.createAward as any;
    const reader = await make('Reader', 'STUDENT');
    const staff = await make('Staff star', 'TEACHER');
    expect(codeOf(await gql(SET_BADGE_AWARD, { badgeKey: 'first-book', awardId: staff.id }))).toBe(
      'BAD_USER_INPUT',
    );
    const linked = await ok(SET_BADGE_AWARD, { badgeKey: 'first-book', awardId: reader.id });
    expect(linked.builtIn.find((b: any) => b.key === 'first-book').award).toBe(reader.id);
    const unlinked = await ok(SET_BADGE_AWARD, { badgeKey: 'first-book', awardId: null });
    expect(unlinked.builtIn.every((b: any) => b.award === null)).toBe(true);
    expect(unlinked.icons).toHaveLength(12);

    const fact = await ok(CREATE_SCHOOL_FACT, {
      input: {
        statement: 'Our school was founded in 1985.',
        isTrue: true,
        level: null,
        isPublic: true,
      },
    });
    const hidden = await ok(SET_SCHOOL_FACT_PUBLISHED, { id: fact.id, isPublished: false });
    expect(hidden).toMatchObject({ isPublished: false, isPublic: true });
    const shared = await ok(SET_SCHOOL_FACT_PUBLISHED, {
      id: fact.id,
      isPublished: false,
      isPublic: false,
    });
    expect(shared).toMatchObject({ isPublished: false, isPublic: false });
    expect(
      codeOf(await gql(CREATE_SCHOOL_FACT, { input: { statement: 'x', isTrue: true, level: 5 } })),
    ).toBe('BAD_USER_INPUT');
  });
});
