/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
// A scheme of work filled from the weeks the administrator's computer read out of a document.
import { print } from 'graphql';
import { describe, expect, it, vi } from 'vitest';
import {
  APPLY_NATIONAL_CURRICULUM_TEMPLATE,
  APPLY_SCHEME_OF_WORK_IMPORT,
  GET_OR_CREATE_SCHEME_OF_WORK,
  GET_SCHEME_OF_WORK_WEEKS,
  ON_SCHEME_OF_WORK_WEEK_UPDATED,
} from '../../../web/src/features/lessons/api/schemeOfWorkDocuments.js';
import { codeOf, useServer, type Client } from '../support/harness.js';
import { listen } from '../support/liveSubscription.js';
import { pullAll } from '../support/syncHelpers.js';

const q = (d: Parameters<typeof print>[0]) => print(d);
const ID = {
  maths: 'c0ffee000000000000000601',
  term: 'c0ffee000000000000000602',
  jss1: 'c0ffee000000000000000603',
};

/** Hill Top with JSS 1, a four-week term and Ada teaching Mathematics there. */
async function school(client: Client) {
  const seeded = await client.seed({
    teachers: [
      {
        email: 'ada@school.test',
        firstName: 'Ada',
        lastName: 'Obi',
        subjects: [{ subject: { id: ID.maths, name: 'Mathematics' }, classes: [0] }],
      },
    ],
    records: {
      subjects: [{ id: ID.maths, name: 'Mathematics' }],
      terms: [{ id: ID.term, name: 'First Term', start: '2027-01-04', end: '2027-01-31' }],
      classes: [{ id: ID.jss1, name: 'JSS 1', classNum: 0, status: 'ACTIVE' }],
    },
  });
  return { admin: seeded.school.token, ada: seeded.teachers[0] };
}

async function ok(client: Client, doc: Parameters<typeof print>[0], vars: object, token: string) {
  const res = await client.gql(q(doc), vars as Record<string, unknown>, token);
  if (res.errors) throw new Error(JSON.stringify(res.errors));
  return Object.values(res.data!)[0] as any;
}

const open = (client: Client, token: string) =>
  ok(
    client,
    GET_OR_CREATE_SCHEME_OF_WORK,
    { input: { subject: ID.maths, classGrade: 0, term: ID.term } },
    token,
  );

const apply = (client: Client, token: string, schemeOfWorkId: string, weeks: unknown) =>
  client.gql(q(APPLY_SCHEME_OF_WORK_IMPORT), { input: { schemeOfWorkId, weeks } }, token);

const WEEKS = [
  {
    weekNumber: 1,
    topics: [
      { strand: 'Speech Work', title: 'vowels' },
      { strand: 'Grammar', title: 'Nouns', objective: 'Name things' },
    ],
  },
  { weekNumber: 3, topics: [{ strand: null, title: 'Fractions', objective: 'Add them' }] },
  { weekNumber: 9, topics: [{ strand: null, title: 'Beyond the term' }] },
];

describe('ApplySchemeOfWorkImport', () => {
  const srv = useServer();

  it('fills an empty scheme week by week, matching library titles without regard to case', async () => {
    const c = srv.client;
    const s = await school(c);
    const scheme = await open(c, s.admin);
    expect(scheme.totalWeeks).toBe(4);
    // A topic already in the library is reused, not added twice.
    const vowels = (
      await c.gql(
        `mutation { createCurriculumTopic(input: { subject: "${ID.maths}", classGrade: 0, title: "Vowels" }) { id } }`,
        {},
        s.admin,
      )
    ).data!.createCurriculumTopic as { id: string };

    const live = await listen(c, s.ada.token, q(ON_SCHEME_OF_WORK_WEEK_UPDATED), {
      schemeOfWorkId: scheme.id,
    });
    const res = await apply(c, s.admin, scheme.id, WEEKS);
    expect(res.errors).toBeUndefined();
    const filled = res.data!.applySchemeOfWorkImport as any[];
    expect(filled.map((w) => w.weekNumber)).toEqual([1, 3]);
    expect(filled[0].topics).toEqual([
      { strand: 'Speech Work', topic: expect.objectContaining({ id: vowels.id, title: 'Vowels' }) },
      {
        strand: 'Grammar',
        topic: expect.objectContaining({
          title: 'Nouns',
          objective: 'Name things',
          status: 'APPROVED',
        }),
      },
    ]);
    expect([filled[0].objective, filled[0].status]).toEqual(['Name things', 'DRAFT']);

    const weeks = await ok(
      c,
      GET_SCHEME_OF_WORK_WEEKS,
      { input: { schemeOfWork: scheme.id, limit: 100 } },
      s.ada.token,
    );
    expect(weeks.items.map((w: any) => [w.weekNumber, w.topic?.title ?? null])).toEqual([
      [1, 'Vowels'],
      [2, null],
      [3, 'Fractions'],
      [4, null],
    ]);
    const pulled = await pullAll(c, 'GetTeacherSchemeOfWorkWeekChanges', s.ada.token, {
      id: s.ada.id,
      type: 'teacher',
    });
    const week3 = pulled.items.find((w) => w.schemeOfWorkId === scheme.id && w.weekNumber === 3);
    expect([week3?.status, week3?.topics?.length, week3?.objective]).toEqual([
      'DRAFT',
      1,
      'Add them',
    ]);
    await vi.waitFor(() =>
      expect(
        live.messages
          .filter((m) => m.type === 'next')
          .map((m) => m.payload.data.schemeOfWorkWeekUpdated.weekNumber),
      ).toEqual([1, 3]),
    );
    live.close();

    // The scheme has content now: nothing more is filled, and nothing is refused.
    const again = await apply(c, s.admin, scheme.id, [{ weekNumber: 2, topics: WEEKS[1].topics }]);
    expect(again.data!.applySchemeOfWorkImport).toEqual([]);
  });

  it('is the administrator’s alone, and refuses weeks it cannot read without filling any', async () => {
    const c = srv.client;
    const s = await school(c);
    const scheme = await open(c, s.admin);
    expect(codeOf(await apply(c, s.ada.token, scheme.id, WEEKS))).toBe('FORBIDDEN');
    const other = await c.seed({
      school: { email: 'office@other.test', password: 'adminpass', name: 'Other School' },
    });
    expect(codeOf(await apply(c, other.school.token, scheme.id, WEEKS))).toBe('NOT_FOUND');
    for (const [weeks, message] of [
      ['week 1', 'weeks must be a list.'],
      [[{ weekNumber: 0, topics: [] }], 'Every week needs a week number from 1.'],
      [[{ weekNumber: 2.5, topics: [] }], 'Every week needs a week number from 1.'],
      [[{ weekNumber: 2, topics: 'x' }], 'Week 2: topics must be a list.'],
      [
        [WEEKS[0], { weekNumber: 2, topics: [{ strand: null, title: '  ' }] }],
        'Week 2: every topic needs a title.',
      ],
    ] as const) {
      const res = await apply(c, s.admin, scheme.id, weeks);
      expect(res.errors?.[0].message).toBe(message);
    }
    const weeks = await ok(
      c,
      GET_SCHEME_OF_WORK_WEEKS,
      { input: { schemeOfWork: scheme.id, limit: 100 } },
      s.admin,
    );
    expect(weeks.items.every((w: any) => w.topics.length === 0)).toBe(true);
  });

  it('lets the administrator open a scheme and try the national template first', async () => {
    const c = srv.client;
    const s = await school(c);
    const scheme = await open(c, s.admin);
    expect(scheme.coAuthors.map((a: any) => a.teacher.firstName)).toEqual(['Ada']);
    expect((await open(c, s.ada.token)).id).toBe(scheme.id);
    const filled = await ok(
      c,
      APPLY_NATIONAL_CURRICULUM_TEMPLATE,
      { schemeOfWorkId: scheme.id },
      s.admin,
    );
    expect(filled.map((w: any) => w.weekNumber)).toEqual([1, 2, 3, 4]);
    expect((await apply(c, s.admin, scheme.id, WEEKS)).data!.applySchemeOfWorkImport).toEqual([]);
  });
});
