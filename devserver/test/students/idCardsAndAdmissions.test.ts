/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print } from 'graphql';
import { describe, expect, it } from 'vitest';
import {
  ADMISSION_ACCESS_CODES,
  CREATE_STUDENT_RECORD,
  ENTRANCE_EXAM_PAPERS,
  MAKE_ACCESS_CODES,
  STUDENT_ROWS,
  UPDATE_STUDENT_RECORD,
} from '../../../web/src/features/students/api/delegatedStudentDocuments.js';
import { CLASS_SECTION_OPTIONS } from '../../../web/src/sync/operations/delegatedStudentDocuments.js';
import {
  GATE_STAFF,
  ISSUE_STAFF_CARDS,
  ISSUE_STUDENT_CARDS,
  REISSUE_STUDENT_CARD,
  SET_GATE_OFFICER,
  STAFF_CARDS,
  STUDENT_CARDS,
} from '../../../web/src/features/students/api/idCardDocuments.js';
import {
  ID_CARD_SETTINGS,
  UPDATE_ID_CARD_SETTINGS,
} from '../../../web/src/sync/operations/idCardDocuments.js';
import { useServer } from '../support/harness.js';

const CLASS = 'c0000000000000000000000a';
const OLD_CLASS = 'c0000000000000000000000b';
const SEC = 'a0000000000000000000000a';
const OLD_SEC = 'a0000000000000000000000b';
const EXAM = 'd0000000000000000000000a';
const PAPER = 'd0000000000000000000000b';
const SESSION = 'd0000000000000000000000c';
const TERM = 'd0000000000000000000000d';

// Each case seeds four signed-up staff accounts: slow on a busy machine.
describe('ID cards and the delegated student screens', { timeout: 60_000 }, () => {
  const s = useServer();

  async function school() {
    const seeded: any = await s.client.seed({
      school: { email: 'head@school.test' },
      teachers: [{ email: 't@school.test', firstName: 'Ada', lastName: 'Obi' }],
      staff: [
        {
          email: 'adm@school.test',
          firstName: 'Musa',
          lastName: 'Bello',
          permissions: ['MANAGE_ADMISSIONS'],
        },
        {
          email: 'stu@school.test',
          firstName: 'Ngozi',
          lastName: 'Okafor',
          permissions: ['MANAGE_STUDENTS'],
        },
        {
          email: 'sec@school.test',
          firstName: 'Sani',
          lastName: 'Guard',
          role: 'SECURITY',
          nonTeachingRole: 'SECURITY',
        },
      ],
      records: {
        classes: [
          { id: CLASS, name: 'SS 3', sections: [SEC], status: 'ACTIVE' },
          { id: OLD_CLASS, name: 'Old', sections: [OLD_SEC], status: 'RETIRED' },
        ],
        class_sections: [
          { id: SEC, class: CLASS, section: 'B', students: [] },
          { id: OLD_SEC, class: OLD_CLASS, section: 'A', students: [] },
        ],
        students: [
          {
            firstName: 'chidi',
            lastName: 'eze',
            studentId: 'ss3/1',
            class: SEC,
            guardians: [{ name: 'mama eze', phone: '080' }],
          },
          {
            firstName: 'bola',
            lastName: 'ade',
            studentId: 'ss3/2',
            class: SEC,
            cardText: 'OLD',
            cardIssuedAt: '2026-01-01T00:00:00.000Z',
          },
          {
            firstName: 'kemi',
            lastName: 'candidate',
            studentId: 'ext/1',
            isExternalCandidate: true,
          },
        ],
        sessions: [{ id: SESSION, year: 2026, terms: [TERM] }],
        terms: [{ id: TERM, name: 'Third Term', session: SESSION }],
        exams: [
          { id: EXAM, name: 'Entrance 2027', category: 'ENTRANCE', session: SESSION, term: TERM },
        ],
        exam_types: [{ id: PAPER, exam: EXAM, type: 'Paper 1' }],
      },
    });
    const as =
      (token: string) =>
      (document: any, variables: Record<string, unknown> = {}) =>
        s.client.gql(print(document), variables, token);
    return {
      admin: as(seeded.school.token),
      teacher: as(seeded.teachers[0].token),
      admissions: as(seeded.staff[0].token),
      studentsStaff: as(seeded.staff[1].token),
      guard: as(seeded.staff[2].token),
      schoolId: seeded.school.id as string,
      staffIds: seeded.staff.map((x: any) => x.id) as string[],
    };
  }

  it('keeps the card settings, refusing sizes a card maker cannot cut', async () => {
    const { admin, teacher } = await school();
    expect((await admin(ID_CARD_SETTINGS)).data!.idCardSettings).toMatchObject({
      preset: 'CR80',
      widthMm: 85.6,
    });
    const saved = await admin(UPDATE_ID_CARD_SETTINGS, {
      input: { preset: 'CR100', widthMm: '98.5', heightMm: 67, bleedMm: 3, extra: 1 },
    });
    expect(saved.data!.updateIdCardSettings).toMatchObject({
      preset: 'CR100',
      widthMm: 98.5,
      bleedMm: 3,
    });
    expect((await admin(ID_CARD_SETTINGS)).data!.idCardSettings).toMatchObject({
      preset: 'CR100',
      bleedMm: 3,
    });
    const bad = await admin(UPDATE_ID_CARD_SETTINGS, { input: { bleedMm: 6 } });
    expect(bad.errors?.[0].message).toBe('Bleed must be between 0 and 5 mm.');
    expect((await teacher(ID_CARD_SETTINGS)).errors?.[0].extensions.code).toBe('FORBIDDEN');
  });

  it('lists student cards and issues codes only to the students without one', async () => {
    const { admin } = await school();
    const cards = (await admin(STUDENT_CARDS)).data!.studentCards as any[];
    expect(cards.map((c) => c.firstName)).toEqual(['bola', 'chidi']);
    const chidi = cards.find((c) => c.firstName === 'chidi');
    expect(chidi).toMatchObject({
      classLabel: 'SS 3 B',
      guardianName: 'mama eze',
      guardianPhone: '080',
      cardText: null,
    });
    const issued = (await admin(ISSUE_STUDENT_CARDS, { studentIds: cards.map((c) => c.id) })).data!
      .issueStudentCards as any[];
    expect(issued.map((i) => i.id)).toEqual([chidi.id]);
    expect(issued[0].cardText).toMatch(/^TVH-S-/);
    const bola = cards.find((c) => c.firstName === 'bola');
    const again = (await admin(REISSUE_STUDENT_CARD, { studentId: bola.id })).data!
      .reissueStudentCard as any;
    expect(again.cardText).not.toBe('OLD');
    const after = (await admin(STUDENT_CARDS)).data!.studentCards as any[];
    expect(after.find((c) => c.id === bola.id).cardText).toBe(again.cardText);
  });

  it('issues staff cards and changes gate officers; security guards are officers already', async () => {
    const { admin, admissions, staffIds } = await school();
    const staff = (await admin(STAFF_CARDS)).data!.staffCards as any[];
    expect(staff.map((c) => c.staffType).sort()).toEqual([
      'NonTeachingStaff',
      'NonTeachingStaff',
      'NonTeachingStaff',
      'Teacher',
    ]);
    const issued = (await admin(ISSUE_STAFF_CARDS, { staffIds: [staffIds[0]] })).data!
      .issueStaffCards as any[];
    expect(issued).toHaveLength(1);
    expect(
      (await admin(STAFF_CARDS, { staffType: 'Teacher' })).data!.staffCards as any[],
    ).toHaveLength(1);

    const gate = (await admin(GATE_STAFF)).data!.gateStaff as any[];
    expect(gate.filter((g) => g.isGateOfficer).map((g) => g.firstName)).toEqual(['Sani']);
    const set = await admin(SET_GATE_OFFICER, { staffId: staffIds[0], enabled: true });
    expect(set.data!.setGateOfficer).toMatchObject({ id: staffIds[0], isGateOfficer: true });
    expect(
      (await admissions(SET_GATE_OFFICER, { staffId: staffIds[0], enabled: false })).errors?.[0]
        .extensions.code,
    ).toBe('FORBIDDEN');
  });

  it('lets staff with the permission read, add and correct students; others are refused', async () => {
    const { admissions, studentsStaff, guard, teacher, schoolId } = await school();
    const rows = (
      await studentsStaff(STUDENT_ROWS, {
        input: { school: schoolId, isExternalCandidate: false, limit: 100 },
      })
    ).data!.students as any;
    expect(rows.total).toBe(2);
    expect(rows.items[0].class).toMatchObject({ section: 'B', class: { name: 'SS 3' } });
    const candidates = (
      await admissions(STUDENT_ROWS, { input: { school: schoolId, isExternalCandidate: true } })
    ).data!.students as any;
    expect(candidates.items.map((c: any) => c.firstName)).toEqual(['kemi']);
    const options = (
      await admissions(CLASS_SECTION_OPTIONS, { input: { school: schoolId, limit: 300 } })
    ).data!.classSections as any;
    expect(options.items).toHaveLength(2);

    const made = await admissions(CREATE_STUDENT_RECORD, {
      input: {
        school: schoolId,
        studentId: 'new/1',
        firstName: 'Ife',
        lastName: 'Ola',
        email: 'ife@x.test',
        class: SEC,
      },
    });
    expect((made.data!.createStudent as any).id).toMatch(/^[0-9a-f]{24}$/);
    expect(
      (
        await admissions(UPDATE_STUDENT_RECORD, {
          input: { id: (made.data!.createStudent as any).id, isActive: false },
        })
      ).errors?.[0].extensions.code,
    ).toBe('FORBIDDEN');
    const changed = await studentsStaff(UPDATE_STUDENT_RECORD, {
      input: { id: (made.data!.createStudent as any).id, isActive: false },
    });
    expect(changed.errors).toBeUndefined();

    expect(
      (await guard(STUDENT_ROWS, { input: { school: schoolId } })).errors?.[0].extensions.code,
    ).toBe('FORBIDDEN');
    expect(
      (
        await guard(CREATE_STUDENT_RECORD, {
          input: { studentId: 'x', firstName: 'a', lastName: 'b' },
        })
      ).errors?.[0].extensions.code,
    ).toBe('FORBIDDEN');
    // A teacher without the permission still reads as before: only their own classes.
    const own = (await teacher(STUDENT_ROWS, { input: { school: schoolId } })).data!
      .students as any;
    expect(own.items).toHaveLength(0);
  });

  it('makes entrance-exam access codes for staff holding MANAGE_ADMISSIONS', async () => {
    const { admissions, studentsStaff, schoolId } = await school();
    const papers = (await admissions(ENTRANCE_EXAM_PAPERS, { school: schoolId })).data!
      .entranceExamPapers as any[];
    expect(papers).toEqual([{ id: PAPER, name: 'Entrance 2027 · Paper 1' }]);
    const made = await admissions(MAKE_ACCESS_CODES, {
      input: {
        school: schoolId,
        examTypeId: PAPER,
        count: 12,
        maxUsesPerCode: 2,
        expiresAt: '2027-01-31T22:59:59.000Z',
      },
    });
    expect(made.data!.generateExamAccessCodes as any[]).toHaveLength(12);
    const codes = (
      await admissions(ADMISSION_ACCESS_CODES, {
        input: { school: schoolId, examTypeId: PAPER, limit: 500 },
      })
    ).data!.examAccessCodes as any;
    expect(codes.total).toBe(12);
    expect(codes.items[0]).toMatchObject({
      maxUses: 2,
      usesCount: 0,
      isActive: true,
      expiresAt: '2027-01-31T22:59:59.000Z',
    });
    expect(
      (await admissions(MAKE_ACCESS_CODES, { input: { examTypeId: PAPER, count: 900 } }))
        .errors?.[0].message,
    ).toBe('Make between 1 and 500 codes at a time.');
    expect(
      (await studentsStaff(MAKE_ACCESS_CODES, { input: { examTypeId: PAPER, count: 1 } }))
        .errors?.[0].extensions.code,
    ).toBe('FORBIDDEN');
  });
});
