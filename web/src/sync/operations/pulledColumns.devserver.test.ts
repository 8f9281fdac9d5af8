// @vitest-environment page
// The pulls that bring whole records as one value store them as they come, so every field of a
// record the server makes must have a column in the local table: one without fails the page's
// write and every record-by-record write after it.
import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest';
import { openTestDb, type TestDb } from '@test/dbHarness';
import { devserverSuite } from '@test/support/devserverSuite';
import { openEngineClient } from '@test/support/engineHarness';
import { missingColumns } from '@test/support/pulledFields';
import { ADMIN_STORE_OPERATIONS, JSON_ITEM_PULLS } from '@tvh/common/stores/storeOperations';
import { operationDocument } from './library';
import { ADMIN_MATERIALIZE_DAY } from './adminLessonDocuments';
import { ADMIN_MARK_ATTENDANCE } from '../../features/attendance/api/adminLessonDocuments';
import { CREATE_STAFF_DUTY } from '../../features/staff/api/staffDutyDocuments';
import {
  CREATE_LESSON_NOTE,
  RETURN_LESSON_NOTE,
} from '../../features/lessons/api/lessonNoteDocuments';

const suite = devserverSuite();
let t: TestDb;
beforeAll(async () => {
  t = await openTestDb();
});
afterAll(async () => {
  await t?.close();
});

const CLASS = 'c0000000000000000000000a';
const SECTION = 'a0000000000000000000000a';
const BEN = 'e0000000000000000000000b';
const MATHS = 'b0000000000000000000000a';
const LAB = 'f0000000000000000000000a';
const TIMETABLE = 'd0000000000000000000000a';
const MONDAY = '2026-03-02T00:00:00.000Z';
const SCHEME = 'd0000000000000000000000b';

/** The school's records made through the server's own operations, one of each kind at least. */
async function recordsMadeByTheServer() {
  const jsonStores = ADMIN_STORE_OPERATIONS.filter((row) => JSON_ITEM_PULLS.includes(row.pull));
  const seeded = await suite.server.seed({
    teachers: [{ id: BEN, email: 'ben@school.test', firstName: 'Ben', lastName: 'Eze' }],
    records: {
      classes: [{ id: CLASS, name: 'JSS 1', sections: [SECTION] }],
      class_sections: [{ id: SECTION, class: CLASS, section: 'A' }],
      subjects: [{ id: MATHS, name: 'Mathematics' }],
      facilities: [{ id: LAB, name: 'Science Lab' }],
      timetables: [{ id: TIMETABLE, class: SECTION, status: 'APPROVED' }],
      schemes_of_work: [{ id: SCHEME, subject: MATHS, classSection: SECTION }],
      teacher_availability: [
        {
          teacher: BEN,
          fixedSchedules: [
            {
              day: 'MONDAY',
              period: 1,
              timeStart: '08:00',
              timeEnd: '08:40',
              class: SECTION,
              subject: MATHS,
              facility: LAB,
              sourceTimetable: TIMETABLE,
            },
          ],
        },
      ],
      // What the server adds to a record the school's computers send it.
      ...Object.fromEntries(
        jsonStores
          .filter((row) => row.store !== 'period_attendance' && row.store !== 'staff_duties')
          // A week belongs to its scheme of work, as the server makes it.
          .map((row) => [
            row.store,
            [row.store === 'scheme_of_work_weeks' ? { schemeOfWorkId: SCHEME } : {}],
          ]),
      ),
    },
  });
  const admin = suite.client(seeded.school.token).client;
  await admin.mutate({
    mutation: ADMIN_MATERIALIZE_DAY,
    variables: { date: MONDAY, school: seeded.school.id },
  });
  await admin.mutate({
    mutation: ADMIN_MARK_ATTENDANCE,
    variables: {
      input: {
        teacher: BEN,
        classSection: SECTION,
        day: 'MONDAY',
        period: 1,
        date: MONDAY,
        status: 'PRESENT',
        checkInByModel: 'School',
      },
    },
  });
  await admin.mutate({
    mutation: CREATE_STAFF_DUTY,
    variables: {
      input: {
        school: seeded.school.id,
        staff: BEN,
        title: 'Gate duty',
        dutyType: 'GENERAL',
        date: MONDAY,
        startTime: '07:00',
        endTime: '07:45',
        proof: { location: true },
      },
    },
  });
  // The teacher asks, from the phone, to be excused from the lesson.
  const { records: lessons } = await suite.server.control<{ records: Array<{ id: string }> }>(
    'GET',
    `/records?store=period_attendance&school=${seeded.school.id}`,
  );
  await suite.server.control('POST', '/edit', {
    store: 'period_attendance',
    id: lessons[0].id,
    set: { excuse: { reason: 'Hospital visit', status: 'PENDING', requestedAt: MONDAY } },
  });
  return { admin, jsonStores, seeded };
}

describe('records pulled as one value', () => {
  it('have a local column for every field the server sends', { timeout: 60_000 }, async () => {
    const { admin, jsonStores } = await recordsMadeByTheServer();
    const columns = async (table: string) =>
      new Set((await t.sql(`PRAGMA table_info(${table})`)).map((r) => String(r.name)));
    const gaps: string[] = [];
    const empty: string[] = [];
    for (const row of jsonStores) {
      const { data } = await admin.query({
        query: operationDocument(row.pull),
        variables: {
          input: { storeName: row.store, since: null, cursor: null, limit: 50, auth: {} },
        },
        fetchPolicy: 'no-cache',
      });
      const items = (data as Record<string, { items: Record<string, unknown>[] }>)[row.pullField]
        .items;
      if (items.length === 0) empty.push(row.store);
      for (const item of items) {
        const missing = await missingColumns(row.store, item, columns);
        if (missing.length) gaps.push(`${row.store}: ${missing.join(', ')}`);
      }
    }
    expect(empty).toEqual([]);
    expect([...new Set(gaps)]).toEqual([]);
  });

  it('are stored in one write with the fields the board shows', { timeout: 60_000 }, async () => {
    const { seeded } = await recordsMadeByTheServer();
    const c = await openEngineClient({
      serverUrl: suite.server.url,
      token: seeded.school.token,
      schoolId: seeded.school.id,
      dbName: `whole-records-${process.pid}`,
      stores: ['period_attendance', 'staff_duties'],
      engine: { maxRetries: 0 },
    });
    const warn = vi.spyOn(console, 'warn');
    try {
      const result = await c.engine.syncAll();
      expect(result.failed).toEqual([]);
      const fallbacks = warn.mock.calls.filter((args) => String(args[0]).includes('bulkPutAtomic'));
      expect(fallbacks).toEqual([]);
      const stored = c.events
        .filter((e) => e.event === 'syncSuccess')
        .map((e) => e.payload as { store: string; pulled: number; skipped: number });
      expect(stored).toEqual([
        expect.objectContaining({ store: 'period_attendance', pulled: 1, skipped: 0 }),
        expect.objectContaining({ store: 'staff_duties', pulled: 1, skipped: 0 }),
      ]);
      const [lesson] = await c.db.getAll('period_attendance');
      expect(lesson).toMatchObject({
        facilityId: LAB,
        status: 'PRESENT',
        checkInBy: seeded.school.id,
        excuseStatus: 'PENDING',
      });
      const [duty] = await c.db.getAll('staff_duties');
      expect(duty).toMatchObject({
        title: 'Gate duty',
        proof: expect.objectContaining({ location: true }),
      });
    } finally {
      warn.mockRestore();
      c.close();
    }
  });
});

describe('records pulled as one value with fields the local table has no column for', () => {
  it(
    'store a note the teacher wrote and the administrator sent back',
    { timeout: 60_000 },
    async () => {
      const TERM = 'e0000000000000000000000f';
      const seeded = await suite.server.seed({
        teachers: [
          {
            id: BEN,
            email: 'ben@school.test',
            firstName: 'Ben',
            lastName: 'Eze',
            subjects: [{ subject: { id: MATHS, name: 'Mathematics' }, classes: [0] }],
          },
        ],
        records: {
          subjects: [{ id: MATHS, name: 'Mathematics' }],
          terms: [{ id: TERM, name: 'First Term' }],
          classes: [{ id: CLASS, name: 'JSS 1', classNum: 0, sections: [SECTION] }],
          class_sections: [{ id: SECTION, class: CLASS, section: 'A' }],
        },
      });
      const teacher = suite.client(seeded.teachers[0].token).client;
      const { data } = await teacher.mutate({
        mutation: CREATE_LESSON_NOTE,
        variables: {
          input: {
            classSection: SECTION,
            subject: MATHS,
            term: TERM,
            weekNumber: 2,
            content: '<p>Fractions</p>',
          },
        },
      });
      const noteId = (data as { createLessonNote: { id: string } }).createLessonNote.id;
      await suite.client(seeded.school.token).client.mutate({
        mutation: RETURN_LESSON_NOTE,
        variables: { id: noteId, note: 'Add the homework.' },
      });

      const c = await openEngineClient({
        serverUrl: suite.server.url,
        token: seeded.school.token,
        schoolId: seeded.school.id,
        dbName: `reviewed-notes-${process.pid}`,
        stores: ['lesson_notes'],
        engine: { maxRetries: 0 },
      });
      try {
        expect(await c.engine.syncAll()).toEqual({
          succeeded: ['lesson_notes'],
          failed: [],
          offline: false,
        });
        expect(await c.db.get('lesson_notes', noteId)).toMatchObject({
          teacherId: BEN,
          classSectionId: SECTION,
          weekNumber: 2,
          content: '<p>Fractions</p>',
        });
        expect(await c.db.getMeta('lastSync_lesson_notes')).toBeTruthy();
      } finally {
        c.close();
      }
    },
  );

  it('store every such record with the fields the table holds', { timeout: 60_000 }, async () => {
    const { jsonStores, seeded } = await recordsMadeByTheServer();
    // A field a newer server adds to every record, which no local table knows yet.
    const withNewField = (value: unknown) => {
      const page = value as { items?: Array<Record<string, unknown>> } | null;
      if (!Array.isArray(page?.items)) return value;
      return { ...page, items: page.items.map((r) => ({ ...r, addedByTheServer: 'new' })) };
    };
    const c = await openEngineClient({
      serverUrl: suite.server.url,
      token: seeded.school.token,
      schoolId: seeded.school.id,
      dbName: `new-fields-${process.pid}`,
      stores: jsonStores.map((row) => row.store),
      engine: { maxRetries: 0 },
      wrapClient: (inner) => ({
        mutate: (o) => inner.mutate(o),
        async query(o) {
          const result = await inner.query(o);
          const data = Object.fromEntries(
            Object.entries(result.data ?? {}).map(([k, v]) => [k, withNewField(v)]),
          );
          return { ...result, data };
        },
      }),
    });
    try {
      const result = await c.engine.syncAll();
      expect(result.failed).toEqual([]);
      const empty: string[] = [];
      for (const row of jsonStores)
        if ((await c.db.getAll(row.store)).length === 0) empty.push(row.store);
      expect(empty).toEqual([]);
    } finally {
      c.close();
    }
  });
});

describe('records a plain read brings', () => {
  it('keep the fields the pull of their store leaves out', { timeout: 60_000 }, async () => {
    const TERM = 'e0000000000000000000000f';
    const UNIT = 'e0000000000000000000000e';
    const SESSION = 'e0000000000000000000000d';
    const seeded = await suite.server.seed({
      teachers: [{ id: BEN, email: 'ben@school.test', firstName: 'Ben', lastName: 'Eze' }],
      records: {
        classes: [{ id: CLASS, name: 'JSS 1', sections: [SECTION] }],
        class_sections: [{ id: SECTION, class: CLASS, section: 'A' }],
        students: [
          { id: 'e0000000000000000000000a', firstName: 'Ada', lastName: 'Obi', class: SECTION },
        ],
        sessions: [{ id: SESSION, year: '2025/2026' }],
        terms: [{ id: TERM, name: 'First Term', session: SESSION }],
        cass: [{ id: 'e00000000000000000000001', name: 'Test 1', percentage: 20, term: TERM }],
        teacher_availability: [{ id: 'e00000000000000000000002', teacher: BEN }],
        exams: [
          {
            id: 'e00000000000000000000003',
            name: 'Mid-term',
            term: TERM,
            session: SESSION,
            totalQuestions: 40,
          },
        ],
        equipment: [{ id: 'e00000000000000000000004', name: 'Microscope' }],
        maintenance_logs: [{ id: 'e00000000000000000000005', issue: 'Loose lens', status: 'OPEN' }],
        equipment_units: [
          {
            id: UNIT,
            parent: 'e00000000000000000000004',
            label: 'MIC-1',
            maintenanceLogs: ['e00000000000000000000005'],
          },
        ],
        disciplinary_records: [
          {
            id: 'e00000000000000000000006',
            student: 'e0000000000000000000000a',
            title: 'Late to class',
            category: 'CONDUCT',
            date: '2026-03-02',
            parentNotified: true,
            parentNotifiedAt: '2026-03-03T09:00:00.000Z',
          },
        ],
      },
    });
    const c = await openEngineClient({
      serverUrl: suite.server.url,
      token: seeded.school.token,
      schoolId: seeded.school.id,
      dbName: `plain-reads-${process.pid}`,
      stores: [
        'cass',
        'teacher_availability',
        'class_sections',
        'exams',
        'equipment_units',
        'disciplinary_records',
      ],
      engine: { maxRetries: 0 },
    });
    const warn = vi.spyOn(console, 'warn');
    try {
      const fetched = async (store: string) => {
        const status = await new Promise<string>((resolve) =>
          c.engine.fetch(store, {}, (s) => {
            if (s.status !== 'loading') resolve(s.error ?? s.status);
          }),
        );
        expect(status, store).toBe('success');
        return (await c.db.getAll(store)) as Array<Record<string, unknown>>;
      };
      // A sealed store gives the record back as it was sent, with the school as a reference.
      const schoolOf = (r: Record<string, unknown>) =>
        r.schoolId ?? (r.school as { id?: unknown } | undefined)?.id;
      expect(schoolOf((await fetched('cass'))[0])).toBe(seeded.school.id);
      expect(schoolOf((await fetched('teacher_availability'))[0])).toBe(seeded.school.id);
      expect((await fetched('class_sections'))[0]).toMatchObject({ noOfStudents: 1 });
      expect((await fetched('exams'))[0]).toMatchObject({ totalQuestions: 40 });
      const [unit] = await fetched('equipment_units');
      expect(JSON.stringify(unit.maintenanceLogs)).toContain('e00000000000000000000005');
      expect((await fetched('disciplinary_records'))[0]).toMatchObject({
        parentNotifiedAt: '2026-03-03T09:00:00.000Z',
      });
      const refused = warn.mock.calls.filter((args) =>
        /bulkPutAtomic|skipping/.test(String(args[0])),
      );
      expect(refused).toEqual([]);
    } finally {
      warn.mockRestore();
      c.close();
    }
  });
});
