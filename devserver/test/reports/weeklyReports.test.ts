/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print, type DocumentNode } from 'graphql';
import { describe, expect, it } from 'vitest';
import * as docs from '../../../web/src/features/reports/api/weeklyReportDocuments.js';
import { codeOf, useServer } from '../support/harness.js';
import { clockAt, schoolZone } from '../support/schoolZone.js';
import { changeId, doc, pull, push } from '../support/syncHelpers.js';

const CLASS = 'c0000000000000000000000a';
const SEC = 'a0000000000000000000000a';
const OTHER_SEC = 'a0000000000000000000000b';
const TERM = 'd0000000000000000000000a';
const TEACHER = 'e0000000000000000000000a';
const MATHS = 'f0000000000000000000000a';
const EFE = 'b0000000000000000000000a';
const MUSA = 'b0000000000000000000000b';
const BOLA = 'b0000000000000000000000c';
const MONDAY = '2026-10-05';
const FRIDAY = '2026-10-09';

const report = (
  id: string,
  student: string,
  status: string,
  extra: Record<string, unknown> = {},
) => ({
  id,
  student,
  class: SEC,
  teacher: TEACHER,
  term: TERM,
  weekStart: MONDAY,
  weekEnd: FRIDAY,
  status,
  isSent: false,
  teacherComments: '',
  strengths: ['Reading'],
  ...extra,
});

const R1 = '10000000000000000000000a';
const R2 = '10000000000000000000000b';
const R3 = '10000000000000000000000c';

describe('weekly reports', () => {
  const s = useServer();

  async function school(reports: Record<string, unknown>[] = [], more: Record<string, any> = {}) {
    const seeded = await s.client.seed({
      teachers: [
        { id: TEACHER, email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi', class: SEC },
      ],
      records: {
        classes: [{ id: CLASS, name: 'JSS 1', sections: [SEC, OTHER_SEC] }],
        class_sections: [
          { id: SEC, class: CLASS, section: 'A', classTeacher: TEACHER, students: [EFE, MUSA] },
          { id: OTHER_SEC, class: CLASS, section: 'B', students: [BOLA] },
        ],
        terms: [{ id: TERM, name: 'First Term', start: '2026-09-07', end: '2026-12-11' }],
        subjects: [{ id: MATHS, name: 'Mathematics' }],
        students: [
          { id: EFE, firstName: 'Efe', lastName: 'Okon', studentId: 's1', class: SEC },
          { id: MUSA, firstName: 'Musa', lastName: 'Bello', studentId: 's2', class: SEC },
          { id: BOLA, firstName: 'Bola', lastName: 'Ojo', studentId: 's3', class: OTHER_SEC },
        ],
        ...(reports.length ? { weekly_reports: reports } : {}),
        ...more,
      },
    });
    const admin = seeded.school.token;
    const teacher = seeded.teachers[0].token;
    const gql = async (d: DocumentNode, variables: Record<string, unknown>, token = admin) =>
      s.client.gql(print(d), variables, token);
    const stored = async () =>
      ((await s.client.control('GET', '/records?store=weekly_reports')).records as any[]).filter(
        (r) => !r._deleted,
      );
    return { admin, teacher, schoolId: seeded.school.id, gql, stored };
  }

  it('reads the school list by its filters, newest first, with the whole report', async () => {
    const { admin, teacher, schoolId } = await school([
      report(R1, EFE, 'SUBMITTED', { teacherComments: '<p>Kind</p>' }),
      report(R2, MUSA, 'DRAFT', { weekStart: '2026-09-28', weekEnd: '2026-10-02' }),
      report(R3, BOLA, 'SUBMITTED', { class: OTHER_SEC, teacher: null }),
    ]);
    const ids = async (input: Record<string, unknown>, token = admin) => {
      const res = await s.client.gql(
        doc('GetWeeklyReports'),
        { input: { ...input, limit: 200 } },
        token,
      );
      expect(res.errors, JSON.stringify(input)).toBeUndefined();
      return (res.data as any).weeklyReports.items.map((r: any) => r.id).sort();
    };
    const cases: [Record<string, unknown>, string[]][] = [
      [{ school: schoolId, status: 'SUBMITTED' }, [R1, R3]],
      [{ class: SEC }, [R1, R2]],
      [{ weekStart: MONDAY }, [R1, R3]],
      [{ weekEnd: '2026-10-02' }, [R2]],
      [{ student: EFE, term: TERM }, [R1]],
    ];
    for (const [input, expected] of cases) expect(await ids(input)).toEqual(expected.sort());
    // A teacher reads only their own class's reports.
    expect(await ids({}, teacher)).toEqual([R1, R2].sort());

    const res = await s.client.gql(doc('GetWeeklyReports'), { input: { student: EFE } }, admin);
    const page = (res.data as any).weeklyReports;
    expect(page).toMatchObject({ total: 1, page: 1, hasMore: false });
    expect(page.items[0]).toMatchObject({
      teacherComments: '<p>Kind</p>',
      strengths: ['Reading'],
      student: { id: EFE, firstName: 'Efe', studentId: 's1' },
    });
  });

  it('reads one class week and pages by limit', async () => {
    const { gql } = await school([
      report(R1, EFE, 'SUBMITTED'),
      report(R2, MUSA, 'DRAFT', { weekStart: '2026-09-28', weekEnd: '2026-10-02' }),
    ]);
    const res = await gql(docs.GET_CLASS_WEEKLY_REPORTS, {
      input: { class: SEC, term: TERM, weekStart: '2026-10-07', limit: 200 },
    });
    expect(res.errors).toBeUndefined();
    const page = (res.data as any).classWeeklyReports;
    expect(page.items.map((r: any) => r.id)).toEqual([R1]);
    expect(page.items[0].class).toMatchObject({ id: SEC, section: 'A', class: { name: 'JSS 1' } });
    const bad = await gql(docs.GET_CLASS_WEEKLY_REPORTS, {
      input: { class: SEC, weekStart: 'soon' },
    });
    expect(codeOf(bad)).toBe('BAD_USER_INPUT');
  });

  it('makes, edits and soft-deletes a hand-made report, checking what it is given', async () => {
    const { gql, teacher, stored, admin, schoolId } = await school();
    const created = await gql(
      docs.CREATE_WEEKLY_REPORT,
      {
        input: {
          student: EFE,
          class: SEC,
          teacher: TEACHER,
          term: TERM,
          school: schoolId,
          weekStart: '2026-10-07T10:00:00.000Z',
          weekEnd: FRIDAY,
          teacherComments: 'Settled in well',
          strengths: [' Reading ', ''],
          behavioralNotes: {
            attendance: { daysPresent: 4, totalSchoolDays: 5 },
            conduct: 'EXEMPLARY',
          },
        },
      },
      teacher,
    );
    expect(created.errors).toBeUndefined();
    const made = (created.data as any).createWeeklyReport;
    expect(made).toMatchObject({
      status: 'DRAFT',
      weekStart: MONDAY,
      weekEnd: FRIDAY,
      isAutoGenerated: false,
      attendancePercentage: 80,
      strengths: ['Reading'],
      teacherComments: 'Settled in well',
    });
    const again = await gql(
      docs.CREATE_WEEKLY_REPORT,
      { input: { student: EFE, class: SEC, term: TERM, weekStart: MONDAY } },
      teacher,
    );
    expect(codeOf(again)).toBe('BAD_USER_INPUT');

    const refused: [Record<string, unknown>, RegExp][] = [
      [{ academicProgress: [{ subject: MATHS, averageGrade: 101 }] }, /Mathematics: the grade/],
      [{ behavioralNotes: { behavioralPoints: 'ten' } }, /Behaviour points/],
      [{ status: 'REVIEWED' }, /status/],
      [{ behavioralNotes: { conduct: 'WILD' } }, /Conduct/],
    ];
    for (const [input, message] of refused) {
      const res = await gql(
        docs.UPDATE_WEEKLY_REPORT,
        { input: { id: made.id, ...input } },
        teacher,
      );
      expect(codeOf(res), JSON.stringify(input)).toBe('BAD_USER_INPUT');
      expect(res.errors?.[0].message).toMatch(message);
    }
    const updated = await gql(
      docs.UPDATE_WEEKLY_REPORT,
      {
        input: {
          id: made.id,
          status: 'SUBMITTED',
          overallPerformance: 'GOOD',
          academicProgress: [{ subject: MATHS, averageGrade: 72, manualComment: 'Solid' }],
        },
      },
      teacher,
    );
    expect(updated.errors).toBeUndefined();
    expect((updated.data as any).updateWeeklyReport).toMatchObject({
      status: 'SUBMITTED',
      overallPerformance: 'GOOD',
      teacherComments: 'Settled in well',
      academicProgress: [
        { subject: { name: 'Mathematics' }, averageGrade: 72, manualComment: 'Solid' },
      ],
    });
    expect((updated.data as any).updateWeeklyReport.submittedAt).toBeTruthy();

    // Only auto-generated and draft reports may go; the school keeps a deleted one.
    const submitted = await gql(docs.DELETE_WEEKLY_REPORT, { id: made.id }, admin);
    expect(codeOf(submitted)).toBe('BAD_USER_INPUT');
    await gql(docs.UPDATE_WEEKLY_REPORT, { input: { id: made.id, status: 'DRAFT' } }, teacher);
    const auth = { id: schoolId, type: 'admin' };
    const before = await pull(s.client, 'GetWeeklyReportChanges', admin, auth);
    const gone = await gql(docs.DELETE_WEEKLY_REPORT, { id: made.id }, teacher);
    expect((gone.data as any).deleteWeeklyReport).toEqual({
      success: true,
      message: 'Report deleted',
    });
    expect(await stored()).toEqual([]);
    const twice = await gql(docs.DELETE_WEEKLY_REPORT, { id: made.id }, admin);
    expect(codeOf(twice)).toBe('NOT_FOUND');
    const pulled = await pull(s.client, 'GetWeeklyReportChanges', admin, auth, {
      since: before.lastSync,
    });
    expect(pulled.items).toEqual([expect.objectContaining({ id: made.id, _deleted: true })]);
  });

  it('keeps teachers to their class and away from acknowledged reports', async () => {
    const { gql, teacher } = await school([
      report(R1, EFE, 'ACKNOWLEDGED'),
      report(R3, BOLA, 'DRAFT', { class: OTHER_SEC, teacher: null }),
    ]);
    const cases: [DocumentNode, Record<string, unknown>, string][] = [
      [docs.UPDATE_WEEKLY_REPORT, { input: { id: R1, teacherComments: 'x' } }, 'FORBIDDEN'],
      [docs.UPDATE_WEEKLY_REPORT, { input: { id: R3, teacherComments: 'x' } }, 'NOT_FOUND'],
      [
        docs.REVIEW_WEEKLY_REPORT,
        { id: R1, reviewerId: TEACHER, reviewerModel: 'Teacher' },
        'FORBIDDEN',
      ],
      [
        docs.CREATE_WEEKLY_REPORT,
        { input: { student: BOLA, class: OTHER_SEC, term: TERM, weekStart: MONDAY } },
        'FORBIDDEN',
      ],
    ];
    for (const [d, variables, code] of cases) {
      expect(codeOf(await gql(d, variables, teacher)), JSON.stringify(variables)).toBe(code);
    }
    const byAdmin = await gql(docs.UPDATE_WEEKLY_REPORT, {
      input: { id: R1, teacherComments: 'ok' },
    });
    expect((byAdmin.data as any).updateWeeklyReport.teacherComments).toBe('ok');
  });

  it('moves one report only as the status table allows', async () => {
    const { gql, schoolId } = await school([
      report(R1, EFE, 'SUBMITTED'),
      report(R2, MUSA, 'DRAFT'),
    ]);
    const review = (id: string) =>
      gql(docs.REVIEW_WEEKLY_REPORT, { id, reviewerId: schoolId, reviewerModel: 'School' });
    const acknowledge = (id: string) =>
      gql(docs.ACKNOWLEDGE_WEEKLY_REPORT, {
        id,
        acknowledgerId: schoolId,
        acknowledgerModel: 'School',
      });
    const send = (id: string) => gql(docs.SEND_WEEKLY_REPORT, { id });
    const submit = (id: string) => gql(docs.SUBMIT_WEEKLY_REPORT, { id });
    const steps: [() => Promise<any>, string | null, Record<string, unknown> | null][] = [
      [() => acknowledge(R1), 'BAD_USER_INPUT', null],
      [() => send(R1), 'BAD_USER_INPUT', null],
      [() => review(R1), null, { status: 'REVIEWED' }],
      [() => review(R1), 'BAD_USER_INPUT', null],
      [() => send(R1), null, { status: 'REVIEWED', isSent: true }],
      [() => send(R1), 'BAD_USER_INPUT', null],
      [() => acknowledge(R1), null, { status: 'ACKNOWLEDGED', isSent: true }],
      [() => review(R2), 'BAD_USER_INPUT', null],
      [() => submit(R2), null, { status: 'SUBMITTED' }],
      [() => submit(R2), 'BAD_USER_INPUT', null],
    ];
    for (const [i, [step, code, fields]] of steps.entries()) {
      const res = await step();
      expect(codeOf(res), `step ${i}`).toBe(code ?? undefined);
      if (fields) expect(Object.values(res.data)[0], `step ${i}`).toMatchObject(fields);
    }
  });

  it('moves in bulk only what may move and answers just those', async () => {
    const { gql, schoolId } = await school([
      report(R1, EFE, 'SUBMITTED'),
      report(R2, MUSA, 'DRAFT'),
      report(R3, BOLA, 'REVIEWED', { class: OTHER_SEC, teacher: null, isSent: true }),
    ]);
    const bulkReview = await gql(docs.BULK_REVIEW_WEEKLY_REPORTS, {
      ids: [R1, R2, R3, 'ffffffffffffffffffffffff'],
      reviewerId: schoolId,
      reviewerModel: 'School',
    });
    expect(
      (bulkReview.data as any).bulkReviewWeeklyReports.map((r: any) => [r.id, r.status]),
    ).toEqual([[R1, 'REVIEWED']]);
    const bulkSend = await gql(docs.BULK_SEND_WEEKLY_REPORTS, { ids: [R1, R2, R3] });
    expect((bulkSend.data as any).bulkSendWeeklyReports.map((r: any) => r.id)).toEqual([R1]);
    const bulkAck = await gql(docs.BULK_ACKNOWLEDGE_WEEKLY_REPORTS, {
      ids: [R1, R2, R3],
      acknowledgerId: schoolId,
      acknowledgerModel: 'School',
    });
    expect((bulkAck.data as any).bulkAcknowledgeWeeklyReports.map((r: any) => r.id).sort()).toEqual(
      [R1, R3].sort(),
    );
  });

  describe('generation', () => {
    /** What asks for Efe's report of a week, made again if made before. */
    const efesReport = (schoolId: string, more: Record<string, unknown> = {}) => ({
      input: {
        studentId: EFE,
        classSectionId: SEC,
        teacherId: TEACHER,
        termId: TERM,
        schoolId,
        force: true,
        ...more,
      },
    });

    const WEEK_RECORDS = {
      attendance: [
        ['2026-10-05', 'PRESENT'],
        ['2026-10-06', 'LATE'],
        ['2026-10-07', 'ABSENT'],
        ['2026-10-08', 'EXCUSED'],
        ['2026-10-09', 'PRESENT'],
        ['2026-10-12', 'ABSENT'],
      ].map(([date, status]) => ({
        student: EFE,
        class: SEC,
        term: TERM,
        date: `${date}T00:00:00.000Z`,
        status,
      })),
      grade_records: [
        {
          student: EFE,
          subject: MATHS,
          percentage: 80,
          date: '2026-10-06T09:00:00.000Z',
          type: 'QUIZ',
        },
        {
          student: EFE,
          subject: MATHS,
          percentage: 60,
          date: '2026-10-07T09:00:00.000Z',
          type: 'TEST',
        },
        {
          student: EFE,
          subject: MATHS,
          percentage: 10,
          date: '2026-10-13T09:00:00.000Z',
          type: 'TEST',
        },
      ],
      assignments: [
        {
          title: 'Fractions',
          class: SEC,
          subject: MATHS,
          dueDate: '2026-10-08T12:00:00.000Z',
          totalPoints: 20,
          gradeEntries: [{ student: EFE, score: 15 }],
        },
        { title: 'Later', class: SEC, subject: MATHS, dueDate: '2026-10-15T12:00:00.000Z' },
      ],
    };

    it("builds a student's week from attendance, grades and homework", async () => {
      const { gql, teacher, schoolId } = await school([], WEEK_RECORDS);
      const res = await gql(
        docs.AUTO_GENERATE_STUDENT_WEEKLY_REPORT,
        efesReport(schoolId, { referenceDate: '2026-10-08' }),
        teacher,
      );
      expect(res.errors).toBeUndefined();
      const made = (res.data as any).autoGenerateStudentWeeklyReport;
      expect(made).toMatchObject({
        status: 'AUTO_GENERATED',
        isAutoGenerated: true,
        weekStart: MONDAY,
        weekEnd: FRIDAY,
        attendancePercentage: 60,
        overallPerformance: 'GOOD',
        teacher: { id: TEACHER },
        behavioralNotes: {
          attendance: {
            daysPresent: 3,
            daysAbsent: 1,
            daysExcused: 1,
            tardiness: 1,
            totalSchoolDays: 5,
          },
          conduct: 'SATISFACTORY',
          behavioralPoints: 100,
        },
      });
      expect(made.academicProgress).toEqual([
        expect.objectContaining({
          subject: { id: MATHS, name: 'Mathematics' },
          subjectName: 'Mathematics',
          averageGrade: 70,
          performance: 'GOOD',
          homework: expect.objectContaining({
            totalAssigned: 1,
            totalSubmitted: 1,
            averageScore: 75,
            completionRate: 100,
            quality: 'GOOD',
          }),
        }),
      ]);
      expect(made.academicProgress[0].assessments.map((a: any) => a.percentage)).toEqual([80, 60]);

      // An edit of the conduct and one subject's comment keeps what it did not name.
      const edited = await gql(docs.UPDATE_WEEKLY_REPORT, {
        input: {
          id: made.id,
          behavioralNotes: { conduct: 'EXEMPLARY', behavioralPoints: 90, notes: null },
          academicProgress: [{ subject: MATHS, subjectName: 'Mathematics', manualComment: 'Good' }],
        },
      });
      expect((edited.data as any).updateWeeklyReport).toMatchObject({
        attendancePercentage: 60,
        behavioralNotes: { attendance: { daysPresent: 3, tardiness: 1 }, conduct: 'EXEMPLARY' },
        academicProgress: [
          {
            manualComment: 'Good',
            averageGrade: 70,
            homework: { totalAssigned: 1, quality: 'GOOD' },
          },
        ],
      });
    });

    // With no day named, the week is the school's: at 12:30 UTC on Sunday 4 October Auckland is
    // on Monday the 5th; at 03:00 UTC on Monday the 12th Los Angeles is still on Sunday the 11th.
    it.each([
      ['Pacific/Auckland', '2026-10-04T12:30:00Z'],
      ['America/Los_Angeles', '2026-10-12T03:00:00Z'],
    ])('a school in %s at %s makes the report of its own week', async (zone, at) => {
      const { gql, teacher, schoolId } = await school([], WEEK_RECORDS);
      await schoolZone(s.client, schoolId, zone);
      await clockAt(s.client, at);
      const res = await gql(
        docs.AUTO_GENERATE_STUDENT_WEEKLY_REPORT,
        efesReport(schoolId),
        teacher,
      );
      expect(res.errors).toBeUndefined();
      expect((res.data as any).autoGenerateStudentWeeklyReport).toMatchObject({
        weekStart: MONDAY,
        weekEnd: FRIDAY,
      });
    });

    it('replaces only auto-generated and draft reports, and those only when forced', async () => {
      const { gql, teacher, schoolId, stored } = await school([], WEEK_RECORDS);
      const input = { classSectionId: SEC, termId: TERM, schoolId, referenceDate: '2026-10-07' };
      const run = async (
        force: boolean,
        doc_ = docs.AUTO_GENERATE_CLASS_WEEKLY_REPORTS,
        token = teacher,
      ) => {
        const res = await gql(doc_, { input: { ...input, force } }, token);
        expect(res.errors).toBeUndefined();
        return Object.values(res.data as any)[0] as any;
      };
      expect(await run(false)).toMatchObject({
        success: true,
        generated: 2,
        skipped: 0,
        errors: [],
      });
      expect(await run(false)).toMatchObject({ generated: 0, skipped: 2 });
      const musa = (await stored()).find((r) => r.student === MUSA);
      await gql(
        docs.UPDATE_WEEKLY_REPORT,
        { input: { id: musa.id, status: 'SUBMITTED' } },
        teacher,
      );
      expect(await run(true)).toMatchObject({ generated: 1, skipped: 1 });
      const after = await stored();
      expect(after).toHaveLength(2);
      expect(after.find((r) => r.student === MUSA)).toMatchObject({
        id: musa.id,
        status: 'SUBMITTED',
      });

      // The whole school: a section without a class teacher is an error, the rest goes on.
      const whole = await gql(docs.AUTO_GENERATE_SCHOOL_WEEKLY_REPORTS, {
        input: { schoolId, termId: TERM, referenceDate: '2026-10-07', force: false },
      });
      expect((whole.data as any).autoGenerateSchoolWeeklyReports).toEqual({
        success: false,
        generated: 0,
        skipped: 2,
        failed: 1,
        errors: ['JSS 1 Section B has no class teacher assigned.'],
        message: '0 reports generated, 2 skipped',
      });
      const teacherTries = await gql(
        docs.AUTO_GENERATE_SCHOOL_WEEKLY_REPORTS,
        { input: { schoolId, termId: TERM, referenceDate: '2026-10-07' } },
        teacher,
      );
      expect(codeOf(teacherTries)).toBe('FORBIDDEN');

      const handedIn = await gql(
        docs.AUTO_GENERATE_STUDENT_WEEKLY_REPORT,
        { input: { ...input, studentId: MUSA, teacherId: TEACHER, force: true } },
        teacher,
      );
      expect(codeOf(handedIn)).toBe('BAD_USER_INPUT');
      const noTeacher = await gql(docs.AUTO_GENERATE_STUDENT_WEEKLY_REPORT, {
        input: { ...input, classSectionId: OTHER_SEC, studentId: BOLA, force: true },
      });
      expect(noTeacher.errors?.[0].message).toBe(
        'This class has no class teacher assigned. Assign one before generating reports.',
      );
    });
  });

  it('answers a pushed report colliding on student, term and week with the server copy, and keeps mine on resend', async () => {
    const { teacher, stored } = await school([report(R1, EFE, 'AUTO_GENERATED')]);
    const auth = { id: TEACHER, type: 'teacher' };
    const tempId = `local_${EFE}_1759618800000`;
    const data = {
      student: EFE,
      class: SEC,
      teacher: TEACHER,
      term: TERM,
      weekStart: MONDAY,
      weekEnd: `${FRIDAY}T00:00:00.000Z`,
      status: 'DRAFT',
      teacherComments: 'Mine',
    };
    const first = await push(s.client, 'SyncTeacherWeeklyReport', teacher, auth, 'weekly_reports', [
      { changeId: changeId(), tempId, operation: 'create', data },
    ]);
    expect(first.success).toBe(false);
    expect(first.conflicts).toEqual([
      expect.objectContaining({
        id: tempId,
        kind: 'CONFLICT',
        serverVersion: expect.objectContaining({ id: R1 }),
      }),
    ]);
    expect(await stored()).toHaveLength(1);

    const base = first.conflicts[0].serverVersion.version;
    const kept = await push(s.client, 'SyncTeacherWeeklyReport', teacher, auth, 'weekly_reports', [
      { changeId: changeId(), tempId, operation: 'create', data, baseVersion: base },
    ]);
    expect(kept).toMatchObject({
      success: true,
      syncedIds: [R1],
      idMappings: [{ tempId, realId: R1 }],
    });
    const after = await stored();
    expect(after).toEqual([
      expect.objectContaining({ id: R1, teacherComments: 'Mine', status: 'DRAFT' }),
    ]);

    // Another week is no collision.
    const other = await push(s.client, 'SyncTeacherWeeklyReport', teacher, auth, 'weekly_reports', [
      {
        changeId: changeId(),
        tempId: `local_${EFE}_1760223600000`,
        operation: 'create',
        data: { ...data, weekStart: '2026-10-12', weekEnd: '2026-10-16' },
      },
    ]);
    expect(other.success).toBe(true);
    expect(await stored()).toHaveLength(2);
  });
});
