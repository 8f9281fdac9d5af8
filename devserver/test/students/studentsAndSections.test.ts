/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print } from 'graphql';
import { describe, expect, it } from 'vitest';
import { GET_SCHOOL_HOUSES, UPDATE_STUDENT } from '../../../web/src/sync/operations/students.js';
import {
  CREATE_CLASS_SECTION,
  CREATE_STUDENT,
  DELETE_CLASS_SECTION,
  SET_CLASS_TEACHER,
  UPDATE_CLASS_SECTION,
} from '../../../web/src/features/students/api/studentDocuments.js';
import { codeOf, useServer } from '../support/harness.js';
import { doc } from '../support/syncHelpers.js';

const CLASS = 'c0000000000000000000000a';
const SEC_A = 'a0000000000000000000000a';
const SEC_B = 'a0000000000000000000000b';
const TEACHER = 'e0000000000000000000000a';
const OTHER_TEACHER = 'e0000000000000000000000b';
const MOVED = 'f0000000000000000000000a';
const IN_A = 'f0000000000000000000000b';
const IN_B = 'f0000000000000000000000c';

describe('students and class sections', () => {
  const s = useServer();

  async function school(extra: Record<string, any[]> = {}) {
    const seeded = await s.client.seed({
      school: {
        email: 'head@school.test',
        houses: [
          { id: 'h1', name: 'Red', color: '#f00', motto: 'Courage' },
          { name: 'Blue', color: '#00f' },
        ],
      },
      records: {
        classes: [{ id: CLASS, name: 'JSS 1', classNum: 0, sections: [SEC_A, SEC_B] }],
        class_sections: [
          { id: SEC_A, class: CLASS, section: 'A', students: [] },
          { id: SEC_B, class: CLASS, section: 'b', students: [], classTeacher: OTHER_TEACHER },
        ],
        teachers: [
          { id: TEACHER, email: 't1@school.test', firstName: 'Ada', lastName: 'Obi' },
          {
            id: OTHER_TEACHER,
            email: 't2@school.test',
            firstName: 'Uche',
            lastName: 'Eze',
            class: SEC_B,
          },
        ],
        ...extra,
      },
    });
    const token = (seeded as any).school.token as string;
    const gql = (document: any, variables: Record<string, unknown>) =>
      s.client.gql(print(document), variables, token);
    return { token, gql, id: (seeded as any).school.id as string };
  }

  const read = async (token: string, store: string, field: string, input = {}) =>
    ((await s.client.gql(doc(store), { input }, token)).data as any)[field].items;

  it('registers a student into a section and follows a move to another section', async () => {
    const { gql, token } = await school();
    const created = await gql(CREATE_STUDENT, {
      input: {
        firstName: 'ngozi',
        lastName: 'okafor',
        studentId: 'ok17',
        class: SEC_A,
        subjects: [],
        guardians: [{ name: 'Mrs Okafor', phone: '08012345678' }],
        healthInfo: { allergies: ['dust'], bloodType: 'O+' },
      },
    });
    expect(created.errors).toBeUndefined();
    const student = (created.data as any).createStudent;
    expect(student).toMatchObject({
      firstName: 'ngozi',
      studentId: 'ok17',
      status: 'ACTIVE',
      isActive: true,
      class: { id: SEC_A, section: 'A', class: { id: CLASS, name: 'JSS 1' } },
      guardians: [{ name: 'Mrs Okafor', phone: '08012345678' }],
    });
    expect(student.id).toMatch(/^[0-9a-f]{24}$/);
    let sections = await read(token, 'GetClassSections', 'classSections');
    expect(sections.find((x: any) => x.id === SEC_A).noOfStudents).toBe(1);

    const moved = await gql(UPDATE_STUDENT, {
      input: {
        id: student.id,
        firstName: 'ngozi',
        lastName: 'okafor',
        studentId: 'ok17',
        class: SEC_B,
      },
    });
    expect((moved.data as any).updateStudent.class.id).toBe(SEC_B);
    sections = await read(token, 'GetClassSections', 'classSections');
    expect(sections.find((x: any) => x.id === SEC_A).noOfStudents).toBe(0);
    expect(sections.find((x: any) => x.id === SEC_B).noOfStudents).toBe(1);
  });

  it('refuses a taken student id, a section of no record, and missing names', async () => {
    const { gql } = await school();
    const base = { firstName: 'a', lastName: 'b', studentId: 'st01' };
    expect((await gql(CREATE_STUDENT, { input: base })).errors).toBeUndefined();
    const again = await gql(CREATE_STUDENT, { input: { ...base, studentId: 'ST01' } });
    expect(codeOf(again)).toBe('BAD_USER_INPUT');
    const nowhere = await gql(CREATE_STUDENT, {
      input: { ...base, studentId: 'st02', class: 'f0000000000000000000000f' },
    });
    expect(codeOf(nowhere)).toBe('NOT_FOUND');
    const nameless = await gql(CREATE_STUDENT, { input: { studentId: 'st03' } });
    expect(codeOf(nameless)).toBe('BAD_USER_INPUT');
  });

  it('adds and renames sections, refusing a name the class has in any case', async () => {
    const { gql, token } = await school();
    const dup = await gql(CREATE_CLASS_SECTION, { input: { class: CLASS, section: ' B ' } });
    expect(dup.errors?.[0].message).toBe('Section B already exists in this class.');
    const added = await gql(CREATE_CLASS_SECTION, { input: { class: CLASS, section: ' C ' } });
    expect(added.errors).toBeUndefined();
    expect((added.data as any).createClassSection).toMatchObject({
      section: 'C',
      class: { id: CLASS },
    });
    const tooLong = await gql(CREATE_CLASS_SECTION, {
      input: { class: CLASS, section: 'x'.repeat(21) },
    });
    expect(codeOf(tooLong)).toBe('BAD_USER_INPUT');
    const clash = await gql(UPDATE_CLASS_SECTION, { input: { id: SEC_A, section: 'c' } });
    expect(codeOf(clash)).toBe('BAD_USER_INPUT');
    const same = await gql(UPDATE_CLASS_SECTION, { input: { id: SEC_B, section: 'B' } });
    expect((same.data as any).updateClassSection).toEqual({ id: SEC_B, section: 'B' });
    const classes = await read(token, 'GetClasses', 'classes');
    expect(classes[0].sections.length).toBe(3);
  });

  it('moves a class teacher and keeps the teachers in step', async () => {
    const { gql, token } = await school();
    const set = await gql(SET_CLASS_TEACHER, { classSection: SEC_A, teacher: OTHER_TEACHER });
    expect((set.data as any).setClassTeacher).toEqual({
      id: SEC_A,
      classTeacher: { id: OTHER_TEACHER, firstName: 'Uche', lastName: 'Eze' },
    });
    const sections = await read(token, 'GetClassSections', 'classSections');
    expect(sections.find((x: any) => x.id === SEC_B).classTeacher).toBeNull();
    let teachers = await read(token, 'GetTeachers', 'teachers');
    expect(teachers.find((t: any) => t.id === OTHER_TEACHER).classSectionId ?? null).toBe(SEC_A);

    const cleared = await gql(SET_CLASS_TEACHER, { classSection: SEC_A, teacher: null });
    expect((cleared.data as any).setClassTeacher.classTeacher).toBeNull();
    teachers = await read(token, 'GetTeachers', 'teachers');
    expect(teachers.find((t: any) => t.id === OTHER_TEACHER).classSectionId ?? null).toBeNull();
  });

  it('removes an empty section, refuses one with students or records', async () => {
    const { gql, token } = await school({
      // Marked in section B before the student moved to A.
      students: [
        { id: MOVED, firstName: 'Tayo', lastName: 'Ade', studentId: 'st05', class: SEC_A },
      ],
      attendance: [
        { student: MOVED, class: SEC_B, date: '2026-03-02T00:00:00.000Z', status: 'PRESENT' },
      ],
    });
    const busy = await gql(DELETE_CLASS_SECTION, { id: SEC_B });
    expect((busy.data as any).deleteClassSection).toMatchObject({ success: false, id: SEC_B });
    expect((busy.data as any).deleteClassSection.message).toMatch(
      /attendance, reports or assignments/,
    );
    await gql(CREATE_STUDENT, {
      input: { firstName: 'a', lastName: 'b', studentId: 'st09', class: SEC_A },
    });
    const withStudents = await gql(DELETE_CLASS_SECTION, { id: SEC_A });
    expect((withStudents.data as any).deleteClassSection.success).toBe(false);
    expect((withStudents.data as any).deleteClassSection.message).toMatch(/still has students/);

    const added = await gql(CREATE_CLASS_SECTION, { input: { class: CLASS, section: 'D' } });
    const id = (added.data as any).createClassSection.id;
    const removed = await gql(DELETE_CLASS_SECTION, { id });
    expect((removed.data as any).deleteClassSection).toMatchObject({ success: true, id });
    const sections = await read(token, 'GetClassSections', 'classSections');
    expect(sections.map((x: any) => x.id)).not.toContain(id);
  });

  it('answers only administrators for changes', async () => {
    const seeded = await s.client.seed({
      school: { email: 'other@school.test' },
      teachers: [{ email: 'teach@school.test', password: 'teachpass' }],
    });
    const teacherToken = (seeded as any).teachers[0].token;
    const res = await s.client.gql(
      print(CREATE_CLASS_SECTION),
      { input: { class: CLASS, section: 'Z' } },
      teacherToken,
    );
    expect(codeOf(res)).toBe('FORBIDDEN');
  });

  it("lists the school's houses, each with an id", async () => {
    const { gql, id } = await school();
    const res = await gql(GET_SCHOOL_HOUSES, { schoolId: id });
    expect(res.errors).toBeUndefined();
    const houses = (res.data as any).schoolHouses;
    expect(houses.map((h: any) => [h.name, h.color])).toEqual([
      ['Red', '#f00'],
      ['Blue', '#00f'],
    ]);
    expect(houses[0].id).toBe('h1');
    expect(houses[1].id).toEqual(expect.any(String));
    const elsewhere = await gql(GET_SCHOOL_HOUSES, { schoolId: 'f0000000000000000000000f' });
    expect(codeOf(elsewhere)).toBe('FORBIDDEN');
  });

  it("reads a class's attendance over a date range [from, to)", async () => {
    const day = (d: string) => `2026-03-${d}T00:00:00.000Z`;
    const { token } = await school({
      students: [
        { id: IN_A, firstName: 'Efe', lastName: 'Okon', studentId: 'st06', class: SEC_A },
        { id: IN_B, firstName: 'Musa', lastName: 'Bello', studentId: 'st07', class: SEC_B },
      ],
      attendance: [
        { student: IN_A, class: SEC_A, date: day('01'), status: 'PRESENT' },
        { student: IN_A, class: SEC_A, date: day('02'), status: 'ABSENT' },
        { student: IN_A, class: SEC_A, date: day('03'), status: 'LATE' },
        { student: IN_B, class: SEC_B, date: day('02'), status: 'PRESENT' },
      ],
    });
    const from = await read(token, 'GetAttendance', 'attendance', {
      class: SEC_A,
      dateFrom: '2026-03-02',
    });
    expect(from.map((r: any) => r.status).sort()).toEqual(['ABSENT', 'LATE']);
    const window = await read(token, 'GetAttendance', 'attendance', {
      class: SEC_A,
      dateFrom: '2026-03-02',
      dateTo: '2026-03-03',
    });
    expect(window.map((r: any) => r.status)).toEqual(['ABSENT']);
  });
});
