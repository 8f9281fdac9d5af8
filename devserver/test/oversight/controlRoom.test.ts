/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print } from 'graphql';
import { describe, expect, it } from 'vitest';
import {
  ACCEPT_COVER_PLAN,
  ADD_OPS_ITEM_NOTE,
  CANCEL_COVER_PLAN,
  COVER_PLAN_BY_ID,
  DISMISS_OPS_ITEM,
  MY_OPS_ITEMS,
  PROPOSE_COVER_PLAN,
  REOPEN_OPS_ITEM,
  RESOLVE_OPS_ITEM,
  SAVE_COVER_PLAN,
  UPDATE_OPS_ITEM,
} from '../../../web/src/sync/operations/controlRoomDocuments.js';
import {
  ASSIGN_LESSON_COVER,
  LESSON_COVER_OPTIONS,
  OPS_ITEMS_CLOSED,
  OPS_ROOM,
} from '../../../web/src/features/oversight/api/controlRoomDocuments.js';
import {
  COVER_RULES,
  OPS_ROOM_SETTINGS,
  UPDATE_COVER_RULES,
  UPDATE_OPS_ROOM_SETTINGS,
} from '../../../web/src/features/settings/api/controlRoomDocuments.js';
import { MY_TIMETABLE_RECOVERY_ACCESS } from '../../../web/src/sync/operations/staffAttendanceDocuments.js';
import { codeOf, useServer } from '../support/harness.js';

const CLASS = 'c0000000000000000000000a';
const SEC_A = 'a0000000000000000000000a';
const SEC_B = 'a0000000000000000000000b';
const ADA = 'e0000000000000000000000a';
const BEN = 'e0000000000000000000000b';
const CARA = 'e0000000000000000000000c';
const DAN = 'e0000000000000000000000d';
const NKEM = 'e0000000000000000000000e';
const MATHS = 'b0000000000000000000000a';
const ENGLISH = 'b0000000000000000000000b';
const TIMETABLE = 'd0000000000000000000000a';
const LESSON = '90000000000000000000000a';
const ITEM = '80000000000000000000000a';
const OTHER_ITEM = '80000000000000000000000b';
const COVER_ITEM = '80000000000000000000000c';

const MONDAY = '2026-03-02';
const HOUR = 3_600_000;

const slot = (fields: Record<string, unknown>) => ({
  sourceTimetable: TIMETABLE,
  class: SEC_A,
  subject: MATHS,
  day: 'MONDAY',
  ...fields,
});

const item = (fields: Record<string, unknown>) => ({
  kind: 'REGISTER_LATE',
  kindLabel: 'Register not taken',
  group: 'ATTENDANCE',
  title: 'JSS 1 A register not taken',
  status: 'OPEN',
  dueAt: new Date(Date.now() + 2 * HOUR).toISOString(),
  canMarkDone: true,
  owner: { id: BEN, name: 'Ben Eze', isAdmin: false },
  target: { kind: 'CLASS_ATTENDANCE', id: SEC_A },
  history: [],
  ...fields,
});

describe('the Control Room on the server', () => {
  const s = useServer();

  async function school() {
    const seeded = (await s.client.seed({
      teachers: [
        { id: ADA, email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi', subjects: [MATHS] },
        { id: BEN, email: 'ben@school.test', firstName: 'Ben', lastName: 'Eze' },
        { id: CARA, email: 'cara@school.test', firstName: 'Cara', lastName: 'Uba' },
        {
          id: DAN,
          email: 'dan@school.test',
          firstName: 'Dan',
          lastName: 'Ike',
          permissions: ['MONITOR_ATTENDANCE'],
        },
      ],
      staff: [{ id: NKEM, email: 'nkem@school.test', firstName: 'Nkem', lastName: 'Ada' }],
      records: {
        classes: [{ id: CLASS, name: 'JSS 1', sections: [SEC_A, SEC_B] }],
        class_sections: [
          { id: SEC_A, class: CLASS, section: 'A' },
          { id: SEC_B, class: CLASS, section: 'B' },
        ],
        subjects: [
          { id: MATHS, name: 'Mathematics' },
          { id: ENGLISH, name: 'English' },
        ],
        timetables: [{ id: TIMETABLE, class: SEC_A, status: 'APPROVED' }],
        teacher_availability: [
          {
            teacher: CARA,
            fixedSchedules: [
              slot({ period: 1, timeStart: '08:00', timeEnd: '08:40' }),
              slot({ period: 2, timeStart: '08:40', timeEnd: '09:20', class: SEC_B }),
            ],
          },
          // Ben teaches in period 2, so only period 1 is free for him.
          { teacher: BEN, fixedSchedules: [slot({ period: 2, subject: ENGLISH })] },
        ],
        staff_attendance: [{ staff: CARA, date: `${MONDAY}T00:00:00.000Z`, status: 'ON_LEAVE' }],
        period_attendance: [
          {
            id: LESSON,
            teacher: CARA,
            classSection: SEC_A,
            subject: MATHS,
            date: `${MONDAY}T00:00:00.000Z`,
            day: 'MONDAY',
            period: 1,
            status: 'SCHEDULED',
          },
        ],
        ops_items: [
          item({ id: ITEM }),
          item({ id: OTHER_ITEM, canMarkDone: false, title: 'Report late' }),
          item({
            id: COVER_ITEM,
            kind: 'LESSON_NO_TEACHER',
            title: 'Period 1 needs a teacher',
            target: { kind: 'COVER', id: LESSON },
            owner: { id: 'x', name: 'Admin', isAdmin: true },
          }),
        ],
      },
    })) as any;
    const token = (id: string) =>
      [...seeded.teachers, ...seeded.staff].find((t: any) => t.id === id).token as string;
    const gql = (
      document: any,
      variables: Record<string, unknown> = {},
      as = seeded.school.token,
    ) => s.client.gql(print(document), variables, as);
    return { gql, token, admin: seeded.school.token as string, schoolId: seeded.school.id };
  }

  it("an item's owner notes and marks it done; others are refused; the admin closes and reopens", async () => {
    const { gql, token } = await school();
    const ben = token(BEN);
    const cara = token(CARA);

    const refused = await gql(ADD_OPS_ITEM_NOTE, { id: ITEM, text: 'Mine now' }, cara);
    expect(codeOf(refused)).toBe('FORBIDDEN');
    const ownerToAdmin = await gql(
      UPDATE_OPS_ITEM,
      { id: ITEM, input: { dueAt: '2026-03-03T10:00:00Z' } },
      ben,
    );
    expect(codeOf(ownerToAdmin)).toBe('FORBIDDEN');
    expect(codeOf(await gql(DISMISS_OPS_ITEM, { id: ITEM, note: 'not needed' }, ben))).toBe(
      'FORBIDDEN',
    );

    const noted = await gql(
      ADD_OPS_ITEM_NOTE,
      { id: ITEM, text: 'Working on it.', inProgress: true },
      ben,
    );
    expect(noted.errors).toBeUndefined();
    const after = (noted.data as any).addOpsItemNote;
    expect(after.status).toBe('IN_PROGRESS');
    expect(after.history.map((h: any) => [h.action, h.text, h.byName])).toEqual([
      ['NOTE', 'Working on it.', 'Ben Eze'],
      ['STARTED', 'In progress', 'Ben Eze'],
    ]);
    const mine = await gql(MY_OPS_ITEMS, {}, ben);
    expect((mine.data as any).myOpsItems.map((i: any) => i.id).sort()).toEqual([ITEM, OTHER_ITEM]);

    // A kind fixed only by the records is not marked done by hand, not even by its owner.
    expect(codeOf(await gql(RESOLVE_OPS_ITEM, { id: OTHER_ITEM }, ben))).toBe('BAD_USER_INPUT');
    const done = await gql(RESOLVE_OPS_ITEM, { id: ITEM, note: 'Register taken late' }, ben);
    expect((done.data as any).resolveOpsItem).toMatchObject({
      status: 'RESOLVED',
      resolvedHow: 'BY_HAND',
      closedByName: 'Ben Eze',
    });
    expect(codeOf(await gql(ADD_OPS_ITEM_NOTE, { id: ITEM, text: 'late note' }, ben))).toBe(
      'BAD_USER_INPUT',
    );

    const shortReason = await gql(DISMISS_OPS_ITEM, { id: OTHER_ITEM, note: 'no' });
    expect(codeOf(shortReason)).toBe('BAD_USER_INPUT');
    expect(
      (await gql(DISMISS_OPS_ITEM, { id: OTHER_ITEM, note: 'Holiday' })).errors,
    ).toBeUndefined();
    const closed = await gql(OPS_ITEMS_CLOSED, { limit: 100 });
    expect((closed.data as any).opsItems.map((i: any) => i.status).sort()).toEqual([
      'DISMISSED',
      'RESOLVED',
    ]);
    const reopened = await gql(REOPEN_OPS_ITEM, { id: ITEM });
    expect((reopened.data as any).reopenOpsItem).toMatchObject({
      status: 'OPEN',
      resolvedAt: null,
    });
    expect(codeOf(await gql(OPS_ITEMS_CLOSED, { limit: 100 }, ben))).toBe('FORBIDDEN');
  });

  it('the admin gives an item to a member of staff, back to the admin, and moves its deadline', async () => {
    const { gql, schoolId } = await school();
    const given = await gql(UPDATE_OPS_ITEM, { id: ITEM, input: { ownerId: NKEM } });
    expect((given.data as any).updateOpsItem).toMatchObject({
      owner: { id: NKEM, name: 'Nkem Ada', isAdmin: false },
      ownerSetByHand: true,
    });
    const outsider = await gql(UPDATE_OPS_ITEM, { id: ITEM, input: { ownerId: schoolId } });
    expect(codeOf(outsider)).toBe('BAD_USER_INPUT');
    const back = await gql(UPDATE_OPS_ITEM, { id: ITEM, input: { toAdmin: true } });
    expect((back.data as any).updateOpsItem.owner).toEqual({
      id: schoolId,
      name: 'Admin',
      isAdmin: true,
    });
    const due = await gql(UPDATE_OPS_ITEM, { id: ITEM, input: { dueAt: 'tomorrow' } });
    expect(codeOf(due)).toBe('BAD_USER_INPUT');
    const moved = await gql(UPDATE_OPS_ITEM, {
      id: ITEM,
      input: { dueAt: '2030-01-01T09:00:00Z' },
    });
    const saved = (moved.data as any).updateOpsItem;
    expect(saved).toMatchObject({ dueAt: '2030-01-01T09:00:00.000Z', dueSetByHand: true });
    expect(saved.history.map((h: any) => h.action)).toEqual(['OWNER', 'OWNER', 'DEADLINE']);
    const room = await gql(OPS_ROOM, { refresh: true });
    expect((room.data as any).opsRoom.items.find((i: any) => i.id === ITEM).dueAt).toBe(
      '2030-01-01T09:00:00.000Z',
    );
  });

  it('offers free teachers for a lesson and assigns one, settling its item and telling them', async () => {
    const { gql, token } = await school();
    const options = await gql(LESSON_COVER_OPTIONS, { periodAttendance: LESSON });
    const list = (options.data as any).lessonCoverOptions;
    // Cara is the teacher away; Ben is free in period 1; Ada teaches the subject.
    expect(list.map((o: any) => o.name)).toEqual(['Ada Obi', 'Dan Ike', 'Ben Eze']);
    expect(list[0]).toMatchObject({ teachesSubject: true, overLimit: false });
    expect(list[2].reasons).toEqual(['Free in period 1', '1 lesson today', '0 covers this week']);

    expect(
      codeOf(await gql(ASSIGN_LESSON_COVER, { periodAttendance: LESSON, teacher: CARA })),
    ).toBe('BAD_USER_INPUT');
    const nobody = await gql(LESSON_COVER_OPTIONS, { periodAttendance: LESSON }, token(BEN));
    expect(codeOf(nobody)).toBe('FORBIDDEN');
    // A member of staff who monitors attendance plans cover too.
    const assigned = await gql(
      ASSIGN_LESSON_COVER,
      { periodAttendance: LESSON, teacher: ADA, note: '  Page 42  ' },
      token(DAN),
    );
    expect((assigned.data as any).assignLessonCover).toEqual({
      id: LESSON,
      cover: { teacherId: ADA, teacherName: 'Ada Obi' },
    });
    const room = await gql(OPS_ROOM, {});
    expect((room.data as any).opsRoom.items.map((i: any) => i.id)).not.toContain(COVER_ITEM);
    const note = await s.client.gql(
      '{ notifications(input: {limit: 10}) { items { title message } } }',
      {},
      token(ADA),
    );
    expect(JSON.stringify(note.data)).toContain(
      'Please cover Mathematics with JSS 1 A in period 1',
    );
  });

  it("plans a teacher's day, keeps one teacher to one lesson at a time, accepts and cancels", async () => {
    const { gql, token } = await school();
    const proposed = await gql(PROPOSE_COVER_PLAN, { teacher: CARA, date: MONDAY });
    const plan = (proposed.data as any).proposeCoverPlan;
    expect(plan).toMatchObject({
      teacherName: 'Cara Uba',
      weekday: 'MONDAY',
      reason: 'STAFF_ATTENDANCE',
      status: 'PROPOSED',
    });
    expect(plan.lessons.map((l: any) => [l.period, l.className, l.subjectName])).toEqual([
      [1, 'JSS 1 A', 'Mathematics'],
      [2, 'JSS 1 B', 'Mathematics'],
    ]);
    // Ben teaches in period 2, so he is offered only period 1.
    expect(plan.lessons[1].options.map((o: any) => o.id)).not.toContain(BEN);
    expect(plan.lessons.every((l: any) => l.proposedId && l.chosenId === l.proposedId)).toBe(true);
    const again = await gql(PROPOSE_COVER_PLAN, { teacher: CARA, date: MONDAY });
    expect((again.data as any).proposeCoverPlan.id).toBe(plan.id);

    const [first, second] = plan.lessons;
    const busy = await gql(SAVE_COVER_PLAN, {
      id: plan.id,
      lessons: [{ key: second.key, teacher: BEN }],
    });
    expect(codeOf(busy)).toBe('BAD_USER_INPUT');
    const saved = await gql(SAVE_COVER_PLAN, {
      id: plan.id,
      lessons: [
        { key: first.key, teacher: BEN, note: 'Continue from page 42' },
        { key: second.key, noCover: true },
      ],
    });
    expect(
      (saved.data as any).saveCoverPlan.lessons.map((l: any) => [l.chosenId, l.status]),
    ).toEqual([
      [BEN, 'OPEN'],
      [null, 'NO_COVER'],
    ]);

    const accepted = await gql(ACCEPT_COVER_PLAN, { id: plan.id, lessons: null });
    const done = (accepted.data as any).acceptCoverPlan;
    expect(done.status).toBe('ACCEPTED');
    expect(done.lessons.map((l: any) => l.status)).toEqual(['COVERED', 'NO_COVER']);
    const read = await gql(COVER_PLAN_BY_ID, { id: plan.id });
    expect((read.data as any).coverPlan.acceptedByName).toBe('Admin');
    expect(codeOf(await gql(SAVE_COVER_PLAN, { id: plan.id, lessons: [] }))).toBe('BAD_USER_INPUT');
    const told = async () =>
      JSON.stringify(
        (
          await s.client.gql(
            '{ notifications(input: {limit: 10}) { items { title message } } }',
            {},
            token(BEN),
          )
        ).data,
      );
    expect(await told()).toContain('for Cara Uba. Note: Continue from page 42');

    const cancelled = await gql(CANCEL_COVER_PLAN, { id: plan.id });
    expect((cancelled.data as any).cancelCoverPlan.status).toBe('CANCELLED');
    expect(await told()).toContain('You no longer cover Mathematics with JSS 1 A in period 1');
    expect(codeOf(await gql(CANCEL_COVER_PLAN, { id: plan.id }))).toBe('BAD_USER_INPUT');
    expect(codeOf(await gql(COVER_PLAN_BY_ID, { id: plan.id }, token(BEN)))).toBe('FORBIDDEN');
  });

  it('answers who may plan cover, and keeps the settings to the admin within their bounds', async () => {
    const { gql, token, schoolId } = await school();
    const access = async (as?: string) =>
      ((await gql(MY_TIMETABLE_RECOVERY_ACCESS, {}, as)).data as any).myTimetableRecoveryAccess;
    expect(await access()).toEqual({ enabled: true, canPlan: true, canEditRules: true });
    expect(await access(token(DAN))).toEqual({ enabled: true, canPlan: true, canEditRules: false });
    expect(await access(token(BEN))).toEqual({
      enabled: false,
      canPlan: false,
      canEditRules: false,
    });
    // Test control stands in for a school whose recovery is off, or whose rules are fixed.
    const recovery = (set: Record<string, boolean>) =>
      s.client.control('POST', '/timetable-recovery', { schoolId, ...set });
    await recovery({ canEditRules: false });
    expect(await access()).toEqual({ enabled: true, canPlan: true, canEditRules: false });
    await recovery({ enabled: false });
    expect(await access()).toEqual({ enabled: false, canPlan: false, canEditRules: false });
    expect(await access(token(DAN))).toEqual({
      enabled: false,
      canPlan: false,
      canEditRules: false,
    });
    await recovery({ enabled: true, canEditRules: true });
    expect(await access()).toEqual({ enabled: true, canPlan: true, canEditRules: true });

    const rules = await gql(UPDATE_COVER_RULES, { input: { maxCoversPerDay: 0 } });
    expect((rules.data as any).updateCoverRules).toMatchObject({
      maxCoversPerDay: 0,
      updatedByName: 'Admin',
    });
    expect(codeOf(await gql(UPDATE_COVER_RULES, { input: { maxCoversPerWeek: -1 } }))).toBe(
      'BAD_USER_INPUT',
    );
    expect(
      codeOf(await gql(UPDATE_COVER_RULES, { input: { minFreePeriods: 1 } }, token(DAN))),
    ).toBe('FORBIDDEN');
    expect(((await gql(COVER_RULES)).data as any).coverRules.maxCoversPerDay).toBe(0);
    const options = await gql(LESSON_COVER_OPTIONS, { periodAttendance: LESSON });
    expect((options.data as any).lessonCoverOptions[0]).toMatchObject({
      overLimit: true,
      limitReasons: ['Already covers 0 lessons today (limit 0)'],
    });

    const bad = await gql(UPDATE_OPS_ROOM_SETTINGS, {
      enabled: false,
      kinds: [
        { kind: 'REGISTER_LATE', dueAfter: 20 },
        { kind: 'REPORT_LATE', dueAfter: 999 },
      ],
    });
    expect(codeOf(bad)).toBe('BAD_USER_INPUT');
    const unchanged = (await gql(OPS_ROOM_SETTINGS)).data as any;
    expect(unchanged.opsRoomSettings.enabled).toBe(true);
    expect(
      unchanged.opsRoomSettings.kinds.find((k: any) => k.kind === 'REGISTER_LATE').dueAfter,
    ).toBe(30);
    const changed = await gql(UPDATE_OPS_ROOM_SETTINGS, {
      enabled: false,
      kinds: [{ kind: 'REGISTER_LATE', dueAfter: 20, enabled: false }],
    });
    const kind = (changed.data as any).updateOpsRoomSettings.kinds.find(
      (k: any) => k.kind === 'REGISTER_LATE',
    );
    expect(kind).toMatchObject({ dueAfter: 20, enabled: false });
    expect(((await gql(OPS_ROOM)).data as any).opsRoom.enabled).toBe(false);
    expect(codeOf(await gql(OPS_ROOM_SETTINGS, {}, token(DAN)))).toBe('FORBIDDEN');
  });
});
