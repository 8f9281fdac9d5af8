/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print } from 'graphql';
import { describe, expect, it } from 'vitest';
import {
  SET_FACILITY_AVAILABILITY,
  SET_TEACHER_AVAILABILITY,
} from '../../../web/src/sync/operations/timetableDocuments.js';
import {
  MODIFY_TIMETABLE_CONSTRAINT,
  MODIFY_TIMETABLE_CONSTRAINTS,
} from '../../../web/src/features/timetables/api/timetableDocuments.js';
import { codeOf, useServer, type Client } from '../support/harness.js';
import { pullAll } from '../support/syncHelpers.js';

const ONE = print(MODIFY_TIMETABLE_CONSTRAINT);
const MANY = print(MODIFY_TIMETABLE_CONSTRAINTS);
const TEACHER = print(SET_TEACHER_AVAILABILITY);
const FACILITY = print(SET_FACILITY_AVAILABILITY);

const CONSTRAINT_ID = 'c0ffee000000000000000001';
const period = (timeStart: string, timeEnd: string, extra: Record<string, unknown> = {}) => ({
  name: '',
  timeStart,
  timeEnd,
  fixed: false,
  events: [],
  ...extra,
});
const lesson = (subject: string, teacher: string) => ({
  fixed: false,
  events: [{ event: '', subject, teacher }],
});

/** A school whose Junior periods are saved, with one approved class timetable built on them. */
async function schoolWithTimetable(client: Client) {
  const seeded = await client.seed({
    teachers: [{ email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' }],
    records: { subjects: [{ name: 'Mathematics' }] },
  });
  const teacher = seeded.teachers[0].id;
  const subject = seeded.records.subjects[0];
  const monday = [
    period('08:00 AM', '08:40 AM', { ...lesson(subject, teacher), number: 0 }),
    period('08:40 AM', '09:20 AM', { ...lesson(subject, teacher), number: 1 }),
    period('09:20 AM', '10:00 AM', { ...lesson(subject, teacher), number: 2 }),
  ];
  await client.control('POST', '/seed', {
    schoolId: seeded.school.id,
    records: {
      timetable_constraints: [
        {
          id: CONSTRAINT_ID,
          category: 'Junior',
          constraints: [{ day: 'MONDAY', periods: monday.map((p) => ({ ...p, events: [] })) }],
        },
      ],
      timetables: [
        {
          class: 'c1',
          basedOn: CONSTRAINT_ID,
          status: 'APPROVED',
          syncStatus: 'SYNCED',
          constraints: [{ day: 'MONDAY', periods: monday }],
        },
      ],
      teacher_availability: [{ teacher, fixedSchedules: [] }],
    },
  });
  return { seeded, teacher, subject, token: seeded.school.token };
}

/** Monday without its third period, and the second made a fixed assembly. */
const NEW_MONDAY = [
  {
    day: 'MONDAY',
    periods: [
      period('08:00 AM', '08:45 AM'),
      period('08:45 AM', '09:20 AM', { fixed: true, events: [{ event: 'assembly' }] }),
    ],
  },
  { day: 'TUESDAY', periods: [period('08:00 AM', '08:40 AM')] },
];

async function timetables(client: Client, token: string, school: string) {
  return (await pullAll(client, 'GetTimetableChanges', token, { id: school, type: 'admin' })).items;
}

describe('modifyTimetableConstraint', () => {
  const s = useServer();

  it('saves one record per category, raising its version, and answers the stored week', async () => {
    const { token } = await schoolWithTimetable(s.client);
    const input = { category: 'Junior', constraints: NEW_MONDAY, enforce: false };
    const first = await s.client.gql(ONE, { input }, token);
    expect(first.errors).toBeUndefined();
    const saved = first.data!.modifyTimetableConstraint as any;
    expect(saved.id).toBe(CONSTRAINT_ID);
    expect(saved.version).toBe(2);
    expect(saved.constraints[0].periods[1]).toMatchObject({
      number: 1,
      fixed: true,
      events: [{ event: 'assembly', subject: null }],
    });
    const again = await s.client.gql(ONE, { input }, token);
    expect((again.data!.modifyTimetableConstraint as any).version).toBe(3);
  });

  it('with enforce the timetable follows at once, losing lessons of removed and fixed periods', async () => {
    const { token, seeded, teacher, subject } = await schoolWithTimetable(s.client);
    const answer = await s.client.gql(
      ONE,
      { input: { category: 'Junior', constraints: NEW_MONDAY, enforce: true } },
      token,
    );
    expect(answer.errors).toBeUndefined();
    const [timetable] = await timetables(s.client, token, seeded.school.id);
    expect(timetable.syncStatus).toBe('SYNCED');
    const monday = timetable.constraints.find((d: any) => d.day === 'MONDAY');
    expect(monday.periods).toHaveLength(2);
    expect(monday.periods[0]).toMatchObject({
      timeEnd: '08:45 AM',
      events: [{ subject: { id: subject }, teacher: { id: teacher } }],
    });
    expect(monday.periods[1]).toMatchObject({ fixed: true, events: [{ event: 'assembly' }] });
    // The teacher keeps only the lesson that is still on the timetable, at its new time.
    const held = await pullAll(s.client, 'GetTeacherAvailabilityChanges', token, {
      id: seeded.school.id,
      type: 'admin',
    });
    expect(held.items[0].fixedSchedules).toEqual([
      expect.objectContaining({
        day: 'MONDAY',
        period: 0,
        timeStart: '08:00 AM',
        timeEnd: '08:45 AM',
      }),
    ]);
  });

  it('without enforce the timetable waits with one change per changed period', async () => {
    const { token, seeded } = await schoolWithTimetable(s.client);
    await s.client.gql(
      ONE,
      { input: { category: 'Junior', constraints: NEW_MONDAY, enforce: false } },
      token,
    );
    const [timetable] = await timetables(s.client, token, seeded.school.id);
    expect(timetable.syncStatus).toBe('ADMIN_UPDATED');
    expect(timetable.constraints[0].periods).toHaveLength(3);
    const detail = await s.client.gql(
      `query { getTimetableChanges(input: {storeName: "timetables", since: null, cursor: null, limit: 10, auth: {id: "${seeded.school.id}", type: "admin"}}) { items { pendingConstraintChanges { hasChanges enforced category changes { day kind lessonRemoved message } } } } }`,
      {},
      token,
    );
    const pending = (detail.data!.getTimetableChanges as any).items[0].pendingConstraintChanges;
    expect(pending).toMatchObject({ hasChanges: true, enforced: false, category: 'Junior' });
    expect(pending.changes.map((c: any) => [c.day, c.kind, c.lessonRemoved])).toEqual([
      ['MONDAY', 'PERIOD_RETIMED', false],
      ['MONDAY', 'PERIOD_FIXED', true],
      ['MONDAY', 'PERIOD_REMOVED', true],
      ['TUESDAY', 'DAY_ADDED', false],
    ]);
    expect(pending.changes.every((c: any) => typeof c.message === 'string' && c.message)).toBe(
      true,
    );
  });

  it('saves several categories at once and refuses a bad week without saving any', async () => {
    const { token, seeded } = await schoolWithTimetable(s.client);
    const bad = await s.client.gql(
      MANY,
      {
        input: {
          enforce: false,
          constraints: [
            { category: 'Senior', constraints: NEW_MONDAY },
            { category: 'Junior', constraints: [{ day: 'SATURDAY', periods: [] }] },
          ],
        },
      },
      token,
    );
    expect(codeOf(bad)).toBe('BAD_USER_INPUT');
    const auth = { id: seeded.school.id, type: 'admin' };
    const before = await pullAll(s.client, 'GetTimetableConstraintChanges', token, auth);
    expect(before.items.map((r) => r.category)).toEqual(['Junior']);

    const good = await s.client.gql(
      MANY,
      {
        input: {
          enforce: false,
          constraints: [
            { category: 'Senior', constraints: NEW_MONDAY },
            { category: 'Junior', constraints: NEW_MONDAY },
          ],
        },
      },
      token,
    );
    expect((good.data!.modifyTimetableConstraints as any[]).map((r) => r.category)).toEqual([
      'Senior',
      'Junior',
    ]);
    const after = await pullAll(s.client, 'GetTimetableConstraintChanges', token, auth);
    expect(after.items.map((r) => r.category).sort()).toEqual(['Junior', 'Senior']);
  });

  it('is for the administrator only', async () => {
    const { seeded } = await schoolWithTimetable(s.client);
    const answer = await s.client.gql(
      ONE,
      { input: { category: 'Junior', constraints: NEW_MONDAY, enforce: true } },
      seeded.teachers[0].token,
    );
    expect(codeOf(answer)).toBe('FORBIDDEN');
  });
});

describe('SetTeacherAvailability and SetFacilityAvailability', () => {
  const s = useServer();

  it('stores merged windows, creating the record, and answers the lessons outside them', async () => {
    const seeded = await s.client.seed({
      teachers: [{ email: 'ada@school.test' }, { email: 'bayo@school.test' }],
      records: { subjects: [{ name: 'Mathematics' }] },
    });
    const [ada, bayo] = seeded.teachers.map((t) => t.id);
    await s.client.control('POST', '/seed', {
      schoolId: seeded.school.id,
      records: {
        teacher_availability: [
          {
            teacher: ada,
            fixedSchedules: [
              {
                day: 'MONDAY',
                period: 5,
                timeStart: '01:00 PM',
                timeEnd: '01:40 PM',
                sourceTimetable: 'tt1',
                subject: seeded.records.subjects[0],
              },
              {
                day: 'MONDAY',
                period: 1,
                timeStart: '08:00 AM',
                timeEnd: '08:40 AM',
                sourceTimetable: 'tt1',
              },
            ],
          },
        ],
      },
    });
    const token = seeded.school.token;
    const windows = [
      { day: 'MONDAY', start: 600, end: 720 },
      { day: 'MONDAY', start: 480, end: 600 },
      { day: 'SATURDAY', start: 480, end: 600 },
    ];
    const answer = await s.client.gql(
      TEACHER,
      { input: { teacher: ada, restricted: true, windows } },
      token,
    );
    expect(answer.errors).toBeUndefined();
    expect(answer.data!.setTeacherAvailability).toEqual({
      teacher: ada,
      restricted: true,
      windows: [{ day: 'MONDAY', start: 480, end: 720 }],
      lessonsOutside: [
        {
          timetable: 'tt1',
          classLabel: '',
          subjectName: 'Mathematics',
          day: 'MONDAY',
          period: 5,
          start: 780,
          end: 820,
        },
      ],
    });

    const created = await s.client.gql(
      TEACHER,
      { input: { teacher: bayo, restricted: false, windows: [] } },
      token,
    );
    expect((created.data!.setTeacherAvailability as any).lessonsOutside).toEqual([]);
    const records = await pullAll(s.client, 'GetTeacherAvailabilityChanges', token, {
      id: seeded.school.id,
      type: 'admin',
    });
    const byTeacher = new Map(records.items.map((r) => [r.teacher.id, r]));
    expect(byTeacher.get(ada)).toMatchObject({
      timesRestricted: true,
      timesWindows: [{ day: 'MONDAY', start: 480, end: 720 }],
    });
    expect(byTeacher.get(bayo)).toMatchObject({ timesRestricted: false, timesWindows: [] });
  });

  it.each([
    [[{ day: 'MONDAY', start: 600, end: 540 }]],
    [[{ day: 'MONDAY', start: '8:00', end: 540 }]],
    [[{ day: 'MONDAY', start: 0, end: 2000 }]],
  ])('refuses the windows %j and keeps what was stored', async (windows) => {
    const seeded = await s.client.seed({ teachers: [{ email: 'ada@school.test' }] });
    const answer = await s.client.gql(
      TEACHER,
      { input: { teacher: seeded.teachers[0].id, restricted: true, windows } },
      seeded.school.token,
    );
    expect(codeOf(answer)).toBe('BAD_USER_INPUT');
    const records = await pullAll(s.client, 'GetTeacherAvailabilityChanges', seeded.school.token, {
      id: seeded.school.id,
      type: 'admin',
    });
    expect(records.items).toEqual([]);
  });

  it("sets a facility's lesson times", async () => {
    const seeded = await s.client.seed({
      records: {
        facilities: [
          { name: 'Science Lab', location: 'Block B', capacity: 40, status: 'AVAILABLE' },
        ],
      },
    });
    const id = seeded.records.facilities[0];
    const answer = await s.client.gql(
      FACILITY,
      { input: { id, restricted: true, windows: [{ day: 'FRIDAY', start: 480, end: 540 }] } },
      seeded.school.token,
    );
    expect(answer.data!.setFacilityAvailability).toEqual({
      id,
      name: 'Science Lab',
      location: 'Block B',
      capacity: 40,
      status: 'AVAILABLE',
      restricted: true,
      windows: [{ day: 'FRIDAY', start: 480, end: 540 }],
    });
    const missing = await s.client.gql(
      FACILITY,
      { input: { id: 'ffffffffffffffffffffffff', restricted: true, windows: [] } },
      seeded.school.token,
    );
    expect(codeOf(missing)).toBe('NOT_FOUND');
  });
});
