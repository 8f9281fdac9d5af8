/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { describe, expect, it } from 'vitest';
import { useServer } from '../support/harness.js';
import { changeId, pull, push } from '../support/syncHelpers.js';

const SECTION_A = 'aaaaaaaaaaaaaaaaaaaaaaaa';
const SECTION_B = 'bbbbbbbbbbbbbbbbbbbbbbbb';
const SUBJECT = 'dddddddddddddddddddddddd';
const CLASS = 'cccccccccccccccccccccccc';

/** A school with a student in each of two sections and a teacher of section A only. */
async function schoolWithTeacher(s: ReturnType<typeof useServer>) {
  const { school, records } = await s.client.seed({
    records: {
      classes: [{ id: CLASS, name: 'JSS 1', sections: [SECTION_A, SECTION_B] }],
      class_sections: [
        { id: SECTION_A, class: CLASS, section: 'A' },
        { id: SECTION_B, class: CLASS, section: 'B' },
      ],
      students: [
        { firstName: 'InA', lastName: 'X', studentId: 'JS1-001', class: SECTION_A },
        { firstName: 'InB', lastName: 'X', studentId: 'JS1-002', class: SECTION_B },
      ],
    },
  });
  const seeded = (await s.client.control('POST', '/seed', {
    schoolId: school.id,
    teachers: [
      {
        email: 't@school.test',
        password: 'teachpass',
        firstName: 'Tess',
        classSectionId: SECTION_A,
        subjects: [{ subject: SUBJECT, classes: [SECTION_A] }],
        effectivePermissions: ['attendance'],
        role: 'teacher',
      },
    ],
  })) as any;
  const teacher = seeded.teachers[0] as { id: string; token: string };
  const [inA, inB] = records.students;
  return { school, teacher, inA, inB, auth: { id: teacher.id, type: 'teacher' } };
}

// Each record made here is of a day of its own: a store kept once per student and day (or week)
// would take a second record of the same day as the first's next version.
let days = 0;
const nextDay = () => new Date(Date.UTC(2026, 9, 5 + days++)).toISOString();

// Push operation, store, and the record fields that place a record with a student or class
// (with the fields every computer's table requires).
const SCOPED_PUSHES: Array<[string, string, (student: string, section: string) => object]> = [
  ['SyncTeacherGradeRecord', 'grade_records', (student) => ({ student, score: 70 })],
  [
    'SyncTeacherAttendance',
    'attendance',
    (student) => ({ studentId: student, status: 'PRESENT', date: nextDay() }),
  ],
  [
    'SyncTeacherAssignment',
    'assignments',
    (_s, section) => ({ classSection: section, title: 'T' }),
  ],
  [
    'SyncTeacherWeeklyReport',
    'weekly_reports',
    (student) => {
      const weekStart = nextDay();
      return { student, summary: 'Fine', weekStart, weekEnd: weekStart };
    },
  ],
  [
    'SyncTeacherDailyReport',
    'daily_reports',
    (student) => ({ student, note: 'Fine', date: nextDay() }),
  ],
  ['SyncTeacherTerminalReport', 'terminal_reports', (student) => ({ student, remark: 'Good' })],
  ['SyncTeacherMidTermReport', 'mid_term_reports', (student) => ({ student, remark: 'Good' })],
  ['SyncTeacherTimetable', 'timetables', (_s, section) => ({ classSection: section, days: [] })],
];

describe("a teacher's pushes", () => {
  const s = useServer();

  it.each(SCOPED_PUSHES)(
    '%s reaches only records of the teacher’s classes',
    async (operation, store, place) => {
      const { school, teacher, inA, inB, auth } = await schoolWithTeacher(s);
      const kinds = async (changes: Record<string, unknown>[]) => {
        const result = await push(s.client, operation, teacher.token, auth, store, changes);
        return changes.map((c) => {
          const entry = result.conflicts.find((x) => x.id === (c.id ?? c.tempId));
          return entry ? entry.kind : 'ACCEPTED';
        });
      };
      // Records the administrator made, one in each section.
      const made = (await s.client.control('POST', '/seed', {
        schoolId: school.id,
        records: { [store]: [place(inA, SECTION_A), place(inB, SECTION_B)] },
      })) as any;
      const [mine, theirs] = made.records[store] as string[];

      expect(
        await kinds([
          {
            changeId: changeId(),
            tempId: 'local_in',
            operation: 'create',
            data: place(inA, SECTION_A),
          },
          {
            changeId: changeId(),
            tempId: 'local_out',
            operation: 'create',
            data: place(inB, SECTION_B),
          },
          { changeId: changeId(), id: mine, operation: 'update', data: { comment: 'mine' } },
          { changeId: changeId(), id: theirs, operation: 'update', data: { comment: 'theirs' } },
          { changeId: changeId(), id: theirs, operation: 'delete' },
        ]),
      ).toEqual(['ACCEPTED', 'REJECTED', 'ACCEPTED', 'REJECTED', 'REJECTED']);
      // Moving a record of one's own class to another class reaches past the scope too.
      expect(
        await kinds([
          { changeId: changeId(), id: mine, operation: 'update', data: place(inB, SECTION_B) },
        ]),
      ).toEqual(['REJECTED']);

      const { records } = (await s.client.control(
        'GET',
        `/records?store=${store}&school=${school.id}`,
      )) as any;
      const other = records.find((r: any) => r.id === theirs);
      expect(other._deleted).toBeFalsy();
      expect(other.comment).toBeUndefined();
    },
  );

  it.each([
    ['effectivePermissions', ['attendance', 'finance']],
    ['classSectionId', SECTION_B],
    ['classSection', { id: SECTION_B }],
    ['subjects', [{ subject: SUBJECT, classes: [SECTION_B] }]],
    ['subjects', ['eeeeeeeeeeeeeeeeeeeeeeee']],
    ['role', 'admin'],
    ['school', 'ffffffffffffffffffffffff'],
    ['status', 'PENDING'],
    ['isActive', false],
    ['staffType', 'NON_TEACHING_STAFF'],
  ])('refuses a change of %s on the own profile', async (field, value) => {
    const { school, teacher, auth } = await schoolWithTeacher(s);
    const result = await push(s.client, 'SyncTeacherProfile', teacher.token, auth, 'teachers', [
      {
        changeId: changeId(),
        id: teacher.id,
        operation: 'update',
        data: { [field]: value, phone: '1' },
      },
    ]);
    expect(result.conflicts).toHaveLength(1);
    expect(result.conflicts[0]).toMatchObject({ id: teacher.id, kind: 'REJECTED' });
    expect(result.conflicts[0].reason).toContain(field);
    const { records } = (await s.client.control(
      'GET',
      `/records?store=teachers&school=${school.id}`,
    )) as any;
    const me = records.find((r: any) => r.id === teacher.id);
    expect(me.phone).toBeUndefined();
    expect(me.classSectionId).toBe(SECTION_A);
  });

  it('saves other fields of the own profile, with access fields sent unchanged kept as stored', async () => {
    const { school, teacher, auth } = await schoolWithTeacher(s);
    const result = await push(s.client, 'SyncTeacherProfile', teacher.token, auth, 'teachers', [
      {
        changeId: changeId(),
        id: teacher.id,
        operation: 'update',
        // A client's copy keeps the subjects as their ids only.
        data: { phone: '0801', firstName: 'Tessa', subjects: [SUBJECT], classSectionId: SECTION_A },
      },
    ]);
    expect(result.conflicts).toEqual([]);
    const page = await pull(s.client, 'GetTeacherProfileChanges', teacher.token, auth);
    expect(page.items[0].firstName).toBe('Tessa');
    const { records } = (await s.client.control(
      'GET',
      `/records?store=teachers&school=${school.id}`,
    )) as any;
    const me = records.find((r: any) => r.id === teacher.id);
    expect(me.phone).toBe('0801');
    expect(me.subjects).toEqual([{ subject: SUBJECT, classes: [SECTION_A] }]);
  });
});
