/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
// One term figure for a student: the scores a teacher enters, the reports the school generates
// from them, and every reading of those reports (the card, the staff list, the student's tab)
// give the report card's percentage, not the plain mean of the scores.
import { print, type DocumentNode } from 'graphql';
import { describe, expect, it } from 'vitest';
import { AUTO_GENERATE_CLASS_TERMINAL_REPORTS } from '../../../web/src/sync/operations/terminalReportDocuments.js';
import {
  AUTO_GENERATE_STUDENT_TERMINAL_REPORT,
  GET_TERMINAL_REPORT,
  GET_TERMINAL_REPORTS,
  TERMINAL_REPORT_ROWS,
} from '../../../web/src/features/reports/api/terminalReportDocuments.js';
import { SAVE_CASS_GRADES } from '../../../web/src/sync/operations/cassDocuments.js';
import { cardTotalsOf, subjectRowsOf } from '@tvh/common/reports/terminalCardModel';
import { normaliseCassScoreRules } from '@tvh/common/grades/cassScoreRules';
import { DEFAULT_GRADE_SYSTEM } from '@tvh/common/grades/gradeScale';
import { useServer } from '../support/harness.js';

const id = (prefix: string, n: number) => `${prefix}${String(n).padStart(24 - prefix.length, '0')}`;
const SESSION = id('5e', 1);
const TERM = id('7e', 1);
const JSS1 = id('c1', 1);
const SEC = id('a1', 1);
const MATHS = id('b1', 1);
const ENGLISH = id('b1', 2);
const TEST = id('ca', 1);
const CLASSWORK = id('ca', 2);
const EXAM = id('ca', 3);
const TEACHER = id('e0', 1);
const ADA = id('5d', 1);
const BEN = id('5d', 2);

const score = (student: string, subject: string, cass: string, percentage: number | 'ABSENT') => ({
  student,
  subject,
  term: TERM,
  cass,
  ...(percentage === 'ABSENT' ? { status: 'ABSENT' } : { status: 'SCORED', percentage }),
});

// A 10-mark test, 30 marks of class work and a 60-mark exam. Ada: Mathematics 9 + 15 + 33 = 57,
// English 10 + 30 + 30 = 70, so 127 of 200 → 64 % (the mean of her six percentages is 74.2).
// Ben: Mathematics 2 + 24 + 42 = 68, English absent from the test (counts 0) + 18 + 48 = 66,
// so 134 of 200 → 67 % (his mean is 62): the weighted figure puts Ben first, the mean Ada.
const SCORES = [
  score(ADA, MATHS, TEST, 90),
  score(ADA, MATHS, CLASSWORK, 50),
  score(ADA, MATHS, EXAM, 55),
  score(ADA, ENGLISH, TEST, 100),
  score(ADA, ENGLISH, CLASSWORK, 100),
  score(ADA, ENGLISH, EXAM, 50),
  score(BEN, MATHS, TEST, 20),
  score(BEN, MATHS, CLASSWORK, 80),
  score(BEN, MATHS, EXAM, 70),
  score(BEN, ENGLISH, TEST, 'ABSENT'),
  score(BEN, ENGLISH, CLASSWORK, 60),
  score(BEN, ENGLISH, EXAM, 80),
];
const FIGURES = { [ADA]: 64, [BEN]: 67 };
const POSITIONS = { [ADA]: 2, [BEN]: 1 };

describe('a student’s term figure', { timeout: 60_000 }, () => {
  const s = useServer();

  async function school() {
    const seeded: any = await s.client.seed({
      school: { email: 'head@school.test', name: 'Hill Top School', sessionId: SESSION },
      teachers: [
        {
          id: TEACHER,
          email: 'ada@school.test',
          password: 'teachpass1',
          firstName: 'Ada',
          lastName: 'Obi',
          class: SEC,
        },
      ],
      records: {
        sessions: [{ id: SESSION, year: 2026, currentTerm: 0, terms: [TERM] }],
        terms: [
          {
            id: TERM,
            name: 'First Term',
            session: SESSION,
            start: '2026-09-07',
            end: '2026-12-11',
          },
        ],
        cass: [
          { id: TEST, name: 'Test', percentage: 10, term: TERM },
          { id: CLASSWORK, name: 'Class work', percentage: 30, term: TERM },
          { id: EXAM, name: 'Exam', percentage: 60, term: TERM },
        ],
        classes: [{ id: JSS1, name: 'JSS 1', classNum: 0, sections: [SEC] }],
        class_sections: [
          { id: SEC, class: JSS1, section: 'A', classTeacher: TEACHER, students: [ADA, BEN] },
        ],
        subjects: [
          { id: MATHS, name: 'Mathematics' },
          { id: ENGLISH, name: 'English' },
        ],
        subject_assignments: [
          { teacher: TEACHER, subject: MATHS, classes: [0] },
          { teacher: TEACHER, subject: ENGLISH, classes: [0] },
        ],
        students: [
          { id: ADA, firstName: 'Ada', lastName: 'Okon', studentId: 'JS/001', class: SEC },
          { id: BEN, firstName: 'Ben', lastName: 'Bello', studentId: 'JS/002', class: SEC },
        ],
      },
    });
    const admin = seeded.school.token as string;
    const teacher = seeded.teachers[0].token as string;
    const gql = async (d: DocumentNode, variables: Record<string, unknown>, token = admin) => {
      const answer = await s.client.gql(print(d), variables, token);
      expect(answer.errors).toBeUndefined();
      return answer.data as any;
    };
    return { gql, admin, teacher, schoolId: seeded.school.id as string };
  }

  /** The report card's percentage, worked out by the card's own model from the report. */
  function cardFigure(report: any): number {
    const rows = subjectRowsOf(
      report,
      report.school?.educationSystem?.cassPercentages ?? [],
      normaliseCassScoreRules(null),
      DEFAULT_GRADE_SYSTEM,
    );
    return cardTotalsOf(rows).percentage;
  }

  const generators: [string, (gql: any) => Promise<void>][] = [
    [
      'the class generator',
      async (gql) => {
        const input = { classSectionId: SEC, termId: TERM, overwrite: false };
        const done = await gql(AUTO_GENERATE_CLASS_TERMINAL_REPORTS, { input });
        expect(done.autoGenerateClassTerminalReports).toMatchObject({ generated: 2 });
      },
    ],
    [
      'the one-student generator',
      async (gql) => {
        for (const studentId of [ADA, BEN])
          await gql(AUTO_GENERATE_STUDENT_TERMINAL_REPORT, {
            input: { studentId, classSectionId: SEC, termId: TERM },
          });
      },
    ],
  ];

  it.each(generators)(
    'is the card’s percentage on every reading of reports made by %s',
    async (_, generate) => {
      const { gql, teacher, schoolId } = await school();
      await gql(SAVE_CASS_GRADES, { input: { entries: SCORES } }, teacher);
      await generate(gql);

      const rows = (
        await gql(TERMINAL_REPORT_ROWS, {
          input: { school: schoolId, class: SEC, term: TERM, limit: 200 },
        })
      ).terminalReports.items;
      expect(rows).toHaveLength(2);
      for (const student of [ADA, BEN]) {
        const row = rows.find((r: any) => r.student.id === student);
        const card = (await gql(GET_TERMINAL_REPORT, { input: { id: row.id } })).terminalReport;
        const tab = (await gql(GET_TERMINAL_REPORTS, { input: { student } })).terminalReports.items;
        const plainMean =
          card.grades.reduce((sum: number, g: any) => sum + (g.percentage ?? 0), 0) /
          card.grades.filter((g: any) => g.percentage !== null).length;

        expect(cardFigure(card)).toBe(FIGURES[student]);
        expect(row.overallAverage).toBe(FIGURES[student]);
        expect(tab.map((r: any) => r.overallAverage)).toEqual([FIGURES[student]]);
        expect(row.position).toBe(POSITIONS[student]);
        expect(Math.abs(plainMean - FIGURES[student])).toBeGreaterThan(2);
      }
      // The class figures on each report come from the same totals: (64 + 67) / 2.
      const card = (await gql(GET_TERMINAL_REPORTS, { input: { student: ADA } })).terminalReports
        .items[0];
      expect(card.stats).toMatchObject({
        classAverage: 65.5,
        highestScoreInClass: 67,
        lowestScoreInClass: 64,
      });
      expect(card.academicProgress.map((p: any) => [p.subjectName, p.cumulativeAverage])).toEqual([
        ['English', 70],
        ['Mathematics', 57],
      ]);
    },
  );
});
