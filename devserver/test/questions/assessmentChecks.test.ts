/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print, type DocumentNode } from 'graphql';
import { describe, expect, it } from 'vitest';
import { computeQuestionSetTotals } from '@tvh/common/questionSets/questionSetTotals';
import { CREATE_QUESTION } from '../../../web/src/sync/operations/questionSetDocuments.js';
import { GET_QUESTION } from '../../../web/src/features/grading/api/questionSetDocuments.js';
import {
  MARK_ASSESSMENT_FINDING_CHECKED,
  PAPER_QUALITY,
} from '../../../web/src/sync/operations/assessmentCheckDocuments.js';
import { EXAM_QUALITY } from '../../../web/src/features/exams/api/assessmentCheckDocuments.js';
import { RESULTS_QUALITY } from '../../../web/src/features/reports/api/assessmentCheckDocuments.js';
import { CHANGE_QUESTION_STATUS } from '../../../web/src/sync/operations/sharedMutations.js';
import { SAVE_CASS_GRADES } from '../../../web/src/sync/operations/cassDocuments.js';
import { RE_GRADE_RESPONSE } from '../../../web/src/features/grading/api/gradeReviewDocuments.js';
import { codeOf, useServer } from '../support/harness.js';
import { changeId, push } from '../support/syncHelpers.js';
import { expectBothAccepted, expectBothRefused } from '../rules/writeRuleCases.js';

const id = (prefix: string, n: number) => `${prefix}${String(n).padStart(24 - prefix.length, '0')}`;
const SESSION = id('5e', 1);
const TERM = id('7e', 1);
const JSS1 = id('c1', 1);
const SEC = id('a1', 1);
const MATHS = id('b1', 1);
const ENGLISH = id('b1', 2);
const TEST1 = id('ca', 1);
const EXAM = id('ca', 2);
const EFE = id('5d', 1);
const MUSA = id('5d', 2);

const REFUSAL = 'This question paper has problems that would mark students wrongly.';

const mcq = (qid: string, more: Record<string, unknown> = {}) => ({
  id: qid,
  questionType: 'MCQ',
  question: `<p>Question ${qid}</p>`,
  options: ['1', '2', '3', '4'],
  answer: '4',
  points: 2,
  ...more,
});
const essay = (qid: string, more: Record<string, unknown> = {}) => ({
  id: qid,
  questionType: 'ESSAY',
  question: `<p>Explain ${qid}</p>`,
  options: [],
  answer: '',
  points: 5,
  rubric: {
    excellent: { criteria: 'Full', points: 5 },
    poor: { criteria: 'Some', points: 1 },
  },
  ...more,
});
const section = (sid: string, questions: unknown[]) => ({
  id: sid,
  name: 'Objectives',
  type: 'ANY',
  questions,
});

/** A saved paper's input whose stated totals are what its questions add up to. */
function paper(sections: any[], over: Record<string, unknown> = {}) {
  const totals = computeQuestionSetTotals(sections);
  return {
    class: 0,
    subject: MATHS,
    paper: 'paper 1',
    status: 'SUBMITTED',
    sections,
    totalPoints: totals.totalPoints,
    totalQuestions: totals.totalQuestions,
    ...over,
  };
}

describe('assessment checks', { timeout: 60_000 }, () => {
  const s = useServer();

  async function school(over: Record<string, unknown> = {}) {
    const seeded: any = await s.client.seed({
      school: { email: 'head@school.test', sessionId: SESSION, ...over },
      teachers: [
        { email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' },
        { email: 'musa@school.test', firstName: 'Musa', lastName: 'Bello' },
      ],
      records: {
        sessions: [{ id: SESSION, year: 2026, terms: [TERM], currentTerm: 0 }],
        terms: [{ id: TERM, name: 'First Term', session: SESSION }],
        cass: [
          { id: TEST1, name: 'First test', percentage: 40, term: TERM },
          { id: EXAM, name: 'Exam', percentage: 60, term: TERM },
        ],
        classes: [{ id: JSS1, name: 'JSS 1', classNum: 0, sections: [SEC] }],
        class_sections: [{ id: SEC, class: JSS1, section: 'A' }],
        subjects: [
          { id: MATHS, name: 'Mathematics' },
          { id: ENGLISH, name: 'English' },
        ],
        students: [
          { id: EFE, firstName: 'Efe', lastName: 'Okon', studentId: 'JS/001', class: SEC },
          { id: MUSA, firstName: 'Musa', lastName: 'Bello', studentId: 'JS/002', class: SEC },
        ],
        exams: [{ name: 'First term exam', session: SESSION, term: TERM }],
      },
    });
    const as =
      (token: string) =>
      (doc: DocumentNode, v: Record<string, unknown> = {}) =>
        s.client.gql(print(doc), v, token);
    const admin = as(seeded.school.token);
    const exam = seeded.records.exams[0];
    const create = async (input: Record<string, unknown>) => {
      const made = await admin(CREATE_QUESTION, { input: { exam, ...input } });
      expect(made.errors).toBeUndefined();
      return (made.data!.createQuestion as any).id as string;
    };
    const quality = async (set: string) => {
      const got = await admin(PAPER_QUALITY, { questionSet: set });
      expect(got.errors).toBeUndefined();
      return got.data!.paperQuality as any;
    };
    return {
      seeded,
      exam,
      admin,
      ada: as(seeded.teachers[0].token),
      musaToken: seeded.teachers[1].token,
      musaId: seeded.teachers[1].id,
      create,
      quality,
    };
  }

  const codes = (q: any) => q.findings.map((f: any) => [f.code, f.severity, f.questionId]);

  it.each([
    ['a clean paper', paper([section('S1', [mcq('Q1'), essay('Q2')])]), []],
    [
      'a key that is none of the options',
      paper([section('S1', [mcq('Q1', { answer: '5' }), essay('Q2')])]),
      [['KEY_NOT_AN_OPTION', 'BLOCKING', 'Q1']],
    ],
    [
      'a choice question without a key',
      paper([section('S1', [mcq('Q1', { answer: '' })])]),
      [['KEY_NOT_AN_OPTION', 'BLOCKING', 'Q1']],
    ],
    [
      'a true-or-false key that is neither',
      paper([
        section('S1', [
          { id: 'Q1', questionType: 'TRUE_FALSE', options: [], answer: 'Maybe', points: 1 },
        ]),
      ]),
      [['KEY_NOT_AN_OPTION', 'BLOCKING', 'Q1']],
    ],
    [
      'the same option twice',
      paper([section('S1', [mcq('Q1', { options: ['4', '2', ' 4 ', '1'] })])]),
      [['DUPLICATE_OPTIONS', 'WARNING', 'Q1']],
    ],
    [
      'a question worth no marks',
      paper([section('S1', [mcq('Q1'), mcq('Q2', { points: 0 })])]),
      [['NO_MARKS', 'BLOCKING', 'Q2']],
    ],
    [
      'a rubric level above the question',
      paper([section('S1', [essay('Q1', { points: 4 })])]),
      [['RUBRIC_ABOVE_MARKS', 'WARNING', 'Q1']],
    ],
    [
      'a stated total its questions do not add up to',
      paper([section('S1', [mcq('Q1'), essay('Q2')])], { totalPoints: 10 }),
      [['TOTAL_MISMATCH', 'WARNING', null]],
    ],
    [
      'a stated count of questions that is wrong',
      paper([section('S1', [mcq('Q1'), essay('Q2')])], { totalQuestions: 3 }),
      [['COUNT_MISMATCH', 'WARNING', null]],
    ],
    ['a paper without sections', paper([]), [['NO_SECTIONS', 'BLOCKING', null]]],
    [
      'a section without questions',
      paper([section('S1', [mcq('Q1')]), section('S2', [])]),
      [['EMPTY_SECTION', 'WARNING', null]],
    ],
  ])('%s', async (_name, input, expected) => {
    const w = await school();
    const set = await w.create(input);
    const report = await w.quality(set);
    expect(codes(report)).toEqual(expected);
    const open = (sev: string) => expected.filter((e) => e[1] === sev).length;
    expect(report).toMatchObject({
      paperId: set,
      label: 'Mathematics · paper 1',
      blocking: open('BLOCKING'),
      warnings: open('WARNING'),
      advice: 0,
    });
    const listed = (await w.admin(EXAM_QUALITY, { exam: w.exam })).data!.examQuality as any[];
    expect(listed).toEqual([expect.objectContaining({ paperId: set, blocking: open('BLOCKING') })]);
  });

  it('asks for a reason before approving over a blocking finding, until a lead checks it', async () => {
    const w = await school();
    const broken = await w.create(paper([section('S1', [mcq('Q1', { answer: '5' })])]));
    const fine = await w.create(paper([section('S1', [mcq('Q1')])]));
    const approve = (set: string, overrideReason?: string) =>
      w.admin(CHANGE_QUESTION_STATUS, { input: { id: set, status: 'APPROVED', overrideReason } });

    const refused = await approve(broken);
    expect(refused.errors?.[0]).toMatchObject({
      message: REFUSAL,
      extensions: {
        reason: 'ASSESSMENT_CHECKS',
        findings: ['Question 1: the key is not one of its options'],
      },
    });
    expect((await approve(fine)).errors).toBeUndefined();
    // The papers with problems come first.
    const listed = (await w.admin(EXAM_QUALITY, { exam: w.exam })).data!.examQuality as any[];
    expect(listed.map((p) => [p.paperId, p.blocking])).toEqual([
      [broken, 1],
      [fine, 0],
    ]);

    const [finding] = (await w.quality(broken)).findings;
    const byTeacher = await s.client.gql(
      print(MARK_ASSESSMENT_FINDING_CHECKED),
      { key: finding.key, checked: true },
      w.musaToken,
    );
    expect(codeOf(byTeacher)).toBe('FORBIDDEN');
    const unknown = await w.admin(MARK_ASSESSMENT_FINDING_CHECKED, { key: `${finding.key}x` });
    expect(unknown.errors?.[0].message).toBe('That finding was not found.');

    const checked = await w.admin(MARK_ASSESSMENT_FINDING_CHECKED, {
      key: finding.key,
      checked: true,
      note: 'Key reprinted',
    });
    expect(checked.data!.markAssessmentFindingChecked).toMatchObject({
      key: finding.key,
      checked: true,
      checkNote: 'Key reprinted',
    });
    const after = await w.quality(broken);
    expect(after).toMatchObject({ blocking: 0 });
    expect(after.findings[0]).toMatchObject({ checked: true, checkNote: 'Key reprinted' });
    expect((await approve(broken)).errors).toBeUndefined();

    // Undoing the check brings the need for a reason back.
    await w.admin(MARK_ASSESSMENT_FINDING_CHECKED, { key: finding.key, checked: false });
    const again = await w.create(paper([section('S1', [mcq('Q1', { answer: '5' })])]));
    expect((await approve(again)).errors?.[0].message).toBe(REFUSAL);
    expect((await approve(again, 'Key corrected on the print')).errors).toBeUndefined();
    expect((await w.quality(again)).overrideNote).toMatch(
      /went ahead over these problems: Key corrected on the print$/,
    );
    const stored = await w.admin(GET_QUESTION, { id: again });
    expect((stored.data!.question as any).status).toBe('APPROVED');
  });

  it.each([
    ['a paper with a blocking finding', [mcq('Q1', { answer: '5' })], 'refused'],
    ['a paper whose findings only warn', [mcq('Q1', { options: ['4', '4', '1'] })], 'accepted'],
  ])('approves %s alike by the operation and by a push: %s', async (_name, questions, outcome) => {
    const w = await school();
    const [byOperation, byPush] = [
      await w.create(paper([section('S1', questions)])),
      await w.create(paper([section('S1', questions)])),
    ];
    const op = await w.admin(CHANGE_QUESTION_STATUS, {
      input: { id: byOperation, status: 'APPROVED' },
    });
    const pushed = await push(
      s.client,
      'SyncQuestion',
      w.seeded.school.token,
      { id: w.seeded.school.id, type: 'admin' },
      'questions',
      [
        {
          changeId: changeId(),
          operation: 'update',
          id: byPush,
          baseVersion: null,
          data: { status: 'APPROVED' },
        },
      ],
    );
    if (outcome === 'refused') expectBothRefused(op, pushed, REFUSAL);
    else expectBothAccepted(op, pushed);
  });

  it("reports how each question worked on the paper's marked scripts", async () => {
    const w = await school();
    const set = await w.create(paper([section('S1', [mcq('Q1'), mcq('Q2', { answer: '1' })])]));
    const scripts = [
      ['4', '1'],
      ['4', '2'],
      ['3', '2'],
      ['2', '3'],
    ];
    const made: any = await s.client.control('POST', '/seed', {
      schoolId: w.seeded.school.id,
      records: {
        grade_records: scripts.map(([a1, a2], i) => ({
          question: set,
          student: i % 2 ? MUSA : EFE,
          submittedAnswers: [
            { id: 'Q1', answer: a1, sectionId: 'S1' },
            { id: 'Q2', answer: a2, sectionId: 'S1' },
          ],
        })),
      },
    });
    // Each script is marked through the server's own marking.
    for (const gradeId of made.records.grade_records) {
      const marked = await w.admin(RE_GRADE_RESPONSE, { input: { gradeId, questionId: set } });
      expect(marked.errors).toBeUndefined();
    }
    const report = await w.quality(set);
    expect(report.candidates).toBe(4);
    expect(report.items.map((i: any) => [i.number, i.answered, i.facility])).toEqual([
      [1, 4, 0.5],
      [2, 4, 0.25],
    ]);
    expect(report.items[0].options).toEqual([
      { text: '1', count: 0, isKey: false },
      { text: '2', count: 1, isKey: false },
      { text: '3', count: 1, isKey: false },
      { text: '4', count: 2, isKey: true },
    ]);
    // Those who got the second question right also did best on the first.
    expect(report.items[1].discrimination).toBeGreaterThan(0);
  });

  it("checks a class's results for the term from its grade records", async () => {
    // The school's own scale leaves 41 to 49 without a grade.
    const scale = [
      ['50 - 100', 'P', 'Pass'],
      ['0 - 40', 'F', 'Fail'],
    ];
    const w = await school({ reportPreferences: { gradeSystem: scale } });
    const entry = (student: string, subject: string, cass: string, percentage: number) => ({
      student,
      subject,
      term: TERM,
      cass,
      status: 'SCORED',
      percentage,
    });
    const saved = await w.admin(SAVE_CASS_GRADES, {
      input: {
        entries: [
          entry(EFE, MATHS, TEST1, 80),
          entry(EFE, MATHS, EXAM, 45),
          entry(MUSA, MATHS, TEST1, 60),
          entry(MUSA, MATHS, EXAM, 70),
          entry(EFE, ENGLISH, TEST1, 50),
          entry(EFE, ENGLISH, EXAM, 50),
          entry(MUSA, ENGLISH, TEST1, 90),
        ],
      },
    });
    expect(saved.errors).toBeUndefined();
    // Two devices that each entered Musa's English exam offline leave two records of one cell.
    await s.client.control('POST', '/seed', {
      schoolId: w.seeded.school.id,
      records: {
        grade_records: [
          { student: MUSA, subject: ENGLISH, term: TERM, cass: EXAM, percentage: 30, type: 'CASS' },
          { student: MUSA, subject: ENGLISH, term: TERM, cass: EXAM, percentage: 35, type: 'CASS' },
        ],
      },
    });
    const got = await w.admin(RESULTS_QUALITY, { term: TERM, classSection: SEC });
    expect(got.errors).toBeUndefined();
    const report = got.data!.resultsQuality as any;
    expect(report.findings.map((f: any) => [f.code, f.severity, f.studentId, f.subjectId])).toEqual(
      [
        ['SCORE_OUTSIDE_SCALE', 'BLOCKING', EFE, MATHS],
        ['DUPLICATE_SCORE', 'BLOCKING', MUSA, ENGLISH],
      ],
    );
    expect(report.findings[0].title).toBe(
      'Efe Okon: a Mathematics score of 45% is outside the grade scale',
    );
    expect(report).toMatchObject({ students: 2, blocking: 2, warnings: 0, advice: 0 });
    expect(report.subjects.map((x: any) => [x.name, x.average, x.students]).sort()).toEqual([
      ['English', expect.any(Number), 2],
      ['Mathematics', expect.any(Number), 2],
    ]);

    // Efe's exam marked absent leaves the scale; a newcomer with one score misses the rest.
    const CHI = id('5d', 3);
    await s.client.control('POST', '/seed', {
      schoolId: w.seeded.school.id,
      records: {
        students: [{ id: CHI, firstName: 'Chi', lastName: 'Eze', studentId: 'JS/003', class: SEC }],
      },
    });
    await w.admin(SAVE_CASS_GRADES, {
      input: {
        entries: [
          { ...entry(EFE, MATHS, EXAM, 0), status: 'ABSENT', percentage: null },
          entry(CHI, MATHS, TEST1, 65),
        ],
      },
    });
    const later = (await w.admin(RESULTS_QUALITY, { term: TERM, classSection: SEC })).data!
      .resultsQuality as any;
    expect(later.findings.map((f: any) => [f.code, f.severity, f.title])).toEqual([
      ['DUPLICATE_SCORE', 'BLOCKING', 'Musa Bello has 2 Exam scores in English'],
      ['MISSING_SCORE', 'WARNING', 'Chi Eze has no Exam score in English'],
      ['MISSING_SCORE', 'WARNING', 'Chi Eze has no First test score in English'],
      ['MISSING_SCORE', 'WARNING', 'Chi Eze has no Exam score in Mathematics'],
    ]);
    expect(later).toMatchObject({ students: 3, blocking: 1, warnings: 3 });
    expect(codeOf(await w.ada(RESULTS_QUALITY, { term: TERM, classSection: id('a1', 9) }))).toBe(
      'NOT_FOUND',
    );
  });
});
