/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print } from 'graphql';
import { describe, expect, it, vi } from 'vitest';
import {
  ACQUIRE_WEEK_LOCK,
  APPLY_NATIONAL_CURRICULUM_TEMPLATE,
  APPROVE_SCHEME_OF_WORK,
  APPROVE_SCHEMES_OF_WORK,
  GET_CONFLICT_WEEKS,
  GET_OR_CREATE_SCHEME_OF_WORK,
  GET_SCHEME_OF_WORK,
  GET_SCHEME_OF_WORKS,
  GET_SCHEME_OF_WORK_WEEKS,
  GET_TEACHER_SCHEME_OF_WORKS,
  ON_SCHEME_OF_WORK_UPDATED,
  ON_SCHEME_OF_WORK_WEEK_UPDATED,
  RELEASE_WEEK_LOCK,
  REQUEST_SCHEME_OF_WORK_REVISION,
  RESOLVE_SCHEME_OF_WORK_WEEK_CONFLICT,
  SIGN_OFF_SCHEME_OF_WORK,
  UPDATE_SCHEME_OF_WORK_WEEK,
} from '../../../web/src/features/lessons/api/schemeOfWorkDocuments.js';
import {
  APPROVE_CURRICULUM_TOPIC,
  BULK_IMPORT_CURRICULUM_TOPICS,
  CREATE_CURRICULUM_TOPIC,
  GET_CURRICULUM_TOPICS,
  IMPORT_NATIONAL_CURRICULUM_TOPICS,
  REJECT_CURRICULUM_TOPIC,
  UPDATE_CURRICULUM_TOPIC,
} from '../../../web/src/features/lessons/api/curriculumDocuments.js';
import { codeOf, useServer, type Client } from '../support/harness.js';
import { listen } from '../support/liveSubscription.js';
import { changeId, pullAll, push } from '../support/syncHelpers.js';

const q = (d: Parameters<typeof print>[0]) => print(d);
const ID = {
  maths: 'c0ffee000000000000000101',
  english: 'c0ffee000000000000000102',
  term: 'c0ffee000000000000000103',
  undated: 'c0ffee000000000000000104',
  jss1: 'c0ffee000000000000000105',
};

/**
 * Hill Top with JSS 1 (grade 0), a six-week term and an undated one; Ada and Ben teach
 * Mathematics in JSS 1 (Ada by her profile, Ben by an assignment), Chi teaches English only.
 */
async function school(client: Client) {
  const seeded = await client.seed({
    teachers: [
      {
        email: 'ada@school.test',
        firstName: 'Ada',
        lastName: 'Obi',
        subjects: [{ subject: { id: ID.maths, name: 'Mathematics' }, classes: [0, 1] }],
      },
      { email: 'ben@school.test', firstName: 'Ben', lastName: 'Eze' },
      {
        email: 'chi@school.test',
        firstName: 'Chi',
        lastName: 'Uba',
        subjects: [{ subject: { id: ID.english, name: 'English Studies' }, classes: [0] }],
      },
    ],
    records: {
      subjects: [
        { id: ID.maths, name: 'Mathematics' },
        { id: ID.english, name: 'English Studies' },
      ],
      terms: [
        { id: ID.term, name: 'First Term', start: '2027-01-04', end: '2027-02-14' },
        { id: ID.undated, name: 'Second Term', start: null, end: null },
      ],
      classes: [{ id: ID.jss1, name: 'JSS 1', classNum: 0, status: 'ACTIVE' }],
    },
  });
  const [ada, ben, chi] = seeded.teachers;
  await client.control('POST', '/seed', {
    schoolId: seeded.school.id,
    records: { subject_assignments: [{ subject: ID.maths, teacher: ben.id, classes: [0] }] },
  });
  return { admin: seeded.school.token, schoolId: seeded.school.id, ada, ben, chi };
}

async function ok(client: Client, doc: Parameters<typeof print>[0], vars: object, token: string) {
  const res = await client.gql(q(doc), vars as Record<string, unknown>, token);
  if (res.errors) throw new Error(JSON.stringify(res.errors));
  return Object.values(res.data!)[0] as any;
}

const open = (client: Client, token: string, term = ID.term, subject = ID.maths) =>
  ok(client, GET_OR_CREATE_SCHEME_OF_WORK, { input: { subject, classGrade: 0, term } }, token);

const weeksOf = async (client: Client, token: string, scheme: string) =>
  (
    await ok(
      client,
      GET_SCHEME_OF_WORK_WEEKS,
      { input: { schemeOfWork: scheme, limit: 100 } },
      token,
    )
  ).items as any[];

const topic = (client: Client, token: string, title: string) =>
  ok(
    client,
    CREATE_CURRICULUM_TOPIC,
    { input: { subject: ID.maths, classGrade: 0, title } },
    token,
  );

const save = (client: Client, token: string, input: Record<string, unknown>) =>
  client.gql(q(UPDATE_SCHEME_OF_WORK_WEEK), { input }, token);

describe('schemes of work', () => {
  const srv = useServer();

  it('are made once per subject, grade and term, with empty weeks and their co-authors', async () => {
    const c = srv.client;
    const s = await school(c);
    const made = await open(c, s.ada.token);
    expect(made).toMatchObject({
      displayName: 'Mathematics — JSS 1 — First Term',
      classGradeName: 'JSS 1',
      status: 'DRAFT',
      totalWeeks: 6,
      completedWeeks: 0,
      openConflictCount: 0,
      allSignedOff: false,
    });
    expect(made.coAuthors.map((a: any) => a.teacher.firstName).sort()).toEqual(['Ada', 'Ben']);
    expect((await open(c, s.ben.token)).id).toBe(made.id);
    const weeks = await weeksOf(c, s.ada.token, made.id);
    expect(weeks.map((w) => [w.weekNumber, w.status, w.version, w.topics])).toEqual(
      [1, 2, 3, 4, 5, 6].map((n) => [n, 'EMPTY', 1, []]),
    );
    expect((await open(c, s.ada.token, ID.undated)).totalWeeks).toBe(13);
    const refused = await c.gql(
      q(GET_OR_CREATE_SCHEME_OF_WORK),
      { input: { subject: ID.maths, classGrade: 0, term: ID.term } },
      s.chi.token,
    );
    expect(codeOf(refused)).toBe('FORBIDDEN');
    // Chi may neither read it nor pull its weeks.
    expect(codeOf(await c.gql(q(GET_SCHEME_OF_WORK), { id: made.id }, s.chi.token))).toBe(
      'FORBIDDEN',
    );
    const pulled = await pullAll(c, 'GetTeacherSchemeOfWorkWeekChanges', s.chi.token, {
      id: s.chi.id,
      type: 'teacher',
    });
    expect(pulled.items).toEqual([]);
    const mine = await ok(c, GET_TEACHER_SCHEME_OF_WORKS, { input: { limit: 50 } }, s.ben.token);
    expect(mine.items.map((i: any) => i.id).sort()).toEqual(
      [made.id, (await open(c, s.ada.token, ID.undated)).id].sort(),
    );
  });

  it('saves a week from its version, and keeps both edits of a stale one for the admin', async () => {
    const c = srv.client;
    const s = await school(c);
    const scheme = await open(c, s.ada.token);
    const [, week2] = await weeksOf(c, s.ada.token, scheme.id);
    const ratio = await topic(c, s.ada.token, 'Ratio');
    // Ada's save from version 1: "Empty" with a topic is stored as a draft.
    const saved = await save(c, s.ada.token, {
      id: week2.id,
      topics: [{ strand: null, topic: ratio.id }],
      topic: ratio.id,
      objective: 'Compare',
      resources: ['Textbook p. 4'],
      status: 'EMPTY',
      baseVersion: 1,
    });
    expect(saved.data!.updateSchemeOfWorkWeek).toMatchObject({
      version: 2,
      status: 'DRAFT',
      topic: { id: ratio.id, title: 'Ratio', status: 'PENDING_REVIEW' },
      lastEditedBy: { firstName: 'Ada' },
      syncStatus: 'SYNCED',
    });
    // Locks leave the version alone: it is the base of every open editor.
    const locked = await ok(c, ACQUIRE_WEEK_LOCK, { id: week2.id }, s.ben.token);
    expect(locked.lockedBy).toMatchObject({ id: s.ben.id, firstName: 'Ben' });
    await ok(c, RELEASE_WEEK_LOCK, { id: week2.id }, s.ben.token);
    expect((await weeksOf(c, s.ben.token, scheme.id))[1]).toMatchObject({
      version: 2,
      lockedBy: null,
    });
    // Ben's offline edit from version 1 arrives: taken, and the week waits for the admin.
    const auth = { id: s.ben.id, type: 'teacher' };
    const pushed = await push(
      c,
      'SyncTeacherSchemeOfWorkWeek',
      s.ben.token,
      auth,
      'scheme_of_work_weeks',
      [
        {
          changeId: changeId(),
          id: week2.id,
          operation: 'update',
          baseVersion: 1,
          data: { id: week2.id, activities: 'Group work', version: 1 },
        },
      ],
    );
    expect(pushed).toMatchObject({ success: true, syncedIds: [week2.id], conflicts: [] });
    const [conflict] = (
      await ok(c, GET_CONFLICT_WEEKS, { input: { syncStatus: 'CONFLICT', limit: 50 } }, s.admin)
    ).items;
    expect(conflict).toMatchObject({ id: week2.id, syncStatus: 'CONFLICT', version: 3 });
    expect(
      conflict.conflictVersions.map((v: any) => [
        v.baseVersion,
        v.editedBy.firstName,
        v.activities,
        v.objective,
      ]),
    ).toEqual([
      [1, 'Ada', null, 'Compare'],
      [1, 'Ben', 'Group work', 'Compare'],
    ]);
    expect(
      (await ok(c, GET_SCHEME_OF_WORK, { id: scheme.id }, s.ada.token)).openConflictCount,
    ).toBe(1);
    // Read-only now for teachers; the pulled copy says so and keeps the server's bookkeeping here.
    const refused = await save(c, s.ada.token, { id: week2.id, status: 'DRAFT', baseVersion: 3 });
    expect(refused.errors?.[0].message).toBe(
      'Week 2 is waiting for the administrator to settle two edits.',
    );
    const pulled = await pullAll(c, 'GetTeacherSchemeOfWorkWeekChanges', s.ada.token, {
      id: s.ada.id,
      type: 'teacher',
    });
    const row = pulled.items.find((w) => w.id === week2.id)!;
    expect(row).toMatchObject({ syncStatus: 'CONFLICT', schemeOfWorkId: scheme.id });
    expect(row.topics).toEqual([
      {
        strand: null,
        topic: { id: ratio.id, title: 'Ratio', objective: null, status: 'PENDING_REVIEW' },
      },
    ]);
    expect(row).not.toHaveProperty('conflictVersions');

    // The admin keeps Ada's version with Ben's activities.
    const resolved = await ok(
      c,
      RESOLVE_SCHEME_OF_WORK_WEEK_CONFLICT,
      {
        input: {
          id: week2.id,
          choice: 'FIRST',
          fieldChoices: { activities: 'SECOND' },
          resolvedById: s.schoolId,
          resolvedByModel: 'School',
        },
      },
      s.admin,
    );
    expect(resolved).toMatchObject({
      syncStatus: 'SYNCED',
      version: 4,
      objective: 'Compare',
      activities: 'Group work',
      topic: { id: ratio.id },
      conflictVersions: null,
    });
    // Editable again from the new version.
    const next = await save(c, s.ben.token, {
      id: week2.id,
      status: 'COMPLETE',
      baseVersion: 4,
      topics: [{ strand: null, topic: ratio.id }],
    });
    expect(next.data!.updateSchemeOfWorkWeek).toMatchObject({ version: 5, status: 'COMPLETE' });
  });

  it("refuses saves it cannot place, and pushes it cannot take stay in the teacher's queue", async () => {
    const c = srv.client;
    const s = await school(c);
    const scheme = await open(c, s.ada.token);
    const [week1] = await weeksOf(c, s.ada.token, scheme.id);
    const cases: [Record<string, unknown>, string][] = [
      [{ id: week1.id, status: 'DRAFT' }, 'A week save needs the version it was based on.'],
      [
        { id: week1.id, status: 'DONE', baseVersion: 1 },
        'A week\'s status is EMPTY, DRAFT or COMPLETE, not "DONE".',
      ],
      [
        { id: week1.id, topic: 'c0ffee00000000000000ffff', baseVersion: 1 },
        'Curriculum topic not found.',
      ],
      [
        { id: week1.id, status: 'DRAFT', baseVersion: 7 },
        'The base version 7 is newer than the week on the server.',
      ],
    ];
    for (const [input, message] of cases)
      expect((await save(c, s.ada.token, input)).errors?.[0].message).toBe(message);
    expect(
      (await save(c, s.chi.token, { id: week1.id, status: 'DRAFT', baseVersion: 1 })).errors?.[0]
        .message,
    ).toBe('Only the co-authors of this scheme of work can change its weeks.');
    const pushed = await push(
      c,
      'SyncTeacherSchemeOfWorkWeek',
      s.chi.token,
      { id: s.chi.id, type: 'teacher' },
      'scheme_of_work_weeks',
      [
        {
          changeId: changeId(),
          id: week1.id,
          operation: 'update',
          baseVersion: 1,
          data: { status: 'DRAFT' },
        },
      ],
    );
    expect(pushed.success).toBe(false);
    expect(pushed.conflicts[0].kind).toBe('REJECTED');
    // Weeks come with their scheme: a co-author cannot push a new one.
    const made = await push(
      c,
      'SyncTeacherSchemeOfWorkWeek',
      s.ada.token,
      { id: s.ada.id, type: 'teacher' },
      'scheme_of_work_weeks',
      [
        {
          changeId: changeId(),
          tempId: 'local-week',
          operation: 'create',
          data: { schemeOfWorkId: scheme.id, weekNumber: 14 },
        },
      ],
    );
    expect(made.conflicts.map((x) => [x.kind, x.reason])).toEqual([
      ['REJECTED', 'Weeks are made with their scheme of work.'],
    ]);
    expect((await weeksOf(c, s.ada.token, scheme.id))[0]).toMatchObject({
      version: 1,
      status: 'EMPTY',
    });
  });

  it('goes for approval once every co-author signs off, and the admin approves or sends a week back', async () => {
    const c = srv.client;
    const s = await school(c);
    const scheme = await open(c, s.ada.token);
    const [week1, week2] = await weeksOf(c, s.ada.token, scheme.id);
    const fractions = await topic(c, s.ben.token, 'Fractions');
    await save(c, s.ben.token, {
      id: week1.id,
      topics: [{ strand: null, topic: fractions.id }],
      status: 'COMPLETE',
      baseVersion: 1,
    });
    const live = await listen(c, s.admin, q(ON_SCHEME_OF_WORK_UPDATED), {
      schemeOfWorkId: scheme.id,
    });
    const first = await ok(
      c,
      SIGN_OFF_SCHEME_OF_WORK,
      { id: scheme.id, teacherId: s.ada.id },
      s.ada.token,
    );
    expect(first.status).toBe('DRAFT');
    expect(
      codeOf(
        await c.gql(
          q(SIGN_OFF_SCHEME_OF_WORK),
          { id: scheme.id, teacherId: s.ada.id },
          s.ben.token,
        ),
      ),
    ).toBe('FORBIDDEN');
    const both = await ok(
      c,
      SIGN_OFF_SCHEME_OF_WORK,
      { id: scheme.id, teacherId: s.ben.id },
      s.ben.token,
    );
    expect(both).toMatchObject({
      status: 'PENDING_ADMIN_APPROVAL',
      allSignedOff: true,
      completedWeeks: 1,
    });
    await vi.waitFor(() =>
      expect(
        live.messages.some(
          (m) => m.payload?.data?.schemeOfWorkUpdated?.status === 'PENDING_ADMIN_APPROVAL',
        ),
      ).toBe(true),
    );
    live.close();
    // No week may be changed while it waits.
    expect(
      (await save(c, s.ada.token, { id: week2.id, status: 'DRAFT', baseVersion: 1 })).errors?.[0]
        .extensions.code,
    ).toBe('FORBIDDEN');

    // Sent back for week 2: only week 2 opens, and the sign-offs start again.
    const blank = await c.gql(
      q(REQUEST_SCHEME_OF_WORK_REVISION),
      { input: { id: scheme.id, week: 2, comment: '  ' } },
      s.admin,
    );
    expect(blank.errors?.[0].message).toBe('Say what needs to change in this week.');
    const back = await ok(
      c,
      REQUEST_SCHEME_OF_WORK_REVISION,
      { input: { id: scheme.id, week: 2, comment: ' Add practice ' } },
      s.admin,
    );
    expect(back).toMatchObject({
      status: 'REVISION_REQUESTED',
      revisionNotes: [{ week: 2, comment: 'Add practice', resolved: false }],
    });
    expect(back.coAuthors.every((a: any) => a.signedOff === false)).toBe(true);
    expect(
      (await save(c, s.ada.token, { id: week1.id, status: 'DRAFT', baseVersion: 2 })).errors?.[0]
        .extensions.code,
    ).toBe('FORBIDDEN');
    expect(
      (await save(c, s.ada.token, { id: week2.id, activities: 'Practice', baseVersion: 1 })).errors,
    ).toBeUndefined();
    await ok(c, SIGN_OFF_SCHEME_OF_WORK, { id: scheme.id, teacherId: s.ada.id }, s.ada.token);
    const again = await ok(
      c,
      SIGN_OFF_SCHEME_OF_WORK,
      { id: scheme.id, teacherId: s.ben.id },
      s.ben.token,
    );
    expect(again).toMatchObject({
      status: 'PENDING_ADMIN_APPROVAL',
      revisionNotes: [{ resolved: true }],
    });

    // Approval takes its new topics into the library and tells the teachers.
    const queue = await ok(
      c,
      GET_SCHEME_OF_WORKS,
      { input: { status: 'PENDING_ADMIN_APPROVAL', limit: 50 } },
      s.admin,
    );
    expect(queue.items.map((i: any) => i.id)).toEqual([scheme.id]);
    const approved = await ok(c, APPROVE_SCHEME_OF_WORK, { id: scheme.id }, s.admin);
    expect(approved).toMatchObject({ status: 'APPROVED', approvedBy: s.schoolId });
    const library = await ok(
      c,
      GET_CURRICULUM_TOPICS,
      { input: { subject: ID.maths, limit: 100 } },
      s.admin,
    );
    expect(library.items).toMatchObject([
      { title: 'Fractions', status: 'APPROVED', usageCount: 1 },
    ]);
    const { records } = (await c.control(
      'GET',
      `/records?store=notifications&school=${s.schoolId}`,
    )) as { records: any[] };
    expect(
      records
        .filter((n) => n.title === 'Scheme of work approved')
        .map((n) => n.recipient)
        .sort(),
    ).toEqual([s.ada.id, s.ben.id].sort());
  });

  it('approves in bulk what can be approved and says why the rest cannot', async () => {
    const c = srv.client;
    const s = await school(c);
    const ready = await open(c, s.ada.token);
    const clashing = await open(c, s.ada.token, ID.undated);
    const draft = await ok(
      c,
      GET_OR_CREATE_SCHEME_OF_WORK,
      { input: { subject: ID.english, classGrade: 0, term: ID.term } },
      s.chi.token,
    );
    for (const id of [ready.id, clashing.id])
      for (const t of [s.ada, s.ben])
        await ok(c, SIGN_OFF_SCHEME_OF_WORK, { id, teacherId: t.id }, t.token);
    // A conflict in the second: written straight into the week, as a collision leaves it.
    const week = (await weeksOf(c, s.admin, clashing.id))[0];
    await c.control('POST', '/edit', {
      store: 'scheme_of_work_weeks',
      id: week.id,
      set: { syncStatus: 'CONFLICT', conflictVersions: [] },
    });
    const result = await ok(
      c,
      APPROVE_SCHEMES_OF_WORK,
      { ids: [ready.id, clashing.id, draft.id] },
      s.admin,
    );
    expect(result.approved).toEqual([
      { id: ready.id, status: 'APPROVED', displayName: 'Mathematics — JSS 1 — First Term' },
    ]);
    expect(result.failed).toEqual([
      { id: clashing.id, reason: 'It has 1 unresolved week conflict.' },
      { id: draft.id, reason: 'This scheme of work is not awaiting approval.' },
    ]);
    // A conflict with fewer than two versions cannot be settled, and says so.
    const malformed = await c.gql(
      q(RESOLVE_SCHEME_OF_WORK_WEEK_CONFLICT),
      { input: { id: week.id, choice: 'FIRST' } },
      s.admin,
    );
    expect(malformed.errors?.[0].message).toBe(
      'Conflict state malformed — expected two stored versions but found 0.',
    );
  });

  it('tells open pages about week changes of their scheme only', async () => {
    const c = srv.client;
    const s = await school(c);
    const scheme = await open(c, s.ada.token);
    const other = await open(c, s.ada.token, ID.undated);
    const live = await listen(c, s.ben.token, q(ON_SCHEME_OF_WORK_WEEK_UPDATED), {
      schemeOfWorkId: scheme.id,
    });
    const [w1] = await weeksOf(c, s.ada.token, scheme.id);
    const [o1] = await weeksOf(c, s.ada.token, other.id);
    await save(c, s.ada.token, { id: o1.id, activities: 'Elsewhere', baseVersion: 1 });
    await save(c, s.ada.token, { id: w1.id, activities: 'Here', baseVersion: 1 });
    await vi.waitFor(() => expect(live.messages.filter((m) => m.type === 'next')).toHaveLength(1));
    expect(
      live.messages.find((m) => m.type === 'next').payload.data.schemeOfWorkWeekUpdated,
    ).toMatchObject({ id: w1.id, activities: 'Here' });
    live.close();
    const refused = await listen(c, s.chi.token, q(ON_SCHEME_OF_WORK_WEEK_UPDATED), {
      schemeOfWorkId: scheme.id,
    });
    expect(refused.messages.some((m) => m.type === 'error')).toBe(true);
    refused.close();
  });
});

describe('the curriculum library', () => {
  const srv = useServer();

  it("keeps teachers' topics for review and the administrator's approved", async () => {
    const c = srv.client;
    const s = await school(c);
    const mine = await topic(c, s.ada.token, '  Ratio ');
    expect(mine).toMatchObject({
      title: 'Ratio',
      status: 'PENDING_REVIEW',
      contributedBy: { firstName: 'Ada' },
    });
    expect((await topic(c, s.ben.token, 'ratio')).id).toBe(mine.id);
    const theirs = await topic(c, s.admin, 'Percentages');
    expect(theirs).toMatchObject({
      status: 'APPROVED',
      contributedBy: null,
      classGradeName: 'JSS 1',
    });
    const rejected = await topic(c, s.ben.token, 'Guesswork');
    await ok(c, REJECT_CURRICULUM_TOPIC, { id: rejected.id }, s.admin);
    expect(
      codeOf(
        await c.gql(
          q(APPROVE_CURRICULUM_TOPIC),
          { id: mine.id, approverId: s.ada.id, approverModel: 'Teacher' },
          s.ada.token,
        ),
      ),
    ).toBe('FORBIDDEN');
    const search = async (token: string, input: Record<string, unknown>) =>
      (await ok(c, GET_CURRICULUM_TOPICS, { input: { limit: 25, ...input } }, token)).items.map(
        (t: any) => t.title,
      );
    expect(await search(s.ada.token, {})).toEqual(['Percentages', 'Ratio']);
    expect(await search(s.admin, {})).toEqual(['Guesswork', 'Percentages', 'Ratio']);
    expect(await search(s.admin, { status: 'REJECTED' })).toEqual(['Guesswork']);
    expect(await search(s.ada.token, { search: 'RAT', subject: ID.maths, classGrade: 0 })).toEqual([
      'Ratio',
    ]);
    expect(await search(s.ada.token, { classGrade: 1 })).toEqual([]);
    const approved = await ok(
      c,
      APPROVE_CURRICULUM_TOPIC,
      { id: mine.id, approverId: s.schoolId, approverModel: 'School' },
      s.admin,
    );
    expect(approved).toMatchObject({ status: 'APPROVED', approvedBy: s.schoolId });
  });

  it('imports rows in bulk and the national list, and fills an untouched scheme from it', async () => {
    const c = srv.client;
    const s = await school(c);
    const bulk = await ok(
      c,
      BULK_IMPORT_CURRICULUM_TOPICS,
      {
        input: {
          subject: ID.maths,
          classGrade: 0,
          topics: [{ title: 'Ratios', objective: 'compare' }, { title: '  ' }, { title: 'Area' }],
        },
      },
      s.admin,
    );
    expect(bulk.map((t: any) => [t.title, t.objective, t.status, t.source])).toEqual([
      ['Ratios', 'compare', 'APPROVED', 'BULK_IMPORT'],
      ['Area', null, 'APPROVED', 'BULK_IMPORT'],
    ]);
    const national = await ok(
      c,
      IMPORT_NATIONAL_CURRICULUM_TOPICS,
      {
        input: {
          subject: ID.maths,
          classGrade: 0,
          classLabel: 'JSS 1',
          subjectName: 'Mathematics',
        },
      },
      s.admin,
    );
    expect(national.map((t: any) => t.title)).toEqual([
      'Whole Numbers',
      'Fractions',
      'Ratio',
      'Percentages',
    ]);
    expect(
      await ok(
        c,
        IMPORT_NATIONAL_CURRICULUM_TOPICS,
        {
          input: {
            subject: ID.maths,
            classGrade: 0,
            classLabel: 'JSS 1',
            subjectName: 'Mathematics',
          },
        },
        s.admin,
      ),
    ).toEqual([]);

    const scheme = await open(c, s.ada.token);
    const filled = await ok(
      c,
      APPLY_NATIONAL_CURRICULUM_TEMPLATE,
      { schemeOfWorkId: scheme.id },
      s.ada.token,
    );
    expect(filled.map((w: any) => w.weekNumber)).toEqual([1, 2, 3, 4]);
    const weeks = await weeksOf(c, s.ada.token, scheme.id);
    expect(weeks.slice(0, 5).map((w) => [w.topic?.title ?? null, w.status])).toEqual([
      ['Whole Numbers', 'DRAFT'],
      ['Fractions', 'DRAFT'],
      ['Ratio', 'DRAFT'],
      ['Percentages', 'DRAFT'],
      [null, 'EMPTY'],
    ]);
    const again = await c.gql(
      q(APPLY_NATIONAL_CURRICULUM_TEMPLATE),
      { schemeOfWorkId: scheme.id },
      s.ada.token,
    );
    expect(again.errors?.[0].message).toBe(
      'The national template fills only a scheme whose weeks are all empty.',
    );
    const english = await ok(
      c,
      GET_OR_CREATE_SCHEME_OF_WORK,
      { input: { subject: ID.english, classGrade: 0, term: ID.undated } },
      s.chi.token,
    );
    expect(
      await ok(c, APPLY_NATIONAL_CURRICULUM_TEMPLATE, { schemeOfWorkId: english.id }, s.chi.token),
    ).toHaveLength(2);
  });

  describe('limits and imports', () => {
    const LONG = 'x'.repeat(100_000);
    const TOO_LONG = 'A topic title is at most 200 characters; this one has 100,000.';
    const importRows = (client: Client, token: string, topics: Record<string, unknown>[]) =>
      client.gql(
        q(BULK_IMPORT_CURRICULUM_TOPICS),
        { input: { subject: ID.maths, classGrade: 0, topics } },
        token,
      );
    const titles = async (client: Client, token: string) =>
      (await ok(client, GET_CURRICULUM_TOPICS, { input: { limit: 100 } }, token)).items.map(
        (t: any) => t.title,
      );

    it.each([
      [
        'a 100,000-character title added by hand',
        (c: Client, token: string) =>
          c.gql(
            q(CREATE_CURRICULUM_TOPIC),
            { input: { subject: ID.maths, classGrade: 0, title: LONG } },
            token,
          ),
        TOO_LONG,
      ],
      [
        'a 100,000-character title in the second row of an import',
        (c: Client, token: string) => importRows(c, token, [{ title: 'Area' }, { title: LONG }]),
        `Row 2: ${TOO_LONG}`,
      ],
      [
        'an objective past 1,000 characters in an import',
        (c: Client, token: string) =>
          importRows(c, token, [{ title: 'Area', objective: 'y'.repeat(1001) }]),
        'Row 1: A topic objective is at most 1,000 characters; this one has 1,001.',
      ],
      [
        'an import of 5,001 rows',
        (c: Client, token: string) =>
          importRows(
            c,
            token,
            Array.from({ length: 5001 }, (_, i) => ({ title: `Topic ${i}` })),
          ),
        'An import takes at most 5,000 topics; this one has 5,001. Split the file and import each part.',
      ],
    ])('refuses %s in words and keeps nothing', async (_what, send, message) => {
      const c = srv.client;
      const s = await school(c);
      const answer = await send(c, s.admin);
      expect(answer.errors?.[0]).toMatchObject({ message, extensions: { code: 'BAD_USER_INPUT' } });
      expect(await titles(c, s.admin)).toEqual([]);
    });

    it('refuses a rename past the limit and keeps the title', async () => {
      const c = srv.client;
      const s = await school(c);
      const area = await topic(c, s.admin, 'Area');
      const answer = await c.gql(
        q(UPDATE_CURRICULUM_TOPIC),
        { input: { id: area.id, title: LONG } },
        s.admin,
      );
      expect(answer.errors?.[0].message).toBe(TOO_LONG);
      expect(await titles(c, s.admin)).toEqual(['Area']);
    });

    it('finds twins across batches, in the library and in the file alike', async () => {
      const c = srv.client;
      const s = await school(c);
      const held = await topic(c, s.admin, 'Fractions');
      const rows = Array.from({ length: 250 }, (_, i) => ({ title: `Topic ${i}` }));
      rows[10] = { title: ' fractions ' };
      rows[20] = { title: 'Topic 200' };
      const imported = await importRows(c, s.admin, rows);
      expect(imported.errors).toBeUndefined();
      const answer = (imported.data as any).bulkImportCurriculumTopics as any[];
      expect(answer).toHaveLength(250);
      expect(answer[10].id).toBe(held.id);
      expect(answer[200].id).toBe(answer[20].id);
      const stored = (await c.control('GET', '/records?store=curriculum_topics')).records as any[];
      expect(stored).toHaveLength(1 + 250 - 2);
    });

    it("answers another school's question while a large import runs", async () => {
      const c = srv.client;
      const s = await school(c);
      const other = (await c.control('POST', '/seed', {
        school: { email: 'office@other.test', password: 'otherpass', name: 'Other School' },
      })) as any;
      const order: string[] = [];
      const importing = importRows(
        c,
        s.admin,
        Array.from({ length: 2000 }, (_, i) => ({ title: `Topic ${i}` })),
      ).then((a) => {
        order.push('import');
        return a;
      });
      const asking = c
        .gql(q(GET_CURRICULUM_TOPICS), { input: { limit: 1 } }, other.school.token)
        .then((a) => {
          order.push('other school');
          return a;
        });
      const [imported, asked] = await Promise.all([importing, asking]);
      expect(imported.errors).toBeUndefined();
      expect(asked.errors).toBeUndefined();
      expect(order).toEqual(['other school', 'import']);
    });
  });
});
