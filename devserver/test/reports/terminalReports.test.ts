/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print, type DocumentNode } from 'graphql';
import { describe, expect, it } from 'vitest';
import { AUTO_GENERATE_CLASS_TERMINAL_REPORTS } from '../../../web/src/sync/operations/terminalReportDocuments.js';
import {
  ACKNOWLEDGE_TERMINAL_REPORT,
  AUTO_GENERATE_STUDENT_TERMINAL_REPORT,
  GET_TERMINAL_REPORT,
  GET_TERMINAL_REPORTS,
  REPORT_TERMS,
  REVIEW_TERMINAL_REPORT,
  SUBMIT_TERMINAL_REPORT,
  TERMINAL_REPORTS_NOT_ENTERED,
  TERMINAL_REPORT_PDF,
  TERMINAL_REPORT_ROWS,
} from '../../../web/src/features/reports/api/terminalReportDocuments.js';
import { codeOf, useServer } from '../support/harness.js';
import { pull } from '../support/syncHelpers.js';

/** Every text run of a PDF, joined by spaces. */
async function pdfText(bytes: Uint8Array): Promise<string> {
  const { getDocument } = await import('pdfjs-dist/legacy/build/pdf.mjs');
  const doc = await getDocument({ data: new Uint8Array(bytes), isEvalSupported: false }).promise;
  const runs: string[] = [];
  for (let n = 1; n <= doc.numPages; n += 1) {
    const content = await (await doc.getPage(n)).getTextContent();
    for (const item of content.items) if ('str' in item) runs.push(item.str);
  }
  await doc.destroy();
  return runs.join(' ').replace(/\s+/g, ' ');
}

const CLASS = 'c0000000000000000000000a';
const SEC = 'a0000000000000000000000a';
const OTHER_SEC = 'a0000000000000000000000b';
const SESSION = '50000000000000000000000a';
const TERM = 'd0000000000000000000000a';
const LAST_TERM = 'd0000000000000000000000b';
const TEACHER = 'e0000000000000000000000a';
const MATHS = 'f0000000000000000000000a';
const ENGLISH = 'f0000000000000000000000b';
const TEST1 = '90000000000000000000000a';
const TEST2 = '90000000000000000000000b';
const OLD_TEST = '90000000000000000000000c';
const EFE = 'b0000000000000000000000a';
const MUSA = 'b0000000000000000000000b';
const BOLA = 'b0000000000000000000000c';
const R_EFE = '10000000000000000000000a';
const R_MUSA = '10000000000000000000000b';

const grade = (
  student: string,
  subject: string,
  cass: string,
  percentage: number | null,
  extra: Record<string, unknown> = {},
) => ({
  student,
  subject,
  term: cass === OLD_TEST ? LAST_TERM : TERM,
  cass,
  type: 'CASS',
  cassStatus: 'SCORED',
  percentage,
  reviewStatus: 'APPROVED',
  ...extra,
});

const report = (id: string, student: string, status: string) => ({
  id,
  student,
  class: SEC,
  classTeacher: TEACHER,
  session: SESSION,
  term: TERM,
  status,
  overallAverage: 60,
  position: 1,
  academicProgress: [{ subjectName: 'Mathematics', cumulativeAverage: 60, grade: 'B' }],
});

// Scores of the class: Efe has both tests of Mathematics and only the first of English, Musa
// has both of each but his second English test still waits for review.
const GRADES = [
  grade(EFE, MATHS, TEST1, 80),
  grade(EFE, MATHS, TEST2, 60),
  grade(EFE, ENGLISH, TEST1, 50),
  grade(MUSA, MATHS, TEST1, 40),
  grade(MUSA, MATHS, TEST2, 40),
  grade(MUSA, ENGLISH, TEST1, 90),
  grade(MUSA, ENGLISH, TEST2, 70, { reviewStatus: 'PENDING' }),
  grade(EFE, MATHS, OLD_TEST, 50),
];

describe('terminal reports', { timeout: 60_000 }, () => {
  const s = useServer();

  async function school(records: Record<string, any[]> = {}, rules?: Record<string, string>) {
    const seeded: any = await s.client.seed({
      school: {
        email: 'head@school.test',
        session: SESSION,
        sessionId: SESSION,
        ...(rules ? { cassScoreRules: rules } : {}),
      },
      teachers: [
        { id: TEACHER, email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi', class: SEC },
      ],
      staff: [
        {
          email: 'rep@school.test',
          firstName: 'Sade',
          lastName: 'Ali',
          permissions: ['VIEW_REPORTS'],
        },
        { email: 'gate@school.test', firstName: 'Sani', lastName: 'Guard' },
      ],
      records: {
        sessions: [{ id: SESSION, year: 2026, currentTerm: 0, terms: [TERM, LAST_TERM] }],
        classes: [{ id: CLASS, name: 'JSS 1', sections: [SEC, OTHER_SEC] }],
        class_sections: [
          { id: SEC, class: CLASS, section: 'A', classTeacher: TEACHER, students: [EFE, MUSA] },
          { id: OTHER_SEC, class: CLASS, section: 'B', students: [BOLA] },
        ],
        terms: [
          {
            id: LAST_TERM,
            name: 'Third Term',
            session: SESSION,
            start: '2026-04-20',
            end: '2026-07-24',
          },
          {
            id: TERM,
            name: 'First Term',
            session: SESSION,
            start: '2026-09-07',
            end: '2026-12-11',
          },
        ],
        subjects: [
          { id: MATHS, name: 'Mathematics' },
          { id: ENGLISH, name: 'English' },
        ],
        cass: [
          { id: TEST1, name: 'First test', percentage: 50, term: TERM },
          { id: TEST2, name: 'Second test', percentage: 50, term: TERM },
          { id: OLD_TEST, name: 'Exam', percentage: 100, term: LAST_TERM },
        ],
        students: [
          { id: EFE, firstName: 'Efe', lastName: 'Okon', studentId: 'hts/001', class: SEC },
          { id: MUSA, firstName: 'Musa', lastName: 'Bello', studentId: 'hts/002', class: SEC },
          { id: BOLA, firstName: 'Bola', lastName: 'Ojo', studentId: 'hts/003', class: OTHER_SEC },
        ],
        grade_records: GRADES,
        ...records,
      },
    });
    const admin = seeded.school.token;
    const teacher = seeded.teachers[0].token;
    const [viewer, guard] = seeded.staff.map((x: any) => x.token);
    const gql = async (d: DocumentNode, variables: Record<string, unknown>, token = admin) =>
      s.client.gql(print(d), variables, token);
    const stored = async () =>
      ((await s.client.control('GET', '/records?store=terminal_reports')).records as any[]).filter(
        (r) => !r._deleted,
      );
    return { admin, teacher, viewer, guard, schoolId: seeded.school.id, gql, stored };
  }

  it('generates a class from its CASS scores under the school rules, and the pull brings it', async () => {
    const { gql, admin, schoolId } = await school({
      attendance: [
        { student: EFE, date: '2026-09-14', status: 'PRESENT' },
        { student: EFE, date: '2026-09-15', status: 'LATE' },
        { student: EFE, date: '2026-09-16', status: 'ABSENT' },
      ],
      disciplinary_records: [
        {
          student: EFE,
          term: TERM,
          date: '2026-10-01',
          title: 'Late to class',
          category: 'CONDUCT',
          severity: 'MINOR',
        },
        {
          student: EFE,
          term: LAST_TERM,
          date: '2026-05-01',
          title: 'Old',
          category: 'CONDUCT',
          severity: 'MAJOR',
        },
      ],
    });
    const before = await pull(s.client, 'GetTerminalReportChanges', admin, {
      id: schoolId,
      type: 'admin',
    });
    const input = { classSectionId: SEC, termId: TERM, overwrite: false };
    const answer = await gql(AUTO_GENERATE_CLASS_TERMINAL_REPORTS, { input });
    expect((answer.data as any).autoGenerateClassTerminalReports).toEqual({
      success: true,
      generated: 2,
      skipped: 0,
      failed: 0,
      errors: [],
      message: '2 reports generated, 0 skipped',
    });
    const read = await gql(GET_TERMINAL_REPORTS, { input: { student: EFE } });
    const efe = (read.data as any).terminalReports.items[0];
    // English: the second test is missing and counts as 0 (the default rule): 50% of 50 = 25.
    // The overall figure is the card's: 25 + 70 = 95 of 200 → 48 %; Musa's 40 + 45 → 43 %.
    expect(efe).toMatchObject({
      status: 'AUTO_GENERATED',
      isAutoGenerated: true,
      student: { id: EFE, firstName: 'Efe', studentId: 'hts/001' },
      class: { id: SEC, section: 'A', class: { id: CLASS, name: 'JSS 1' } },
      classTeacher: { id: TEACHER, firstName: 'Ada' },
      term: { id: TERM, name: 'First Term', session: { id: SESSION, year: 2026 } },
      overallAverage: 48,
      position: 1,
      attendance: { attendance: 3, daysPresent: 2, daysAbsent: 1, totalDays: 3 },
      stats: {
        classAverage: 45.5,
        highestScoreInClass: 48,
        lowestScoreInClass: 43,
        passRate: 0,
        subjectsAboveClassAverage: 1,
        subjectsBelowClassAverage: 1,
      },
    });
    expect(efe.academicProgress).toEqual([
      expect.objectContaining({
        subjectName: 'English',
        cumulativeAverage: 25,
        classComparison: { classAverage: 35, rank: 2, classSize: 2 },
        comparedToPreviousTerm: {
          previousAverage: null,
          difference: null,
          direction: 'NO_PRIOR_DATA',
        },
      }),
      expect.objectContaining({
        subjectName: 'Mathematics',
        cumulativeAverage: 70,
        classComparison: { classAverage: 55, rank: 1, classSize: 2 },
        comparedToPreviousTerm: { previousAverage: 50, difference: 20, direction: 'IMPROVED' },
      }),
    ]);
    expect(efe.grades.map((g: any) => [g.subject.name, g.cass.name, g.percentage]).sort()).toEqual([
      ['English', 'First test', 50],
      ['Mathematics', 'First test', 80],
      ['Mathematics', 'Second test', 60],
    ]);
    expect(efe.disciplinaryRecords.map((r: any) => r.title)).toEqual(['Late to class']);
    const after = await pull(s.client, 'GetTerminalReportChanges', admin, {
      id: schoolId,
      type: 'admin',
    });
    expect(after.items.length - before.items.length).toBe(2);

    // Without overwrite the class is skipped; a leave-out rule works the total out anew.
    const again = await gql(AUTO_GENERATE_CLASS_TERMINAL_REPORTS, { input });
    expect((again.data as any).autoGenerateClassTerminalReports).toMatchObject({
      generated: 0,
      skipped: 2,
    });
  });

  it('lists the scores not entered, pending ones marked, for reports of the caller’s school only', async () => {
    const { gql, teacher } = await school({
      terminal_reports: [report(R_EFE, EFE, 'SUBMITTED'), report(R_MUSA, MUSA, 'SUBMITTED')],
    });
    const other = await s.client.seed({ school: { email: 'other@school.test' } });
    const answer = await gql(TERMINAL_REPORTS_NOT_ENTERED, { ids: [R_EFE, R_MUSA] });
    expect((answer.data as any).terminalReportsNotEntered).toEqual([
      {
        report: R_EFE,
        items: [{ subjectName: 'English', cassName: 'Second test', pending: false }],
      },
      {
        report: R_MUSA,
        items: [{ subjectName: 'English', cassName: 'Second test', pending: true }],
      },
    ]);
    // The class teacher reaches the class; another school reaches nothing.
    const own = await gql(TERMINAL_REPORTS_NOT_ENTERED, { ids: [R_EFE] }, teacher);
    expect((own.data as any).terminalReportsNotEntered).toHaveLength(1);
    const foreign = await gql(TERMINAL_REPORTS_NOT_ENTERED, { ids: [R_EFE] }, other.school.token);
    expect((foreign.data as any).terminalReportsNotEntered).toEqual([]);
  });

  it.each([
    ['WARN publishes a report with scores not entered', 'WARN', null],
    [
      'BLOCK refuses it and names the scores',
      'BLOCK',
      'This report has scores not entered (English: Second test).',
    ],
  ])('%s', async (_name, publishWhenMissing, refusal) => {
    const { gql, stored } = await school(
      { terminal_reports: [report(R_EFE, EFE, 'SUBMITTED')] },
      { missing: 'ZERO', absent: 'ZERO', excused: 'LEAVE_OUT', publishWhenMissing },
    );
    const answer = await gql(REVIEW_TERMINAL_REPORT, { id: R_EFE });
    const saved = (await stored()).find((r) => r.id === R_EFE);
    if (refusal) {
      expect(codeOf(answer)).toBe('BAD_USER_INPUT');
      expect(answer.errors?.[0].message).toContain(refusal);
      expect(saved.status).toBe('SUBMITTED');
    } else {
      expect((answer.data as any).reviewTerminalReport).toMatchObject({
        id: R_EFE,
        status: 'REVIEWED',
      });
      expect(saved.status).toBe('REVIEWED');
      expect(saved.reviewedAt).toEqual(expect.any(String));
    }
  });

  it('asks for a reason over a blocking finding on the student, and keeps it', async () => {
    const { gql, stored, teacher } = await school({
      terminal_reports: [report(R_EFE, EFE, 'SUBMITTED'), report(R_MUSA, MUSA, 'SUBMITTED')],
      assessment_findings: [
        {
          key: 'f1',
          severity: 'BLOCKING',
          title: 'Score above the paper total',
          studentId: EFE,
          term: TERM,
          classSection: SEC,
        },
        {
          key: 'f2',
          severity: 'BLOCKING',
          title: 'Checked already',
          studentId: MUSA,
          checked: true,
        },
        { key: 'f3', severity: 'WARNING', title: 'Only a warning', studentId: MUSA },
      ],
    });
    const refused = await gql(REVIEW_TERMINAL_REPORT, { id: R_EFE });
    expect(refused.errors?.[0].extensions).toMatchObject({
      code: 'BAD_USER_INPUT',
      reason: 'ASSESSMENT_CHECKS',
      findings: ['Score above the paper total'],
    });
    const short = await gql(REVIEW_TERMINAL_REPORT, { id: R_EFE, overrideReason: ' abcd ' });
    expect(short.errors?.[0].message).toBe('Give a reason of at least 5 characters.');
    expect((await stored()).find((r) => r.id === R_EFE).status).toBe('SUBMITTED');
    // Only the administrator publishes.
    const byTeacher = await gql(
      REVIEW_TERMINAL_REPORT,
      { id: R_EFE, overrideReason: 'Checked' },
      teacher,
    );
    expect(codeOf(byTeacher)).toBe('FORBIDDEN');

    const done = await gql(REVIEW_TERMINAL_REPORT, {
      id: R_EFE,
      overrideReason: 'Paper re-marked',
    });
    expect((done.data as any).reviewTerminalReport.status).toBe('REVIEWED');
    // Musa's findings are checked or only warnings: he publishes with no reason asked.
    const musa = await gql(REVIEW_TERMINAL_REPORT, { id: R_MUSA });
    expect((musa.data as any).reviewTerminalReport.status).toBe('REVIEWED');
    const saved = await stored();
    expect(saved.find((r) => r.id === R_EFE)).toMatchObject({ overrideReason: 'Paper re-marked' });
    expect(saved.find((r) => r.id === R_MUSA).overrideReason).toBeUndefined();

    const read = await gql(GET_TERMINAL_REPORT, { input: { id: R_EFE } });
    expect((read.data as any).terminalReport.overrideReason).toBe('Paper re-marked');
    // Published once: a second review and regeneration are refused.
    const twice = await gql(REVIEW_TERMINAL_REPORT, { id: R_EFE });
    expect(twice.errors?.[0].message).toBe('Only submitted reports can be reviewed.');
    const regen = await gql(AUTO_GENERATE_STUDENT_TERMINAL_REPORT, {
      input: { studentId: EFE, classSectionId: SEC, termId: TERM, force: true },
    });
    expect(regen.errors?.[0].message).toContain('can no longer be regenerated');
  });

  it('moves submit and acknowledge only from their statuses', async () => {
    const { gql, stored } = await school({
      terminal_reports: [report(R_EFE, EFE, 'AUTO_GENERATED'), report(R_MUSA, MUSA, 'SUBMITTED')],
    });
    const early = await gql(ACKNOWLEDGE_TERMINAL_REPORT, { id: R_MUSA });
    expect(early.errors?.[0].message).toBe('Only reviewed reports can be acknowledged.');
    const submitted = await gql(SUBMIT_TERMINAL_REPORT, { id: R_EFE });
    expect((submitted.data as any).submitTerminalReport).toMatchObject({ status: 'SUBMITTED' });
    await gql(REVIEW_TERMINAL_REPORT, { id: R_MUSA });
    const ack = await gql(ACKNOWLEDGE_TERMINAL_REPORT, { id: R_MUSA });
    expect((ack.data as any).acknowledgeTerminalReport).toMatchObject({ status: 'ACKNOWLEDGED' });
    expect((await stored()).map((r) => r.status).sort()).toEqual(['ACKNOWLEDGED', 'SUBMITTED']);
  });

  it('answers a real PDF with a plain file name, to readers holding the reports permission', async () => {
    const { gql, viewer, guard, schoolId } = await school({
      terminal_reports: [report(R_EFE, EFE, 'REVIEWED')],
    });
    const answer = await gql(TERMINAL_REPORT_PDF, { id: R_EFE }, viewer);
    const { base64, filename } = (answer.data as any).generateTerminalReportPdf;
    expect(filename).toBe('terminal-report-hts-001-First-Term.pdf');
    const bytes = Buffer.from(base64, 'base64');
    expect(bytes.subarray(0, 5).toString('latin1')).toBe('%PDF-');
    // The card itself: the student title-cased, the CASS columns and the report's totals.
    const text = await pdfText(bytes);
    expect(text).toContain('Efe Okon');
    for (const word of ['Subject', 'First test', 'Second test', 'Total Marks Scored', 'Percentage'])
      expect(text).toContain(word);

    const rows = await gql(
      TERMINAL_REPORT_ROWS,
      { input: { school: schoolId, class: SEC, term: TERM, limit: 200 } },
      viewer,
    );
    expect((rows.data as any).terminalReports.items).toEqual([
      {
        id: R_EFE,
        status: 'REVIEWED',
        overallAverage: 60,
        position: 1,
        student: { id: EFE, firstName: 'Efe', lastName: 'Okon', studentId: 'hts/001' },
      },
    ]);
    expect(codeOf(await gql(TERMINAL_REPORT_PDF, { id: R_EFE }, guard))).toBe('FORBIDDEN');
    const other = await s.client.seed({ school: { email: 'other@school.test' } });
    const foreign = await gql(TERMINAL_REPORT_PDF, { id: R_EFE }, other.school.token);
    expect(codeOf(foreign)).toBe('NOT_FOUND');
  });

  it('lists the school calendar’s terms with the current one marked', async () => {
    const { gql, viewer, schoolId } = await school();
    const answer = await gql(REPORT_TERMS, { schoolId }, viewer);
    expect((answer.data as any).schoolCalendar.terms).toEqual([
      { id: TERM, name: 'First Term', sessionLabel: '2026/2027', isCurrent: true },
      { id: LAST_TERM, name: 'Third Term', sessionLabel: '2026/2027', isCurrent: false },
    ]);
  });
});
