/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { describe, expect, it, vi } from 'vitest';
import {
  ADMIN_STORE_OPERATIONS,
  TEACHER_STORE_OPERATIONS,
} from '@tvh/common/stores/storeOperations';
import type { FieldNode } from 'graphql';
import { prepare } from '../../src/graphql/execute.js';
import { selectsDeletionMark } from '../../src/ops/platform/sync.js';
import { codeOf, useServer } from '../support/harness.js';
import { CALENDAR_ENTRY } from '../support/fixtures.js';
import { changeId, doc, pull, pullAll, push, type PullPage } from '../support/syncHelpers.js';

const HEX24 = /^[0-9a-f]{24}$/;
const JSS1 = 'c1'.padEnd(24, '0');

type Account = { id: string; token: string };

/** Each role's configuration list with a token and `auth` of that role. */
function bothRoles(school: Account, teacher: Account) {
  return [
    [ADMIN_STORE_OPERATIONS, school.token, { id: school.id, type: 'admin' }],
    [TEACHER_STORE_OPERATIONS, teacher.token, { id: teacher.id, type: 'teacher' }],
  ] as const;
}

describe('pull', () => {
  const s = useServer();

  it('pulls 120 records as 3 pages of 50, then only what changed since, tombstones included', async () => {
    const students = Array.from({ length: 120 }, (_, i) => ({
      firstName: `S${i}`,
      lastName: 'X',
      studentId: `ADM-${i}`,
    }));
    const { school, records } = await s.client.seed({ records: { students } });
    const auth = { id: school.id, type: 'admin' };
    const full = await pullAll(s.client, 'GetStudentChanges', school.token, auth);
    expect(full.pages.map((p) => p.items.length)).toEqual([50, 50, 20]);
    expect(full.pages.map((p) => p.hasMore)).toEqual([true, true, false]);
    expect(full.items.map((r) => r.firstName)).toEqual(students.map((st) => st.firstName));
    expect(full.items[0]).toMatchObject({
      _deleted: false,
      deletedAt: null,
      school: { id: school.id },
    });
    expect(full.lastSync).toMatch(/^\d+$/);

    await s.client.control('POST', '/edit', {
      store: 'students',
      id: records.students[3],
      set: { firstName: 'Renamed' },
    });
    await s.client.control('POST', '/edit', {
      store: 'students',
      id: records.students[7],
      delete: true,
    });
    const later = await pullAll(s.client, 'GetStudentChanges', school.token, auth, full.lastSync);
    expect(later.items.map((r) => [r.id, r.firstName, r._deleted])).toEqual([
      [records.students[3], 'Renamed', false],
      [records.students[7], 'S7', true],
    ]);
    expect(later.items[1].deletedAt).toBeTruthy();
    expect(Number(later.lastSync)).toBeGreaterThan(Number(full.lastSync));

    const none = await pull(s.client, 'GetStudentChanges', school.token, auth, {
      since: later.lastSync,
    });
    expect(none).toMatchObject({ items: [], hasMore: false, lastSync: later.lastSync });

    const fresh = await pullAll(s.client, 'GetStudentChanges', school.token, auth);
    expect(fresh.items).toHaveLength(119);
  });

  it('answers a cursor from beyond what the server has handed out with a full pull', async () => {
    const { school } = await s.client.seed({ records: { subjects: [{ name: 'Maths' }] } });
    const page = await pull(
      s.client,
      'GetSubjectChanges',
      school.token,
      { id: school.id, type: 'admin' },
      { since: '999999' },
    );
    expect(page.items.map((r) => r.name)).toEqual(['Maths']);
  });

  it('resumes a pull cut after a page from the lastSync of that page', async () => {
    const students = Array.from({ length: 120 }, (_, i) => ({
      firstName: `S${i}`,
      lastName: 'X',
      studentId: `ADM-${i}`,
    }));
    const { school } = await s.client.seed({ records: { students } });
    const auth = { id: school.id, type: 'admin' };
    await s.client.control('POST', '/cut-pull', { store: 'students', afterPages: 1 });
    const first = await pull(s.client, 'GetStudentChanges', school.token, auth);
    await expect(
      pull(s.client, 'GetStudentChanges', school.token, auth, { cursor: first.cursor }),
    ).rejects.toThrow();
    const rest = await pullAll(s.client, 'GetStudentChanges', school.token, auth, first.lastSync);
    expect([...first.items, ...rest.items].map((r) => r.firstName)).toEqual(
      students.map((st) => st.firstName),
    );
  });

  it('honours filters and answers JSON-item pulls whole', async () => {
    const classA = '0123456789abcdef01234567';
    const classB = 'fedcba9876543210fedcba98';
    const [inA, inB] = ['5d', '5e'].map((p) => p.padEnd(24, '0'));
    const { school } = await s.client.seed({
      records: {
        students: [
          { id: inA, firstName: 'Efe', lastName: 'Okon', studentId: 'S1', class: classA },
          { id: inB, firstName: 'Musa', lastName: 'Bello', studentId: 'S2', class: classB },
        ],
        attendance: [
          { student: inA, class: classA, status: 'PRESENT', date: '2026-01-05' },
          { student: inB, class: classB, status: 'ABSENT', date: '2026-01-05' },
        ],
        lesson_notes: [{ weekNumber: 3, content: '<p>Fractions</p>', teacher: classA }],
      },
    });
    const auth = { id: school.id, type: 'admin' };
    const filtered = await pull(s.client, 'GetAttendanceChanges', school.token, auth, {
      filters: { classId: classA },
    });
    expect(filtered.items.map((r) => r.status)).toEqual(['PRESENT']);
    const notes = await pull(s.client, 'GetAdminLessonNoteChanges', school.token, auth);
    expect(notes.items[0]).toMatchObject({
      weekNumber: 3,
      content: '<p>Fractions</p>',
      teacher: classA,
      version: 1,
    });
  });

  it('pages a filter whose matches lie far apart, none lost or repeated', async () => {
    const classA = '0123456789abcdef01234567';
    const other = 'fedcba9876543210fedcba98';
    // Every seventh mark is class A's: a page of 4 needs rows from several slices of 5.
    // A student's mark is kept once a day: 28 days of marks for each of three students.
    const attendance = Array.from({ length: 60 }, (_, i) => ({
      student: ['5a', '5b', '5c'][Math.floor(i / 28)].padEnd(24, '0'),
      class: i % 7 === 0 ? classA : other,
      status: 'PRESENT',
      date: `2026-01-${String((i % 28) + 1).padStart(2, '0')}`,
      reason: `mark ${i}`,
    }));
    const { school } = await s.client.seed({ records: { attendance } });
    const auth = { id: school.id, type: 'admin' };
    const pages: PullPage[] = [];
    let cursor: string | null = null;
    do {
      const page = await pull(s.client, 'GetAttendanceChanges', school.token, auth, {
        cursor,
        limit: 4,
        filters: { classId: classA },
      });
      pages.push(page);
      cursor = page.hasMore ? page.cursor : null;
    } while (cursor);
    expect(pages.map((p) => p.items.length)).toEqual([4, 4, 1]);
    expect(pages.flatMap((p) => p.items).map((r) => r.reason)).toEqual(
      attendance.filter((a) => a.class === classA).map((a) => a.reason),
    );
  });

  it("refuses another user's auth and a teacher on an administrator pull", async () => {
    const { school, teachers } = await s.client.seed({
      teachers: [{ email: 't@school.test', password: 'teachpass' }],
    });
    const bad = await s.client.gql(
      doc('GetStudentChanges'),
      {
        input: {
          storeName: 'students',
          since: null,
          cursor: null,
          limit: 50,
          auth: { id: teachers[0].id, type: 'admin' },
        },
      },
      school.token,
    );
    expect(codeOf(bad)).toBe('FORBIDDEN');
    const teacherOnAdmin = await s.client.gql(
      doc('GetStudentChanges'),
      {
        input: { storeName: 'students', limit: 50, auth: { id: teachers[0].id, type: 'teacher' } },
      },
      teachers[0].token,
    );
    expect(codeOf(teacherOnAdmin)).toBe('FORBIDDEN');
  });

  it("shows a teacher only the students of the teacher's classes", async () => {
    const sectionA = 'aaaaaaaaaaaaaaaaaaaaaaaa';
    const sectionB = 'bbbbbbbbbbbbbbbbbbbbbbbb';
    const sectionC = 'cccccccccccccccccccccccc';
    const { school } = await s.client.seed({
      records: {
        classes: [{ id: JSS1, name: 'JSS 1', sections: [sectionA, sectionB, sectionC] }],
        class_sections: [
          { id: sectionA, class: JSS1, section: 'A' },
          { id: sectionB, class: JSS1, section: 'B' },
          { id: sectionC, class: JSS1, section: 'C' },
        ],
        students: [
          { firstName: 'InA', lastName: 'X', studentId: 'S1', class: sectionA },
          { firstName: 'InB', lastName: 'X', studentId: 'S2', class: sectionB },
          { firstName: 'InC', lastName: 'X', studentId: 'S3', class: sectionC },
        ],
      },
    });
    const seeded = await s.client.control('POST', '/seed', {
      schoolId: school.id,
      teachers: [
        {
          email: 't@school.test',
          password: 'teachpass',
          classSectionId: sectionA,
          subjects: [{ subject: 'dddddddddddddddddddddddd', classes: [sectionB] }],
        },
      ],
    });
    const teacher = (seeded.teachers as { id: string; token: string }[])[0];
    const auth = { id: teacher.id, type: 'teacher' };
    const page = await pull(s.client, 'GetTeacherStudentChanges', teacher.token, auth);
    expect(page.items.map((r) => r.firstName).sort()).toEqual(['InA', 'InB']);
    const profile = await pull(s.client, 'GetTeacherProfileChanges', teacher.token, auth);
    expect(profile.items.map((r) => r.id)).toEqual([teacher.id]);
    const read = await s.client.gql(doc('GetStudents'), { input: { limit: 50 } }, teacher.token);
    expect((read.data!.students as any).items.map((r: any) => r.firstName).sort()).toEqual([
      'InA',
      'InB',
    ]);
  });

  it("moves a teacher's cursor past the records out of her reach, and a filtered read's only as far as it sent", async () => {
    const mine = 'aaaaaaaaaaaaaaaaaaaaaaaa';
    const other = 'bbbbbbbbbbbbbbbbbbbbbbbb';
    const { school } = await s.client.seed({
      records: {
        classes: [{ id: JSS1, name: 'JSS 1', sections: [mine, other] }],
        class_sections: [
          { id: mine, class: JSS1, section: 'A' },
          { id: other, class: JSS1, section: 'B' },
        ],
      },
    });
    const seeded = await s.client.control('POST', '/seed', {
      schoolId: school.id,
      teachers: [{ email: 't@school.test', password: 'teachpass', classSectionId: mine }],
    });
    const teacher = (seeded.teachers as { id: string; token: string }[])[0];
    const auth = { id: teacher.id, type: 'teacher' };
    const addStudents = async (...rows: [string, string][]) =>
      s.client.control('POST', '/seed', {
        schoolId: school.id,
        records: {
          students: rows.map(([firstName, section]) => ({
            firstName,
            lastName: 'X',
            studentId: `ADM-${firstName}`,
            class: section,
          })),
        },
      });
    const start = await pull(s.client, 'GetTeacherStudentChanges', teacher.token, auth);

    // One of hers, then two of another class's: the store is read to its end, so the cursor
    // stands past them and the next pull does not read them again.
    await addStudents(['Ada', mine], ['Out1', other], ['Out2', other]);
    const after = await pull(s.client, 'GetTeacherStudentChanges', teacher.token, auth, {
      since: start.lastSync,
    });
    expect(after.items.map((r) => r.firstName)).toEqual(['Ada']);
    const admin = await pull(s.client, 'GetStudentChanges', school.token, {
      id: school.id,
      type: 'admin',
    });
    expect(after.lastSync).toBe(admin.lastSync);

    // Nothing of hers at all: an empty page moves on too, and what comes later still arrives.
    await addStudents(['Out3', other]);
    const empty = await pull(s.client, 'GetTeacherStudentChanges', teacher.token, auth, {
      since: after.lastSync,
    });
    expect(empty.items).toEqual([]);
    expect(Number(empty.lastSync)).toBeGreaterThan(Number(after.lastSync));
    await addStudents(['Bola', mine]);
    const later = await pull(s.client, 'GetTeacherStudentChanges', teacher.token, auth, {
      since: empty.lastSync,
    });
    expect(later.items.map((r) => r.firstName)).toEqual(['Bola']);

    // A filtered read answers a question: its cursor stays at what it sent.
    await addStudents(['Out4', other]);
    const filtered = await pull(
      s.client,
      'GetStudentChanges',
      school.token,
      {
        id: school.id,
        type: 'admin',
      },
      { since: later.lastSync, filters: { firstName: 'Nobody' } },
    );
    expect(filtered).toMatchObject({ items: [], lastSync: later.lastSync });
  });

  it('leaves deletions out of a pull whose selection cannot mark them', async () => {
    const section = 'aaaaaaaaaaaaaaaaaaaaaaaa';
    const { school } = await s.client.seed({
      records: {
        classes: [{ id: JSS1, name: 'JSS 1', sections: [section] }],
        class_sections: [{ id: section, class: JSS1, section: 'A' }],
      },
    });
    const seeded = await s.client.control('POST', '/seed', {
      schoolId: school.id,
      teachers: [{ email: 't@school.test', password: 'teachpass', classSectionId: section }],
    });
    const teacher = (seeded.teachers as { id: string; token: string }[])[0];
    const teacherAuth = { id: teacher.id, type: 'teacher' };
    const adminAuth = { id: school.id, type: 'admin' };
    const before = await pull(s.client, 'GetTeacherAssignmentChanges', teacher.token, teacherAuth);
    const adminBefore = await pull(s.client, 'GetAssignmentChanges', school.token, adminAuth);

    // An assignment made and deleted after both cursors.
    const made = await s.client.control('POST', '/seed', {
      schoolId: school.id,
      records: { assignments: [{ title: 'Essay', classSection: section }] },
    });
    const id = (made.records as Record<string, string[]>).assignments[0];
    await s.client.control('POST', '/edit', { store: 'assignments', id, delete: true });

    const teacherLater = await pull(
      s.client,
      'GetTeacherAssignmentChanges',
      teacher.token,
      teacherAuth,
      {
        since: before.lastSync,
      },
    );
    expect(teacherLater.items).toEqual([]);
    const adminLater = await pull(s.client, 'GetAssignmentChanges', school.token, adminAuth, {
      since: adminBefore.lastSync,
    });
    expect(adminLater.items.map((r) => [r.id, r._deleted])).toEqual([[id, true]]);
  });

  it.each([
    ['named fragment', 'query Q { p { items { ...F } } } fragment F on X { id _deleted }', true],
    ['inline fragment', 'query Q { p { items { ... on X { _deleted } } } }', true],
    ['a JSON value', 'query Q { p { items } }', true],
    ['no mark', 'query Q { p { items { id updatedAt } } }', false],
    ['a skipped mark', 'query Q { p { items { id _deleted @skip(if: true) } } }', false],
  ])('sees whether a selection marks deletions: %s', (_name, text, expected) => {
    const prepared = prepare(text, 'Q', {});
    const field = prepared.operation.selectionSet.selections[0] as FieldNode;
    expect(
      selectsDeletionMark({ field, fragments: prepared.fragments, variables: prepared.variables }),
    ).toBe(expected);
  });

  it('answers every pull of both configuration lists', async () => {
    const { school, teachers } = await s.client.seed({
      teachers: [{ email: 't@school.test', password: 'teachpass' }],
    });
    for (const [rows, token, auth] of bothRoles(school, teachers[0])) {
      for (const row of rows) {
        const page = await pull(s.client, row.pull, token, auth);
        expect(page.hasMore, row.pull).toBe(false);
      }
    }
    const schoolPage = await pull(s.client, 'GetSchoolChanges', school.token, {
      id: school.id,
      type: 'admin',
    });
    expect(schoolPage.items.map((r) => r.name)).toEqual(['Hill Top School']);
  });
});

describe('push', () => {
  const s = useServer();

  it('creates a record for a temporary id once, however often the change is resent', async () => {
    const { school } = await s.client.seed();
    const auth = { id: school.id, type: 'admin' };
    const change = {
      changeId: changeId(),
      id: null,
      tempId: 'temp_student_1',
      operation: 'update',
      baseVersion: null,
      updatedAt: '2026-01-01T00:00:00.000Z',
      data: { firstName: 'Ada', lastName: 'Obi', studentId: 'S-Ada' },
    };
    const first = await push(s.client, 'SyncStudent', school.token, auth, 'students', [change]);
    expect(first.conflicts).toEqual([]);
    expect(first.idMappings).toHaveLength(1);
    expect(first.idMappings[0].tempId).toBe('temp_student_1');
    expect(first.idMappings[0].realId).toMatch(HEX24);

    const again = await push(s.client, 'SyncStudent', school.token, auth, 'students', [change]);
    expect(again.idMappings).toEqual(first.idMappings);
    const all = await pullAll(s.client, 'GetStudentChanges', school.token, auth);
    expect(all.items.map((r) => [r.id, r.firstName])).toEqual([
      [first.idMappings[0].realId, 'Ada'],
    ]);
    const stored = (await s.client.control('GET', '/records?store=students')) as any;
    expect(stored.records.map((r: any) => r.version)).toEqual([1]);
  });

  it('answers a change resent under the same id as before, even with re-keyed content', async () => {
    const { school, records } = await s.client.seed({
      records: { events: [{ ...CALENDAR_ENTRY, title: 'Old' }] },
    });
    const auth = { id: school.id, type: 'admin' };
    const id = records.events[0];
    const change = { changeId: changeId(), id, operation: 'update', baseVersion: null };
    await push(s.client, 'SyncEvent', school.token, auth, 'events', [
      { ...change, data: { title: 'A' } },
    ]);
    await push(s.client, 'SyncEvent', school.token, auth, 'events', [
      { ...change, data: { title: 'A' } },
    ]);
    let stored = (await s.client.control('GET', '/records?store=events')) as any;
    expect(stored.records[0]).toMatchObject({ title: 'A', version: 2 });
    const resent = await push(s.client, 'SyncEvent', school.token, auth, 'events', [
      { ...change, data: { title: 'B' } },
    ]);
    expect(resent.conflicts).toEqual([]);
    stored = (await s.client.control('GET', '/records?store=events')) as any;
    expect(stored.records[0]).toMatchObject({ title: 'A', version: 2 });
  });

  it('defers a class section that refers to an unsent class, then accepts it with the real class id', async () => {
    const { school } = await s.client.seed();
    const auth = { id: school.id, type: 'admin' };
    const section = {
      changeId: changeId(),
      id: null,
      tempId: 'temp_section_1',
      operation: 'update',
      baseVersion: null,
      data: { section: 'A', class: 'temp_class_1' },
    };
    const waiting = await push(s.client, 'SyncClassSection', school.token, auth, 'class_sections', [
      section,
    ]);
    expect(waiting.conflicts).toEqual([
      expect.objectContaining({
        id: 'temp_section_1',
        kind: 'DEFERRED',
        reason: expect.stringContaining('temp_class_1'),
      }),
    ]);
    expect(waiting.idMappings).toEqual([]);

    const cls = await push(s.client, 'SyncClass', school.token, auth, 'classes', [
      {
        changeId: changeId(),
        id: null,
        tempId: 'temp_class_1',
        operation: 'update',
        baseVersion: null,
        data: { name: 'JSS 1' },
      },
    ]);
    const classId = cls.idMappings[0].realId;

    const accepted = await push(
      s.client,
      'SyncClassSection',
      school.token,
      auth,
      'class_sections',
      [section],
    );
    expect(accepted.conflicts).toEqual([]);
    const sections = await pullAll(s.client, 'GetClassSectionChanges', school.token, auth);
    expect(sections.items[0]).toMatchObject({
      id: accepted.idMappings[0].realId,
      class: { id: classId },
    });
  });

  it('answers a stale baseVersion and a stale baseUpdatedAt with CONFLICT and the server copy', async () => {
    const { school, records } = await s.client.seed({ records: { subjects: [{ name: 'Maths' }] } });
    const auth = { id: school.id, type: 'admin' };
    const id = records.subjects[0];
    const edited = (await s.client.control('POST', '/edit', {
      store: 'subjects',
      id,
      set: { name: 'Mathematics' },
    })) as any;
    expect(edited.record.version).toBe(2);

    const stale = await push(s.client, 'SyncSubject', school.token, auth, 'subjects', [
      {
        changeId: changeId(),
        id,
        operation: 'update',
        baseVersion: 1,
        data: { name: 'Further Maths' },
      },
      {
        changeId: changeId(),
        id,
        operation: 'update',
        baseVersion: null,
        baseUpdatedAt: '2020-01-01T00:00:00.000Z',
        data: { name: 'Algebra' },
      },
    ]);
    expect(stale.conflicts.map((c) => [c.id, c.kind])).toEqual([
      [id, 'CONFLICT'],
      [id, 'CONFLICT'],
    ]);
    expect(stale.conflicts[0].serverVersion).toMatchObject({ id, name: 'Mathematics', version: 2 });

    const current = await push(s.client, 'SyncSubject', school.token, auth, 'subjects', [
      {
        changeId: changeId(),
        id,
        operation: 'update',
        baseVersion: null,
        baseUpdatedAt: edited.record.updatedAt,
        data: { name: 'Algebra' },
      },
      { changeId: changeId(), id, operation: 'update', baseVersion: 3, data: { name: 'Geometry' } },
      {
        changeId: changeId(),
        id,
        operation: 'update',
        baseVersion: null,
        data: { type: 'SCIENCE' },
      },
    ]);
    expect(current.conflicts).toEqual([]);
    const [subject] = (await pullAll(s.client, 'GetSubjectChanges', school.token, auth)).items;
    expect(subject).toMatchObject({ name: 'Geometry', type: 'SCIENCE' });
  });

  it('accepts deleting an already deleted record and answers an update of it with DELETED', async () => {
    const { school, records } = await s.client.seed({
      records: { events: [{ ...CALENDAR_ENTRY, title: 'Sports day' }] },
    });
    const auth = { id: school.id, type: 'admin' };
    const id = records.events[0];
    const del = () => ({ changeId: changeId(), id, operation: 'delete', baseVersion: 1 });
    expect(
      (await push(s.client, 'SyncEvent', school.token, auth, 'events', [del()])).conflicts,
    ).toEqual([]);
    expect(
      (await push(s.client, 'SyncEvent', school.token, auth, 'events', [del()])).conflicts,
    ).toEqual([]);
    const missing = {
      changeId: changeId(),
      id: '0000000000000000000000ff',
      operation: 'delete',
      baseVersion: null,
    };
    expect(
      (await push(s.client, 'SyncEvent', school.token, auth, 'events', [missing])).conflicts,
    ).toEqual([]);
    const update = await push(s.client, 'SyncEvent', school.token, auth, 'events', [
      { changeId: changeId(), id, operation: 'update', baseVersion: null, data: { title: 'x' } },
    ]);
    expect(update.conflicts.map((c) => c.kind)).toEqual(['DELETED']);
  });

  it.each([
    ['no data', { operation: 'update', id: null, tempId: 't1' }],
    ['an unknown operation', { operation: 'merge', id: null, tempId: 't2', data: {} }],
    [
      'a student without names',
      { operation: 'update', id: null, tempId: 't3', data: { firstName: 'A' } },
    ],
    [
      'another school',
      {
        operation: 'update',
        id: null,
        tempId: 't4',
        data: { firstName: 'A', lastName: 'B', school: 'abcdefabcdefabcdefabcdef' },
      },
    ],
  ])('rejects a change with %s with a reason', async (_label, change) => {
    const { school } = await s.client.seed();
    const res = await push(
      s.client,
      'SyncStudent',
      school.token,
      { id: school.id, type: 'admin' },
      'students',
      [{ changeId: changeId(), baseVersion: null, ...change }],
    );
    expect(res.conflicts).toHaveLength(1);
    expect(res.conflicts[0].kind).toBe('REJECTED');
    expect(res.conflicts[0].reason).toBeTruthy();
  });

  it('tells the school subscribers which stores changed', async () => {
    const { school } = await s.client.seed();
    const auth = { id: school.id, type: 'admin' };
    const WebSocket = (await import('ws')).default;
    const ws = new WebSocket(
      s.client.url.replace('http', 'ws') + '/graphql',
      'graphql-transport-ws',
    );
    const messages: any[] = [];
    ws.on('message', (raw) => messages.push(JSON.parse(String(raw))));
    await new Promise((r) => ws.once('open', r));
    ws.send(
      JSON.stringify({
        type: 'connection_init',
        payload: { authorization: `Bearer ${school.token}` },
      }),
    );
    ws.send(
      JSON.stringify({
        id: 's',
        type: 'subscribe',
        payload: { query: doc('OnStoresChanged'), variables: { school: school.id } },
      }),
    );
    // The server answers in order: once the pong is back, the subscription is in place.
    ws.send(JSON.stringify({ type: 'ping' }));
    await vi.waitFor(() => expect(messages.some((m) => m.type === 'pong')).toBe(true), {
      timeout: 10_000,
    });
    await push(s.client, 'SyncClub', school.token, auth, 'clubs', [
      {
        changeId: changeId(),
        id: null,
        tempId: 'club1',
        operation: 'update',
        baseVersion: null,
        data: { name: 'Chess' },
      },
    ]);
    await vi.waitFor(() => expect(messages.some((m) => m.type === 'next')).toBe(true), {
      timeout: 10_000,
    });
    ws.close();
    expect(messages.find((m) => m.type === 'next')?.payload.data.storesChanged).toEqual({
      stores: ['clubs'],
      school: school.id,
    });
  });

  it('answers injected conflicts, a reason without a kind, and success:false with no entries', async () => {
    const { school, records } = await s.client.seed({ records: { clubs: [{ name: 'Chess' }] } });
    const auth = { id: school.id, type: 'admin' };
    const change = () => ({
      changeId: changeId(),
      id: records.clubs[0],
      operation: 'update',
      baseVersion: 1,
      data: { name: 'Go' },
    });
    await s.client.control('POST', '/push-answer', { operation: 'SyncClub', kind: 'DELETED' });
    await s.client.control('POST', '/push-answer', { store: 'clubs', reason: 'Not today' });
    await s.client.control('POST', '/push-answer', { successFalse: true });
    const a = await push(s.client, 'SyncClub', school.token, auth, 'clubs', [change()]);
    expect(a.conflicts.map((c) => [c.id, c.kind])).toEqual([[records.clubs[0], 'DELETED']]);
    const b = await push(s.client, 'SyncClub', school.token, auth, 'clubs', [change()]);
    expect(b.conflicts.map((c) => [c.kind, c.reason])).toEqual([[null, 'Not today']]);
    const c = await push(s.client, 'SyncClub', school.token, auth, 'clubs', [change()]);
    expect(c).toEqual({ success: false, syncedIds: [], conflicts: [], idMappings: [] });
    const d = await push(s.client, 'SyncClub', school.token, auth, 'clubs', [change()]);
    expect(d.conflicts).toEqual([]);
  });

  it('accepts a push on every push operation of both configuration lists', async () => {
    const section = 'aaaaaaaaaaaaaaaaaaaaaaaa';
    const [cls, term, student, subject, session] = ['c1', 'd1', 'b1', 'e1', 'f1'].map((p) =>
      p.padEnd(24, '0'),
    );
    const [exam, examType, vehicle, ward, room, equipment] = [
      'a2',
      'a3',
      'a4',
      'a5',
      'a6',
      'a7',
    ].map((p) => p.padEnd(24, '0'));
    const { school, teachers } = await s.client.seed({
      teachers: [{ email: 't@school.test', password: 'teachpass', classSectionId: section }],
      records: {
        class_sections: [{ id: section, class: cls, section: 'A' }],
        classes: [{ id: cls, name: 'JSS 1' }],
        sessions: [{ id: session, year: 2026, terms: [term] }],
        terms: [{ id: term, name: 'First Term', session }],
        students: [
          { id: student, firstName: 'Efe', lastName: 'Okon', studentId: 'S1', class: section },
        ],
        subjects: [{ id: subject, name: 'Mathematics' }],
        exams: [{ id: exam, name: 'Midterm', session, term }],
        exam_types: [{ id: examType, exam, type: 'Paper 1' }],
        transportation: [{ id: vehicle, registrationNumber: 'BUS-1', seatingCapacity: 30 }],
        wards: [{ id: ward, name: 'East' }],
        rooms: [{ id: room, ward, roomNumber: '1', capacity: 4 }],
        policy_categories: [{ name: 'General', order: 0 }],
        equipment: [{ id: equipment, name: 'Projector' }],
      },
    });
    // A new record of a store whose write rule asks for more than a name carries what a real
    // one does (the rules themselves: writeRules.*.test.ts).
    // Every record carries the fields every computer's table requires of it; records kept once
    // per key differ between the two roles.
    const day = (type: string) => (type === 'admin' ? '2026-10-05' : '2026-10-06');
    const fuller = (type: string): Record<string, Record<string, unknown>> => ({
      students: { studentId: `S-${type}` },
      teacher_availability: { teacher: teachers[0].id },
      events: {
        title: 'Sports day',
        description: 'On the field',
        type: 'ACTIVITY',
        category: 'ACADEMIC',
        startDate: `${day(type)}T00:00:00.000Z`,
      },
      exams: { session, term, name: `Test ${type}` },
      exam_types: { exam, type: `Paper ${type}` },
      assignments: { title: 'Essay' },
      student_exam_sessions: { student, exam, examType },
      exam_access_codes: { code: `CODE-${type}`, examType },
      equipment_units: { parent: equipment },
      awards: { title: `Best reader ${type}`, description: 'Most books', category: 'ACADEMIC' },
      vote_sessions: { decidedBy: 'ADMIN', initiatedBy: teachers[0].id },
      weekly_reports: { student, weekStart: day(type), weekEnd: '2026-10-09' },
      attendance: { student, date: `${day(type)}T00:00:00.000Z` },
      transportation: { registrationNumber: `BUS-${type}`, seatingCapacity: 20 },
      vehicle_movements: { vehicle, event: 'Left the gate', timestamp: '2026-10-05T07:00:00.000Z' },
      library_books: { title: 'Things Fall Apart' },
      vehicle_assignments: { vehicle, staff: teachers[0].id },
      trip_sessions: { vehicle, startTime: '2026-10-05T07:00:00.000Z' },
      rooms: { ward, roomNumber: `R-${type}` },
      room_allocations: { room, ward, student, dateAllocated: day(type) },
      activity_schedules: { title: 'Prep', date: day(type) },
      staff_attendance: { staff: teachers[0].id, date: `${day(type)}T00:00:00.000Z` },
      equipment_assignments: {
        equipment,
        assignedToModel: 'Student',
        assignedTo: student,
        quantity: 1,
      },
      teaching_aids: { title: 'Chart', fileUrl: 'https://example.test/chart.pdf' },
      maintenance_logs: {
        itemType: 'EQUIPMENT',
        itemTypeRef: 'Equipment',
        item: equipment,
        issue: 'Broken lamp',
      },
      daily_reports: { date: day(type) },
      policies: {
        category: 'General',
        title: 'Uniform',
        contentType: 'TEXT',
        bodyHtml: '<p>Neat and clean.</p>',
      },
      announcements: { message: 'Hello' },
      teachers: { email: 'new.teacher@school.test' },
      non_teaching_staff: {
        email: 'new.staff@school.test',
        role: 'BURSAR',
        roleCategory: 'ADMINISTRATIVE',
      },
      class_sections: { class: cls, section: 'B' },
      subject_assignments: { teacher: teachers[0].id, subject },
      terms: { session },
      cass: { term, percentage: 10 },
      payments: { student, amount: 100, paymentType: 'Tuition' },
      invoices: { student, items: [{ description: 'Bus', amount: 100 }], totalAmount: 100 },
      expenses: { amount: 100, category: 'OTHER' },
      scholarships: { student, amount: 100 },
      disciplinary_records: {
        student,
        term,
        title: 'Late',
        type: 'MINOR',
        date: '2026-10-05T00:00:00.000Z',
      },
      duty_rosters: {
        staff: teachers[0].id,
        ward,
        date: day(type),
        title: 'Gate',
        weekdays: ['MONDAY'],
        startDate: '2026-10-05',
        endDate: '2026-12-11',
        startTime: '07:00',
        endTime: '08:00',
      },
    });
    // A teacher's new records belong to the teacher's own class or to the teacher.
    const placed = (type: string) =>
      type === 'teacher' ? { classSection: section, recipient: teachers[0].id } : {};
    for (const [rows, token, auth] of bothRoles(school, teachers[0])) {
      for (const row of rows) {
        // A scheme's weeks are made with the scheme, never pushed new (schemesOfWork.test.ts);
        // loans only by lending a book (library.test.ts); movements only by the staff's phone
        // app (writeRules.people.test.ts).
        const madeElsewhere = ['scheme_of_work_weeks', 'book_loans', 'staff_movement_logs'];
        if (!row.push || madeElsewhere.includes(row.store)) continue;
        const own =
          row.store === 'school'
            ? school.id
            : row.store === 'teachers' && auth.type === 'teacher'
              ? teachers[0].id
              : null;
        const res = await push(s.client, row.push, token, auth, row.store, [
          own
            ? {
                changeId: changeId(),
                id: own,
                operation: 'update',
                baseVersion: null,
                data: { note: 'x' },
              }
            : {
                changeId: changeId(),
                id: null,
                tempId: `t-${auth.type}-${row.store}`,
                operation: 'update',
                baseVersion: null,
                data: {
                  name: 'N',
                  firstName: 'F',
                  lastName: 'L',
                  ...placed(auth.type),
                  ...fuller(auth.type)[row.store],
                },
              },
        ]);
        expect(res.conflicts, row.push).toEqual([]);
      }
    }
  });
});

describe('plain reads', () => {
  const s = useServer();

  it("answers a class's sections and a section's student count from the related records", async () => {
    const cls = 'aaaaaaaaaaaaaaaaaaaaaaaa';
    const sec = 'bbbbbbbbbbbbbbbbbbbbbbbb';
    const { school } = await s.client.seed({
      records: {
        classes: [{ id: cls, name: 'JSS 1', classNum: 8 }],
        class_sections: [{ id: sec, class: cls, section: 'A' }],
        students: [
          { firstName: 'A', lastName: 'B', studentId: 'S1', class: sec },
          { firstName: 'C', lastName: 'D', studentId: 'S2', class: sec },
        ],
      },
    });
    const classes = await s.client.gql(doc('GetClasses'), { input: {} }, school.token);
    expect((classes.data!.classes as any).items[0].sections).toEqual([{ id: sec, section: 'A' }]);
    const sections = await s.client.gql(doc('GetClassSections'), { input: {} }, school.token);
    expect((sections.data!.classSections as any).items[0]).toMatchObject({
      noOfStudents: 2,
      class: { id: cls, name: 'JSS 1' },
    });
  });

  it('filters and pages {items, total, page, limit}', async () => {
    const subjects = Array.from({ length: 7 }, (_, i) => ({
      name: `Sub${i}`,
      category: i % 2 ? 'ELECTIVE' : 'CORE',
    }));
    const { school } = await s.client.seed({ records: { subjects } });
    const res = await s.client.gql(
      doc('GetSubjects'),
      { input: { category: 'CORE', limit: 3, page: 2 } },
      school.token,
    );
    expect(res.errors).toBeUndefined();
    const page = res.data!.subjects as any;
    expect(page).toMatchObject({ total: 4, page: 2, limit: 3 });
    expect(page.items.map((r: any) => r.name)).toEqual(['Sub6']);
  });

  it("declares each field of the store's records as a filter of its plain read", async () => {
    const subjects = ['Latin', 'Music', 'Art'].map((name) => ({ name, category: 'ELECTIVE' }));
    const { school } = await s.client.seed({ records: { subjects } });
    const warned = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const read = (input: Record<string, unknown>) =>
      s.client.gql(doc('GetSubjects'), { input }, school.token);
    try {
      // A reference by either of its names, beside a plain field.
      for (const byName of [{ school: school.id }, { schoolId: school.id }]) {
        const res = await read({ ...byName, name: 'Music' });
        expect(res.errors).toBeUndefined();
        expect((res.data!.subjects as any).items.map((r: any) => r.name)).toEqual(['Music']);
      }
      const undeclared = () =>
        warned.mock.calls.map((call) => String(call[0])).filter((m) => m.includes('not defined'));
      expect(undeclared()).toEqual([]);
      // A field the records lack is not the read's: the server names it in its log.
      await read({ colour: 'red' });
      expect(undeclared()).toEqual([
        expect.stringContaining('Field "colour" is not defined by type "SubjectQueryInput"'),
      ]);
    } finally {
      warned.mockRestore();
    }
  });
});

describe('accounts through sync', () => {
  const s = useServer();

  it('lets a teacher created by the administrator sign in, follows an e-mail change, refuses a taken e-mail', async () => {
    const { school } = await s.client.seed({
      teachers: [{ email: 'taken@school.test', password: 'teachpass' }],
    });
    const auth = { id: school.id, type: 'admin' };
    const created = await push(s.client, 'SyncTeacher', school.token, auth, 'teachers', [
      {
        changeId: changeId(),
        id: null,
        tempId: 'temp_teacher',
        operation: 'update',
        baseVersion: null,
        data: {
          firstName: 'Uche',
          lastName: 'Okafor',
          email: 'uche@school.test',
          password: 'uchepass',
          status: 'APPROVED',
        },
      },
    ]);
    const id = created.idMappings[0].realId;
    const login = (email: string) =>
      s.client.gql(
        'mutation TeacherLogin($email: String!, $password: String!) { teacherLogin(email: $email, password: $password) { teacher { id } } }',
        { email, password: 'uchepass' },
      );
    expect((await login('uche@school.test')).data!.teacherLogin).toEqual({ teacher: { id } });
    const records = (await s.client.control('GET', '/records?store=teachers')) as any;
    expect(records.records.some((r: any) => 'password' in r)).toBe(false);

    await push(s.client, 'SyncTeacher', school.token, auth, 'teachers', [
      {
        changeId: changeId(),
        id,
        operation: 'update',
        baseVersion: null,
        data: { email: 'u.o@school.test' },
      },
    ]);
    expect((await login('u.o@school.test')).data!.teacherLogin).toEqual({ teacher: { id } });

    const taken = await push(s.client, 'SyncTeacher', school.token, auth, 'teachers', [
      {
        changeId: changeId(),
        id,
        operation: 'update',
        baseVersion: null,
        data: { email: 'taken@school.test' },
      },
    ]);
    expect(taken.conflicts.map((c) => c.kind)).toEqual(['REJECTED']);
  });
});
