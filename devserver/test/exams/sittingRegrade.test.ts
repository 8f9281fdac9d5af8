/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print, type DocumentNode } from 'graphql';
import { describe, expect, it } from 'vitest';
import {
  CREATE_EXAM,
  CREATE_EXAM_TYPE,
  REGRADE_STUDENT_EXAM_SESSION,
} from '../../../web/src/features/exams/api/examDocuments.js';
import { CREATE_QUESTION } from '../../../web/src/sync/operations/questionSetDocuments.js';
import { GET_QUESTION } from '../../../web/src/features/grading/api/questionSetDocuments.js';
import { MODIFY_QUESTION } from '../../../web/src/features/questions/api/questionSetDocuments.js';
import { RE_GRADE_RESPONSE } from '../../../web/src/features/grading/api/gradeReviewDocuments.js';
import { useServer } from '../support/harness.js';

const id = (prefix: string, n: number) => `${prefix}${String(n).padStart(24 - prefix.length, '0')}`;
const SESSION = id('5e', 1);
const TERM = id('7e', 1);
const SUBJECT = id('b0', 1);
const [EFE, MUSA, CHI] = [1, 2, 3].map((n) => id('f0', n));

/** Q1's key was typed wrong ("3"; the right answer is "4"); Q2 is right; Q3 needs a reader. */
const sections = (key1: string) => [
  {
    id: 'S1',
    name: 'Objectives',
    type: 'ANY',
    questions: [
      { id: 'Q1', questionType: 'MCQ', options: ['1', '2', '3', '4'], answer: key1, points: 2 },
      {
        id: 'Q2',
        questionType: 'TRUE_FALSE',
        options: ['True', 'False'],
        answer: 'True',
        points: 1,
      },
      { id: 'Q3', questionType: 'ESSAY', options: [], answer: '', points: 4 },
    ],
  },
];

describe("the live monitor's regrade", { timeout: 60_000 }, () => {
  const s = useServer();

  async function sitting() {
    const seeded: any = await s.client.seed({
      records: {
        sessions: [{ id: SESSION, year: 2026, terms: [TERM] }],
        terms: [{ id: TERM, name: 'First Term', session: SESSION }],
        subjects: [{ id: SUBJECT, name: 'Mathematics' }],
        students: [EFE, MUSA, CHI].map((sid, i) => ({
          id: sid,
          firstName: ['Efe', 'Musa', 'Chi'][i],
          lastName: 'Okon',
          studentId: `JS1-00${i + 1}`,
        })),
      },
    });
    const admin = (doc: DocumentNode, v: Record<string, unknown> = {}) =>
      s.client.gql(print(doc), v, seeded.school.token);
    const exam = (
      await admin(CREATE_EXAM, {
        input: {
          name: 'Term Test',
          session: SESSION,
          term: TERM,
          cass: null,
          examCategory: 'INTERNAL',
          targetClass: null,
          event: { startDate: '2026-03-04', endDate: '2026-03-04' },
          settings: {},
        },
      })
    ).data!.createExam as any;
    const paper = (
      await admin(CREATE_EXAM_TYPE, {
        input: { exam: exam.id, type: 'Paper 1', timeAllowed: 60, settings: {}, isActive: false },
      })
    ).data!.createExamType as any;
    const setInput = (key1: string) => ({
      exam: exam.id,
      examType: paper.id,
      subject: SUBJECT,
      class: 0,
      paper: 'paper 1',
      status: 'SUBMITTED',
      sections: sections(key1),
      totalPoints: 7,
      totalQuestions: 3,
    });
    const set = (await admin(CREATE_QUESTION, { input: setInput('3') })).data!
      .createQuestion as any;
    // The students' exam devices are not part of this server: their sittings and the answers
    // they sent are seeded; the server marks the answers itself.
    const answers: Record<string, string[]> = { [EFE]: ['4', 'True'], [MUSA]: ['3', 'False'] };
    const made: any = await s.client.control('POST', '/seed', {
      schoolId: seeded.school.id,
      records: {
        student_exam_sessions: [
          { student: EFE, exam: exam.id, examType: paper.id, status: 'SUBMITTED' },
          { student: MUSA, exam: exam.id, examType: paper.id, status: 'SUBMITTED' },
          { student: CHI, exam: exam.id, examType: paper.id, status: 'ACTIVE' },
        ],
        grade_records: Object.entries(answers).map(([student, [a1, a2]]) => ({
          question: set.id,
          student,
          subject: SUBJECT,
          submittedAnswers: [
            { id: 'Q1', answer: a1, sectionId: 'S1' },
            { id: 'Q2', answer: a2, sectionId: 'S1' },
            { id: 'Q3', answer: 'A long answer', sectionId: 'S1' },
          ],
        })),
      },
    });
    const grades: Record<string, string> = {};
    for (const [i, gradeId] of made.records.grade_records.entries()) {
      grades[Object.keys(answers)[i]] = gradeId;
      const marked = await admin(RE_GRADE_RESPONSE, { input: { gradeId, questionId: set.id } });
      expect(marked.errors).toBeUndefined();
    }
    const regrade = (student: string) =>
      admin(REGRADE_STUDENT_EXAM_SESSION, {
        input: { exam: exam.id, student, examType: paper.id },
      });
    const marksOf = async (student: string) => {
      const got = await admin(GET_QUESTION, { id: set.id });
      const g = (got.data!.question as any).grades.find((x: any) => x.id === grades[student]);
      return {
        marks: g.submittedAnswers.map((a: any) => [a.id, a.score]),
        percentage: g.percentage,
      };
    };
    const correctKey = () => admin(MODIFY_QUESTION, { input: { id: set.id, ...setInput('4') } });
    return { regrade, marksOf, correctKey };
  }

  it('marks the answers again by the corrected key and says how many changed', async () => {
    const w = await sitting();
    // Marked by the wrong key: Efe's right answer got nothing, Musa's wrong one got the points.
    expect(await w.marksOf(EFE)).toEqual({
      marks: [
        ['Q1', 0],
        ['Q2', 1],
        ['Q3', 2],
      ],
      percentage: 42.86,
    });
    expect((await w.correctKey()).errors).toBeUndefined();

    const efe = await w.regrade(EFE);
    expect(efe.data!.regradeStudentExamSession).toEqual({
      success: true,
      message: 'Regrade successful: 1 answer changed.',
    });
    // Only the keyed answer moved; the essay's mark stays as it was given.
    expect(await w.marksOf(EFE)).toEqual({
      marks: [
        ['Q1', 2],
        ['Q2', 1],
        ['Q3', 2],
      ],
      percentage: 71.43,
    });
    expect((await w.marksOf(MUSA)).marks[0]).toEqual(['Q1', 2]);
    const musa = await w.regrade(MUSA);
    expect((musa.data!.regradeStudentExamSession as any).message).toBe(
      'Regrade successful: 1 answer changed.',
    );
    expect(await w.marksOf(MUSA)).toEqual({
      marks: [
        ['Q1', 0],
        ['Q2', 0],
        ['Q3', 2],
      ],
      percentage: 28.57,
    });
  });

  it('says so when nothing changes, and refuses what it cannot regrade', async () => {
    const w = await sitting();
    const before = await w.marksOf(EFE);
    expect((await w.regrade(EFE)).data!.regradeStudentExamSession).toEqual({
      success: true,
      message: 'Regrade successful: every answer already had the mark its key gives.',
    });
    expect(await w.marksOf(EFE)).toEqual(before);
    const refusals = await Promise.all([w.regrade(CHI), w.regrade(id('f0', 9))]);
    expect(
      refusals.map((r) => [r.data?.regradeStudentExamSession ?? null, r.errors?.[0].message]),
    ).toEqual([
      [null, 'Only a submitted exam can be regraded.'],
      [null, 'This student has no session for this exam type.'],
    ]);
  });
});
