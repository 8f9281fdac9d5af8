/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print } from 'graphql';
import { describe, expect, it } from 'vitest';
import {
  APPLY_TIMETABLE_CONSTRAINT_CHANGES,
  GET_AVAILABILITY_CONFLICTS,
  GET_CLASS_TIMETABLE,
  GET_CLASS_TIMETABLE_FACILITY_OPTIONS,
  GET_CLASS_TIMETABLE_SUBJECT_OPTIONS,
  GET_OR_CREATE_CLASS_TIMETABLE,
  GET_TEACHER_COMMITMENTS,
  GET_TIMETABLES,
  RESOLVE_AVAILABILITY_CONFLICT,
  SAVE_CLASS_TIMETABLE,
  SET_TIMETABLE_STATUS,
  SUBMIT_CLASS_TIMETABLE,
} from '../../../web/src/features/timetables/api/classTimetableDocuments.js';
import { MODIFY_TIMETABLE_CONSTRAINT } from '../../../web/src/features/timetables/api/timetableDocuments.js';
import { useServer, type Client } from '../support/harness.js';
import { changeId, pullAll, push } from '../support/syncHelpers.js';

const q = (d: Parameters<typeof print>[0]) => print(d);

const ID = {
  constraint: 'c0ffee000000000000000001',
  jss: 'c0ffee000000000000000002',
  sectionA: 'c0ffee000000000000000003',
  sectionB: 'c0ffee000000000000000004',
  maths: 'c0ffee000000000000000005',
  physics: 'c0ffee000000000000000006',
  lab: 'c0ffee000000000000000007',
};

const period = (timeStart: string, timeEnd: string, extra: Record<string, unknown> = {}) => ({
  name: '',
  timeStart,
  timeEnd,
  fixed: false,
  events: [],
  ...extra,
});

const MONDAY = [
  period('08:00 AM', '08:40 AM'),
  period('08:40 AM', '09:00 AM', { fixed: true, events: [{ event: 'assembly' }] }),
  period('09:00 AM', '09:40 AM'),
];

/**
 * A school with JSS 1 A (class teacher Ada) and JSS 1 B (class teacher Chi), Junior periods on
 * Monday, Mathematics taught in JSS 1 by Ben and Physics by Ben and Dan, and a laboratory.
 */
async function school(client: Client) {
  const seeded = await client.seed({
    teachers: [
      { email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi', class: ID.sectionA },
      { email: 'ben@school.test', firstName: 'Ben', lastName: 'Eze' },
      { email: 'chi@school.test', firstName: 'Chi', lastName: 'Uba', class: ID.sectionB },
      { email: 'dan@school.test', firstName: 'Dan', lastName: 'Ike' },
    ],
  });
  const [ada, ben, chi, dan] = seeded.teachers;
  await client.control('POST', '/seed', {
    schoolId: seeded.school.id,
    records: {
      classes: [{ id: ID.jss, name: 'JSS 1', classNum: 0, category: 'Junior', status: 'ACTIVE' }],
      class_sections: [
        { id: ID.sectionA, class: ID.jss, section: 'A', classTeacher: ada.id },
        { id: ID.sectionB, class: ID.jss, section: 'B', classTeacher: chi.id },
      ],
      subjects: [
        { id: ID.maths, name: 'Mathematics', category: 'CORE' },
        { id: ID.physics, name: 'Physics', category: 'ELECTIVE' },
      ],
      subject_assignments: [
        { subject: ID.maths, teacher: ben.id, classes: [0] },
        { subject: ID.physics, teacher: ben.id, classes: [0] },
        { subject: ID.physics, teacher: dan.id, classes: [0, 1] },
        { subject: ID.maths, teacher: dan.id, classes: [2] },
      ],
      timetable_constraints: [
        {
          id: ID.constraint,
          category: 'Junior',
          constraints: [{ day: 'MONDAY', periods: MONDAY }],
        },
      ],
      teacher_availability: [
        {
          teacher: dan.id,
          timesRestricted: true,
          timesWindows: [{ day: 'MONDAY', start: 480, end: 520 }],
        },
      ],
      facilities: [{ id: ID.lab, name: 'Laboratory', lessonRestricted: false, lessonWindows: [] }],
    },
  });
  return { admin: seeded.school.token, schoolId: seeded.school.id, ada, ben, chi, dan };
}

async function ok(client: Client, doc: string, vars: Record<string, unknown>, token: string) {
  const res = await client.gql(doc, vars, token);
  if (res.errors) throw new Error(JSON.stringify(res.errors));
  return Object.values(res.data!)[0] as any;
}

const create = (client: Client, section: string, token: string) =>
  ok(client, q(GET_OR_CREATE_CLASS_TIMETABLE), { input: { classSection: section } }, token);

/** The week sent back with Ben teaching Mathematics in Monday's first period. */
function withLesson(timetable: any, teacher: string, extra: Record<string, unknown> = {}) {
  return timetable.constraints.map((d: any) => ({
    day: d.day,
    periods: d.periods.map((p: any) => ({
      ...p,
      events:
        p.number === 0
          ? [{ event: '', type: 'lecture', subject: ID.maths, teacher, ...extra }]
          : p.events.map((e: any) => ({ event: e.event })),
    })),
  }));
}

async function filled(client: Client, section: string, token: string, teacher: string) {
  const made = await create(client, section, token);
  return ok(
    client,
    q(SAVE_CLASS_TIMETABLE),
    { input: { id: made.id, constraints: withLesson(made, teacher, { facility: ID.lab }) } },
    token,
  );
}

describe('class timetable builder', () => {
  const s = useServer();

  it('makes the timetable from the periods of the class category, once', async () => {
    const { ada } = await school(s.client);
    expect(
      await ok(s.client, q(GET_CLASS_TIMETABLE), { classSection: ID.sectionA }, ada.token),
    ).toBeNull();
    const made = await create(s.client, ID.sectionA, ada.token);
    expect(made).toMatchObject({
      status: 'PENDING',
      syncStatus: 'SYNCED',
      basedOn: { id: ID.constraint },
      class: { id: ID.sectionA, section: 'A', class: { name: 'JSS 1' } },
    });
    expect(
      made.constraints[0].periods.map((p: any) => [p.number, p.fixed, p.events.length]),
    ).toEqual([
      [0, false, 0],
      [1, true, 1],
      [2, false, 0],
    ]);
    const again = await create(s.client, ID.sectionA, ada.token);
    expect(again.id).toBe(made.id);
    const read = await ok(
      s.client,
      q(GET_CLASS_TIMETABLE),
      { classSection: ID.sectionA },
      ada.token,
    );
    expect(read.id).toBe(made.id);
  });

  it("refuses another class's timetable to a teacher who is not its class teacher", async () => {
    const { ada } = await school(s.client);
    const res = await s.client.gql(
      q(GET_OR_CREATE_CLASS_TIMETABLE),
      { input: { classSection: ID.sectionB } },
      ada.token,
    );
    expect(res.errors?.[0].extensions.code).toBe('FORBIDDEN');
  });

  it("offers the class's subjects with their teachers and each teacher's available times", async () => {
    const { ada, ben, dan } = await school(s.client);
    const options = await ok(
      s.client,
      q(GET_CLASS_TIMETABLE_SUBJECT_OPTIONS),
      { classSection: ID.sectionA },
      ada.token,
    );
    expect(options.map((o: any) => o.name)).toEqual(['Mathematics', 'Physics']);
    expect(options[0].teachers.map((t: any) => t.id)).toEqual([ben.id]);
    const danOption = options[1].teachers.find((t: any) => t.id === dan.id);
    expect(danOption).toMatchObject({
      restricted: true,
      windows: [{ day: 'MONDAY', start: 480, end: 520 }],
    });
  });

  it('saves a draft as PENDING with the week as sent, and refuses an unreadable week', async () => {
    const { ada, ben } = await school(s.client);
    const saved = await filled(s.client, ID.sectionA, ada.token, ben.id);
    expect(saved.version).toBe(2);
    expect(saved.constraints[0].periods[0].events[0]).toMatchObject({
      type: 'lecture',
      subject: { id: ID.maths, name: 'Mathematics' },
      teacher: { id: ben.id, firstName: 'Ben' },
      facility: { id: ID.lab, name: 'Laboratory' },
    });
    const bad = await s.client.gql(
      q(SAVE_CLASS_TIMETABLE),
      { input: { id: saved.id, constraints: [{ day: 'SUNDAY', periods: [] }] } },
      ada.token,
    );
    expect(bad.errors?.[0]).toMatchObject({
      message: '"SUNDAY" is not a school day.',
      extensions: { code: 'BAD_USER_INPUT' },
    });
    const kept = await ok(
      s.client,
      q(GET_CLASS_TIMETABLE),
      { classSection: ID.sectionA },
      ada.token,
    );
    expect(kept.version).toBe(2);
  });

  it("shows other timetables' lessons as commitments and bookings, not the timetable's own", async () => {
    const { ada, ben, chi } = await school(s.client);
    const mine = await filled(s.client, ID.sectionA, ada.token, ben.id);
    const theirs = await filled(s.client, ID.sectionB, chi.token, ben.id);
    const commitments = await ok(
      s.client,
      q(GET_TEACHER_COMMITMENTS),
      { teacherIds: [ben.id], excludeTimetableId: mine.id },
      ada.token,
    );
    expect(commitments).toEqual([
      {
        teacher: ben.id,
        day: 'MONDAY',
        period: 0,
        classSection: { id: ID.sectionB, section: 'B' },
        subject: { id: ID.maths, name: 'Mathematics' },
      },
    ]);
    const facilities = await ok(
      s.client,
      q(GET_CLASS_TIMETABLE_FACILITY_OPTIONS),
      { classSection: ID.sectionA, excludeTimetableId: mine.id },
      ada.token,
    );
    expect(facilities[0].bookings).toEqual([
      { day: 'MONDAY', period: 0, start: '08:00 AM', end: '08:40 AM', classLabel: 'JSS 1 B' },
    ]);
    const own = await ok(
      s.client,
      q(GET_CLASS_TIMETABLE_FACILITY_OPTIONS),
      { classSection: ID.sectionA, excludeTimetableId: theirs.id },
      ada.token,
    );
    expect(own[0].bookings.map((b: any) => b.classLabel)).toEqual(['JSS 1 A']);
  });

  it('refuses a submission that books a teacher twice, naming the slots, and queues the clash', async () => {
    const { admin, ada, ben, chi } = await school(s.client);
    const first = await filled(s.client, ID.sectionA, ada.token, ben.id);
    await ok(s.client, q(SUBMIT_CLASS_TIMETABLE), { id: first.id }, ada.token);
    const second = await filled(s.client, ID.sectionB, chi.token, ben.id);
    const refused = await s.client.gql(q(SUBMIT_CLASS_TIMETABLE), { id: second.id }, chi.token);
    expect(refused.errors?.[0].extensions).toMatchObject({
      code: 'CONFLICT',
      conflicts: [{ teacher: ben.id, day: 'MONDAY', period: 0 }],
    });
    const queue = await ok(s.client, q(GET_AVAILABILITY_CONFLICTS), {}, admin);
    expect(queue).toHaveLength(1);
    expect(queue[0]).toMatchObject({
      syncStatus: 'CONFLICT',
      teacher: { id: ben.id, firstName: 'Ben' },
      conflictSlots: [
        {
          day: 'MONDAY',
          period: 0,
          existing: {
            sourceTimetable: { id: first.id, status: 'PENDING' },
            classSection: { section: 'A', class: { name: 'JSS 1' } },
          },
          incoming: {
            sourceTimetable: { id: second.id },
            subject: { name: 'Mathematics' },
            timeStart: '08:00 AM',
          },
        },
      ],
    });
    const marked = await ok(
      s.client,
      q(GET_CLASS_TIMETABLE),
      { classSection: ID.sectionB },
      chi.token,
    );
    expect(marked.syncStatus).toBe('CONFLICT');
  });

  it.each([
    { case: 'clash-free', mine: [0], theirs: [2], clash: [] as number[] },
    { case: 'a real clash in the second lesson', mine: [0, 2], theirs: [2], clash: [2] },
  ])(
    "an approved timetable's periods line up with the commitments and clashes ($case)",
    async ({ mine, theirs, clash }) => {
      const { admin, ada, ben, chi } = await school(s.client);
      /** The week with Ben teaching Mathematics in the periods at these places of Monday. */
      const benAt = (timetable: any, places: number[]) =>
        timetable.constraints.map((d: any) => ({
          day: d.day,
          periods: d.periods.map((p: any, i: number) => ({
            ...p,
            events: places.includes(i)
              ? [{ event: '', type: 'lecture', subject: ID.maths, teacher: ben.id }]
              : p.events.map((e: any) => ({ event: e.event })),
          })),
        }));
      const a = await create(s.client, ID.sectionA, ada.token);
      await ok(
        s.client,
        q(SAVE_CLASS_TIMETABLE),
        { input: { id: a.id, constraints: benAt(a, mine) } },
        ada.token,
      );
      const approved = await ok(
        s.client,
        q(SET_TIMETABLE_STATUS),
        { id: a.id, status: 'APPROVED' },
        admin,
      );
      expect(approved).toMatchObject({ timetable: { status: 'APPROVED' }, conflicts: [] });
      const b = await create(s.client, ID.sectionB, chi.token);
      await ok(
        s.client,
        q(SAVE_CLASS_TIMETABLE),
        { input: { id: b.id, constraints: benAt(b, theirs) } },
        chi.token,
      );
      const submitted = await s.client.gql(q(SUBMIT_CLASS_TIMETABLE), { id: b.id }, chi.token);
      const refusal = submitted.errors?.[0].extensions as { conflicts?: unknown[] } | undefined;
      expect(refusal?.conflicts ?? []).toEqual(
        clash.map((period) => ({ teacher: ben.id, day: 'MONDAY', period })),
      );

      // What JSS 1 A's grid warns of: its own periods, by the number the server gives them,
      // that hold Ben while a commitment elsewhere names the same number.
      const own = await ok(
        s.client,
        q(GET_CLASS_TIMETABLE),
        { classSection: ID.sectionA },
        ada.token,
      );
      const commitments = await ok(
        s.client,
        q(GET_TEACHER_COMMITMENTS),
        { teacherIds: [ben.id], excludeTimetableId: a.id },
        ada.token,
      );
      const committed = new Set(commitments.map((c: any) => `${c.day}:${c.period}`));
      const benPeriods = own.constraints[0].periods.filter((p: any) =>
        p.events.some((e: any) => e.teacher?.id === ben.id),
      );
      expect(benPeriods.map((p: any) => p.number)).toEqual(mine);
      expect(
        benPeriods
          .filter((p: any) => committed.has(`MONDAY:${p.number}`))
          .map((p: any) => p.number),
      ).toEqual(clash);
    },
  );

  it('submits a timetable without clashes as PENDING', async () => {
    const { ada, ben } = await school(s.client);
    const mine = await filled(s.client, ID.sectionA, ada.token, ben.id);
    const sent = await ok(s.client, q(SUBMIT_CLASS_TIMETABLE), { id: mine.id }, ada.token);
    expect(sent).toMatchObject({ id: mine.id, status: 'PENDING', syncStatus: 'SYNCED' });
  });

  it('applies changed periods, keeping lessons, and answers clashes that result', async () => {
    const { admin, ada, ben } = await school(s.client);
    const mine = await filled(s.client, ID.sectionA, ada.token, ben.id);
    const changed = [
      { day: 'MONDAY', periods: [period('08:00 AM', '08:45 AM'), period('08:45 AM', '09:30 AM')] },
    ];
    await ok(
      s.client,
      q(MODIFY_TIMETABLE_CONSTRAINT),
      { input: { category: 'Junior', constraints: changed, enforce: false } },
      admin,
    );
    const waiting = await ok(
      s.client,
      q(GET_CLASS_TIMETABLE),
      { classSection: ID.sectionA },
      ada.token,
    );
    expect(waiting.syncStatus).toBe('ADMIN_UPDATED');
    expect(waiting.pendingConstraintChanges.hasChanges).toBe(true);
    const applied = await ok(
      s.client,
      q(APPLY_TIMETABLE_CONSTRAINT_CHANGES),
      { id: mine.id },
      ada.token,
    );
    expect(applied.conflicts).toEqual([]);
    expect(applied.timetable.syncStatus).toBe('SYNCED');
    expect(applied.timetable.pendingConstraintChanges).toBeNull();
    const monday = applied.timetable.constraints[0];
    expect(monday.periods.map((p: any) => p.timeEnd)).toEqual(['08:45 AM', '09:30 AM']);
    expect(monday.periods[0].events[0].teacher.id).toBe(ben.id);
  });

  it('takes an offline copy pushed as {classId, version, schedule} as a draft save; a stale base conflicts', async () => {
    const { ada, ben } = await school(s.client);
    const made = await create(s.client, ID.sectionA, ada.token);
    const auth = { id: ada.id, type: 'teacher' };
    const draft = (base: number) => ({
      changeId: changeId(),
      id: made.id,
      operation: 'update',
      baseVersion: base,
      data: {
        id: made.id,
        classId: ID.sectionA,
        version: base,
        schedule: withLesson(made, ben.id),
      },
    });
    const accepted = await push(s.client, 'SyncTeacherTimetable', ada.token, auth, 'timetables', [
      draft(made.version),
    ]);
    expect(accepted.conflicts).toEqual([]);
    const read = await ok(
      s.client,
      q(GET_CLASS_TIMETABLE),
      { classSection: ID.sectionA },
      ada.token,
    );
    expect(read).toMatchObject({ status: 'PENDING', version: made.version + 1 });
    expect(read.constraints[0].periods[0].events[0].teacher.id).toBe(ben.id);
    const stale = await push(s.client, 'SyncTeacherTimetable', ada.token, auth, 'timetables', [
      draft(made.version),
    ]);
    expect(stale.conflicts.map((c: any) => c.kind)).toEqual(['CONFLICT']);
  });
});

describe('timetable review', () => {
  const s = useServer();

  it('filters by status and sync state, newest first', async () => {
    const { admin, schoolId, ada, ben, chi } = await school(s.client);
    const a = await filled(s.client, ID.sectionA, ada.token, ben.id);
    await filled(s.client, ID.sectionB, chi.token, ben.id);
    await ok(s.client, q(SET_TIMETABLE_STATUS), { id: a.id, status: 'DISAPPROVED' }, admin);
    const page = (input: Record<string, unknown>) =>
      ok(
        s.client,
        q(GET_TIMETABLES),
        {
          input: {
            school: schoolId,
            page: 1,
            limit: 20,
            sortBy: 'updatedAt',
            sortOrder: 'DESC',
            ...input,
          },
        },
        admin,
      );
    const all = await page({});
    expect(all.total).toBe(2);
    expect(all.items[0].id).toBe(a.id);
    const pending = await page({ status: 'PENDING' });
    expect(pending.items.map((t: any) => t.class.section)).toEqual(['B']);
    expect(pending.items[0].class.class).toMatchObject({ name: 'JSS 1', class: 0 });
    expect(pending.items[0].class.classTeacher.firstName).toBe('Chi');
    expect((await page({ syncStatus: 'CONFLICT' })).total).toBe(0);
  });

  it("approval puts the lessons on the teacher's week and the facility's bookings", async () => {
    const { admin, schoolId, ada, ben } = await school(s.client);
    const mine = await filled(s.client, ID.sectionA, ada.token, ben.id);
    const answer = await ok(
      s.client,
      q(SET_TIMETABLE_STATUS),
      { id: mine.id, status: 'APPROVED' },
      admin,
    );
    expect(answer).toMatchObject({ timetable: { status: 'APPROVED' }, conflicts: [] });
    const availability = (
      await pullAll(s.client, 'GetTeacherAvailabilityChanges', admin, {
        id: schoolId,
        type: 'admin',
      })
    ).items;
    const bens = availability.find((r: any) => r.teacher.id === ben.id);
    expect(bens!.fixedSchedules).toEqual([
      expect.objectContaining({
        day: 'MONDAY',
        period: 0,
        timeStart: '08:00 AM',
        subject: { id: ID.maths },
        class: { id: ID.sectionA },
        sourceTimetable: { id: mine.id },
      }),
    ]);
    const reviewed = await ok(
      s.client,
      q(GET_TIMETABLES),
      { input: { school: schoolId, status: 'APPROVED' } },
      admin,
    );
    expect(reviewed.items[0].teacherScheduleChanges[0]).toMatchObject({
      teacher: { id: ben.id },
      fixedSchedules: [{ day: 'MONDAY', period: 0 }],
    });
    expect(reviewed.items[0].facilityBookingChanges[0]).toMatchObject({
      facility: { id: ID.lab, name: 'Laboratory' },
    });
    // Back to pending takes the lessons off again.
    await ok(s.client, q(SET_TIMETABLE_STATUS), { id: mine.id, status: 'PENDING' }, admin);
    const after = (
      await pullAll(s.client, 'GetTeacherAvailabilityChanges', admin, {
        id: schoolId,
        type: 'admin',
      })
    ).items;
    expect(after.find((r: any) => r.teacher.id === ben.id)!.fixedSchedules).toEqual([]);
  });

  it('approval with a clash answers the conflicts and leaves the status as it was', async () => {
    const { admin, ada, ben, chi } = await school(s.client);
    const a = await filled(s.client, ID.sectionA, ada.token, ben.id);
    await ok(s.client, q(SET_TIMETABLE_STATUS), { id: a.id, status: 'APPROVED' }, admin);
    const b = await filled(s.client, ID.sectionB, chi.token, ben.id);
    const answer = await ok(
      s.client,
      q(SET_TIMETABLE_STATUS),
      { id: b.id, status: 'APPROVED' },
      admin,
    );
    expect(answer.conflicts).toEqual([{ teacher: ben.id, day: 'MONDAY', period: 0 }]);
    expect(answer.timetable).toMatchObject({ status: 'PENDING', syncStatus: 'CONFLICT' });
    const bad = await s.client.gql(q(SET_TIMETABLE_STATUS), { id: b.id, status: 'DONE' }, admin);
    expect(bad.errors?.[0].extensions.code).toBe('BAD_USER_INPUT');
  });

  it('resolving a clash takes the teacher off the losing lesson and sends it back to pending', async () => {
    const { admin, ada, ben, chi } = await school(s.client);
    const a = await filled(s.client, ID.sectionA, ada.token, ben.id);
    await ok(s.client, q(SET_TIMETABLE_STATUS), { id: a.id, status: 'APPROVED' }, admin);
    const b = await filled(s.client, ID.sectionB, chi.token, ben.id);
    await s.client.gql(q(SUBMIT_CLASS_TIMETABLE), { id: b.id }, chi.token);
    const result = await ok(
      s.client,
      q(RESOLVE_AVAILABILITY_CONFLICT),
      { teacherId: ben.id, day: 'MONDAY', period: 0, winningTimetableId: b.id },
      admin,
    );
    expect(result).toEqual({ teacher: ben.id, winningTimetableId: b.id, loserTimetableId: a.id });
    const loser = await ok(
      s.client,
      q(GET_CLASS_TIMETABLE),
      { classSection: ID.sectionA },
      ada.token,
    );
    expect(loser.status).toBe('PENDING');
    expect(loser.constraints[0].periods[0].events[0]).toMatchObject({
      subject: { id: ID.maths },
      teacher: null,
    });
    expect(await ok(s.client, q(GET_AVAILABILITY_CONFLICTS), {}, admin)).toEqual([]);
    const winner = await ok(
      s.client,
      q(GET_CLASS_TIMETABLE),
      { classSection: ID.sectionB },
      chi.token,
    );
    expect(winner.syncStatus).toBe('SYNCED');
    const again = await s.client.gql(
      q(RESOLVE_AVAILABILITY_CONFLICT),
      { teacherId: ben.id, day: 'MONDAY', period: 0, winningTimetableId: b.id },
      admin,
    );
    expect(again.errors?.[0].extensions.code).toBe('NOT_FOUND');
  });

  it('is for the administrator only', async () => {
    const { ada, schoolId } = await school(s.client);
    const res = await s.client.gql(q(GET_TIMETABLES), { input: { school: schoolId } }, ada.token);
    expect(res.errors?.[0].extensions.code).toBe('FORBIDDEN');
  });
});
