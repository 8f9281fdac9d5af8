/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
// A teacher's reach (her classes and their students) is kept between requests, and every write
// that changes what it rests on shows in her very next pull, whichever path made the write: a
// kept reach that outlived such a write would show her a class she no longer teaches.
import { print, type DocumentNode } from 'graphql';
import { describe, expect, it } from 'vitest';
import {
  CREATE_SUBJECT_ASSIGNMENT,
  DELETE_SUBJECT_ASSIGNMENT,
} from '../../../web/src/sync/operations/staffDocuments.js';
import { UPDATE_STUDENT } from '../../../web/src/sync/operations/students.js';
import {
  CREATE_STUDENT,
  SET_CLASS_TEACHER,
} from '../../../web/src/features/students/api/studentDocuments.js';
import type { TokenClaims } from '../../src/auth/jwt.js';
import { metered, ReadMeter } from '../../src/readMeter.js';
import { scopeFor } from '../../src/sync/scope.js';
import { useServer, type Client } from '../support/harness.js';
import { changeId, pullAll, push } from '../support/syncHelpers.js';

const id = (prefix: string, n: number) => `${prefix}${String(n).padStart(24 - prefix.length, '0')}`;
const SCHOOL = id('f1', 1);
const JSS1 = id('c1', 1);
const JSS2 = id('c1', 2);
const SEC_A = id('a1', 1);
const SEC_B = id('a1', 2);
const MATHS = id('b1', 1);
const TESS = id('e1', 1);
const IN_A = id('d1', 1);
const IN_B = id('d1', 2);
const DAY = '2026-10-05T00:00:00.000Z';

/**
 * Tess is the class teacher of JSS 1 A; Efe sits in her section, Musa in JSS 2 A. Each has a
 * day's mark that names the student alone, so a teacher sees it only through her students.
 */
function schoolRecords(tessSection = SEC_A) {
  return {
    school: { id: SCHOOL, email: 'admin@school.test', password: 'adminpass', name: 'Hill Top' },
    teachers: [
      {
        id: TESS,
        email: 'tess@school.test',
        firstName: 'Tess',
        class: tessSection,
        classSectionId: tessSection,
      },
    ],
    records: {
      classes: [
        { id: JSS1, name: 'JSS 1', classNum: 1 },
        { id: JSS2, name: 'JSS 2', classNum: 2 },
      ],
      class_sections: [
        { id: SEC_A, class: JSS1, section: 'A', classTeacher: tessSection === SEC_A ? TESS : null },
        { id: SEC_B, class: JSS2, section: 'A', classTeacher: tessSection === SEC_B ? TESS : null },
      ],
      subjects: [{ id: MATHS, name: 'Mathematics' }],
      students: [
        { id: IN_A, firstName: 'Efe', lastName: 'Okon', studentId: 'S-1', class: SEC_A },
        { id: IN_B, firstName: 'Musa', lastName: 'Bello', studentId: 'S-2', class: SEC_B },
      ],
      attendance: [
        { student: IN_A, date: DAY, status: 'PRESENT' },
        { student: IN_B, date: DAY, status: 'PRESENT' },
      ],
    },
  };
}

async function school(client: Client) {
  const seeded = await client.seed(schoolRecords());
  const admin = seeded.school.token;
  const adminAuth = { id: seeded.school.id, type: 'admin' };
  const run = async (document: DocumentNode, variables: Record<string, unknown>) => {
    const out = await client.gql(print(document), variables, admin);
    expect(out.errors).toBeUndefined();
    return Object.values(out.data!)[0] as any;
  };
  const pushed = async (store: string, operation: string, change: Record<string, unknown>) => {
    // A new record's id comes back in the answer's mapping.
    const result = await push(client, operation, admin, adminAuth, store, [
      { changeId: changeId(), ...change },
    ]);
    expect(result.conflicts).toEqual([]);
    return result.syncedIds[0];
  };
  /** The administrator marks a student's day, naming the student alone. */
  const mark = (student: string) =>
    pushed('attendance', 'SyncAttendance', {
      operation: 'create',
      tempId: 'mark-1',
      data: { student, date: '2026-10-06T00:00:00.000Z', status: 'PRESENT' },
    });
  return {
    mark,
    schoolId: seeded.school.id,
    tess: seeded.teachers[0].token,
    run,
    pushed,
    assign: (classes: unknown[]) =>
      run(CREATE_SUBJECT_ASSIGNMENT, {
        input: { teacher: TESS, subject: MATHS, classes, school: seeded.school.id },
      }),
  };
}

type School = Awaited<ReturnType<typeof school>>;

const TESS_AUTH = { id: TESS, type: 'teacher' };
const NEW = 'new';

/**
 * What Tess's full pulls bring: the students (by their section) and the students whose marks
 * come (by her students). A student the test made stands in as "new".
 */
async function tessSees(client: Client, token: string) {
  const named = (ids: string[]) =>
    ids.map((sid) => ([IN_A, IN_B].includes(sid) ? sid : NEW)).sort();
  const students = await pullAll(client, 'GetTeacherStudentChanges', token, TESS_AUTH);
  const marks = await pullAll(client, 'GetTeacherAttendanceChanges', token, TESS_AUTH);
  return {
    students: named(students.items.map((s) => s.id)),
    marked: named(marks.items.map((m) => m.student?.id ?? m.student)),
  };
}

const sees = (students: string[]) => ({ students, marked: students });

const NEW_STUDENT = { firstName: 'Ada', lastName: 'Eze', studentId: 'S-3' };

describe("a teacher's reach, kept between requests", () => {
  const s = useServer();

  it('is read once: a second request of hers reads no student again', async () => {
    const w = await school(s.client);
    const app = s.client.server.app;
    const claims = app.tokens.check(w.tess) as TokenClaims;
    const reads = () => {
      const meter = new ReadMeter();
      metered(meter, () => scopeFor(app, claims, 'attendance'));
      return meter.rows;
    };
    expect(reads()).toBeGreaterThanOrEqual(2);
    expect(reads()).toBe(0);
  });

  // Each change runs after Tess has pulled once (her reach is kept); her next pull must show it.
  const cases: [string, (w: School) => Promise<unknown>, ReturnType<typeof sees>][] = [
    ['a subject assigned by the operation', (w) => w.assign([2]), sees([IN_A, IN_B])],
    [
      'a subject assigned by the push',
      (w) =>
        w.pushed('subject_assignments', 'SyncSubjectAssignment', {
          operation: 'create',
          tempId: 'assignment-1',
          data: { teacher: TESS, subject: MATHS, classes: [2] },
        }),
      sees([IN_A, IN_B]),
    ],
    [
      'a subject unassigned by the operation',
      async (w) => {
        // Kept with the assignment first, then the assignment is taken away.
        const made = await w.assign([2]);
        expect(await tessSees(s.client, w.tess)).toEqual(sees([IN_A, IN_B]));
        await w.run(DELETE_SUBJECT_ASSIGNMENT, { id: made.id });
      },
      sees([IN_A]),
    ],
    [
      'a subject unassigned by the push',
      async (w) => {
        const made = await w.assign([2]);
        expect(await tessSees(s.client, w.tess)).toEqual(sees([IN_A, IN_B]));
        await w.pushed('subject_assignments', 'SyncSubjectAssignment', {
          operation: 'delete',
          id: made.id,
        });
      },
      sees([IN_A]),
    ],
    [
      'the class teacher changed by the operation',
      (w) => w.run(SET_CLASS_TEACHER, { classSection: SEC_B, teacher: TESS }),
      sees([IN_B]),
    ],
    [
      'the class teacher changed by the push',
      (w) =>
        w.pushed('teachers', 'SyncTeacher', {
          operation: 'update',
          id: TESS,
          data: { class: SEC_B, classSectionId: SEC_B },
        }),
      sees([IN_B]),
    ],
    [
      'a student moved into her section by the operation',
      (w) => w.run(UPDATE_STUDENT, { input: { id: IN_B, class: SEC_A } }),
      sees([IN_A, IN_B]),
    ],
    [
      'a student moved out of her section by the push',
      (w) =>
        w.pushed('students', 'SyncStudent', {
          operation: 'update',
          id: IN_A,
          data: { class: SEC_B },
        }),
      sees([]),
    ],
    [
      'a student added to her section by the operation',
      async (w) => {
        const made = await w.run(CREATE_STUDENT, { input: { ...NEW_STUDENT, class: SEC_A } });
        await w.mark(made.id);
      },
      sees([IN_A, NEW]),
    ],
    [
      'a student added to her section by the push',
      async (w) => {
        const made = await w.pushed('students', 'SyncStudent', {
          operation: 'create',
          tempId: 'student-1',
          data: { ...NEW_STUDENT, class: SEC_A },
        });
        await w.mark(made);
      },
      sees([IN_A, NEW]),
    ],
    [
      'a student added to another section by the push',
      async (w) => {
        const made = await w.pushed('students', 'SyncStudent', {
          operation: 'create',
          tempId: 'student-1',
          data: { ...NEW_STUDENT, class: SEC_B },
        });
        await w.mark(made);
      },
      sees([IN_A]),
    ],
  ];

  it.each(cases)('follows %s', async (_, change, expected) => {
    const w = await school(s.client);
    expect(await tessSees(s.client, w.tess)).toEqual(sees([IN_A]));
    await change(w);
    expect(await tessSees(s.client, w.tess)).toEqual(expected);
  });

  // The same school seeded again after a reset writes its records under the same sequence
  // numbers: only forgetting the kept reaches shows the new section.
  it('is forgotten by a reset: the same ids seeded again in another section show anew', async () => {
    const first = await school(s.client);
    expect(await tessSees(s.client, first.tess)).toEqual(sees([IN_A]));
    await s.client.control('POST', '/reset');
    const again = await s.client.seed(schoolRecords(SEC_B));
    expect(await tessSees(s.client, again.teachers[0].token)).toEqual(sees([IN_B]));
  });
});
