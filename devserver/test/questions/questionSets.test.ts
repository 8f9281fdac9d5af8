/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print } from 'graphql';
import { describe, expect, it } from 'vitest';
import {
  CREATE_QUESTION,
  DRAFT_QUESTIONS_IN_PROGRESS,
} from '../../../web/src/sync/operations/questionSetDocuments.js';
import {
  ENHANCE_QUESTION,
  MODIFY_QUESTION,
} from '../../../web/src/features/questions/api/questionSetDocuments.js';
import { GET_QUESTION } from '../../../web/src/features/grading/api/questionSetDocuments.js';
import {
  MARK_ASSESSMENT_FINDING_CHECKED,
  MY_ASSESSMENT_QUALITY_ACCESS,
  PAPER_QUALITY,
} from '../../../web/src/sync/operations/assessmentCheckDocuments.js';
import { EXAM_QUALITY } from '../../../web/src/features/exams/api/assessmentCheckDocuments.js';
import {
  CHANGE_QUESTION_STATUS,
  QUESTION_DELETE,
} from '../../../web/src/sync/operations/sharedMutations.js';
import { codeOf, useServer, type GqlAnswer } from '../support/harness.js';
import { pullAll } from '../support/syncHelpers.js';

const SESSION = '5e'.padEnd(24, '0');
const TERM = '7e'.padEnd(24, '0');
const section = {
  id: 'S1a1',
  name: 'Objectives',
  type: 'MCQ',
  instructions: '',
  passage: '',
  passageImage: 'https://img.test/passage.png',
  electiveAnswerCount: 0,
  questions: [
    {
      id: 'Q1a1',
      section: 'S1a1',
      questionType: 'MCQ',
      question: '<p>Two and two?</p>',
      options: ['1', '2', '3', '4'],
      answer: '4',
      points: 1,
      compulsory: true,
      topic: '',
      difficulty: 'EASY',
      explanation: '',
      rubric: null,
      image: '',
      video: '',
    },
  ],
};

const firstError = (a: GqlAnswer) => a.errors?.[0] as any;

describe('question sets', () => {
  const s = useServer();

  async function school() {
    const out = await s.client.seed({
      teachers: [
        { email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' },
        { email: 'tunde@school.test', firstName: 'Tunde', lastName: 'Ade' },
      ],
      records: {
        subjects: [{ name: 'Mathematics' }],
        sessions: [{ id: SESSION, year: 2026, terms: [TERM], currentTerm: 0 }],
        terms: [{ id: TERM, name: 'First Term', session: SESSION }],
        exams: [{ name: 'First term exam', session: SESSION, term: TERM }],
      },
    });
    const [subject] = out.records.subjects;
    const [exam] = out.records.exams;
    const types = await s.client.control('POST', '/seed', {
      schoolId: out.school.id,
      records: { exam_types: [{ type: 'EXAM', exam }] },
    });
    const examType = (types.records as any).exam_types[0];
    const as =
      (token: string) =>
      (doc: any, v: Record<string, unknown> = {}) =>
        s.client.gql(print(doc), v, token);
    return {
      ...out,
      subject,
      exam,
      examType,
      admin: as(out.school.token),
      ada: as(out.teachers[0].token),
      tunde: as(out.teachers[1].token),
    };
  }

  const input = (w: Awaited<ReturnType<typeof school>>, over: Record<string, unknown> = {}) => ({
    class: 0,
    exam: w.exam,
    examType: w.examType,
    paper: 'general paper',
    instructions: 'Answer all',
    status: 'SUBMITTED',
    subject: w.subject,
    totalPoints: 1,
    totalQuestions: 1,
    school: w.school.id,
    sections: [section],
    ...over,
  });

  it('stores a submitted set as pending under its writer, and the pull carries it whole', async () => {
    const w = await school();
    const created = await w.ada(CREATE_QUESTION, {
      input: input(w, { teacher: w.teachers[0].id }),
    });
    const set = created.data!.createQuestion as any;
    expect(set).toMatchObject({
      status: 'PENDING',
      classNum: 0,
      subject: { id: w.subject, name: 'Mathematics' },
      teacher: { id: w.teachers[0].id, firstName: 'Ada' },
      exam: { id: w.exam, name: 'First term exam' },
      noOfGrades: 0,
      comments: [],
    });

    const draft = await w.admin(CREATE_QUESTION, {
      input: input(w, { status: 'DRAFT', class: null, exam: null, examType: null, subject: null }),
    });
    expect(draft.data!.createQuestion).toMatchObject({
      status: 'DRAFT',
      classNum: null,
      teacher: null,
    });

    const pulled = await pullAll(s.client, 'GetQuestionChanges', w.school.token, {
      id: w.school.id,
      type: 'admin',
    });
    const mine = pulled.items.find((i) => i.id === set.id)!;
    expect(mine.sections[0].passageImage).toBe('https://img.test/passage.png');
    // A teacher pulls their own sets, not their colleagues' or the administrator's.
    const theirs = await pullAll(s.client, 'GetTeacherQuestionChanges', w.teachers[1].token, {
      id: w.teachers[1].id,
      type: 'teacher',
    });
    expect(theirs.items).toEqual([]);
  });

  it('keeps a teacher to their own sets and the school to its own records', async () => {
    const w = await school();
    const set = (await w.ada(CREATE_QUESTION, { input: input(w) })).data!.createQuestion as any;
    const cases: Array<[string, Promise<GqlAnswer>, string]> = [
      [
        'a colleague edits',
        w.tunde(MODIFY_QUESTION, { input: { ...input(w), id: set.id } }),
        'FORBIDDEN',
      ],
      ['a colleague deletes', w.tunde(QUESTION_DELETE, { id: set.id }), 'FORBIDDEN'],
      ['a colleague reads', w.tunde(GET_QUESTION, { id: set.id }), 'FORBIDDEN'],
      [
        'a teacher approves',
        w.ada(CHANGE_QUESTION_STATUS, { input: { id: set.id, status: 'APPROVED' } }),
        'FORBIDDEN',
      ],
      [
        'writing as a colleague',
        w.ada(CREATE_QUESTION, { input: input(w, { teacher: w.teachers[1].id }) }),
        'FORBIDDEN',
      ],
      [
        'another school',
        w.ada(CREATE_QUESTION, { input: input(w, { school: '0123456789abcdef01234567' }) }),
        'FORBIDDEN',
      ],
      [
        'an unknown subject',
        w.ada(CREATE_QUESTION, { input: input(w, { subject: '0123456789abcdef01234567' }) }),
        'NOT_FOUND',
      ],
      [
        'a status of its own',
        w.ada(CREATE_QUESTION, { input: input(w, { status: 'APPROVED' }) }),
        'BAD_USER_INPUT',
      ],
      [
        'a section that is not one',
        w.ada(CREATE_QUESTION, { input: input(w, { sections: ['x'] }) }),
        'BAD_USER_INPUT',
      ],
    ];
    for (const [name, answer, code] of cases)
      expect([name, codeOf(await answer)]).toEqual([name, code]);

    const edited = await w.ada(MODIFY_QUESTION, {
      input: { ...input(w, { status: 'DRAFT', instructions: 'Only two' }), id: set.id },
    });
    expect(edited.data!.modifyQuestion).toMatchObject({
      status: 'DRAFT',
      instructions: 'Only two',
    });
  });

  it('approves, disapproves with the reason kept, and refuses to disapprove marked scripts', async () => {
    const w = await school();
    const set = (await w.ada(CREATE_QUESTION, { input: input(w) })).data!.createQuestion as any;
    const disapproved = await w.admin(CHANGE_QUESTION_STATUS, {
      input: { id: set.id, status: 'DISAPPROVED', reason: '  Key to Q1 is wrong ' },
    });
    const answer = disapproved.data!.changeQuestionStatus as any;
    expect(answer.status).toBe('DISAPPROVED');
    expect(answer.comments).toEqual([
      { id: null, comment: 'Key to Q1 is wrong', date: expect.stringMatching(/^\d{4}-\d\d-\d\dT/) },
    ]);
    // Saved again by its writer, a disapproved set goes back for review.
    const resent = await w.ada(MODIFY_QUESTION, {
      input: { ...input(w, { status: 'DISAPPROVED' }), id: set.id },
    });
    expect(resent.data!.modifyQuestion).toMatchObject({ status: 'PENDING' });
    expect(
      (await w.admin(CHANGE_QUESTION_STATUS, { input: { id: set.id, status: 'APPROVED' } })).data!
        .changeQuestionStatus,
    ).toMatchObject({ status: 'APPROVED' });

    await s.client.control('POST', '/seed', {
      schoolId: w.school.id,
      records: { grade_records: [{ question: set.id, percentage: 80 }] },
    });
    const refused = await w.admin(CHANGE_QUESTION_STATUS, {
      input: { id: set.id, status: 'DISAPPROVED', reason: 'late' },
    });
    expect(firstError(refused).message).toBe('Question has responses');
    const read = (await w.ada(GET_QUESTION, { id: set.id })).data!.question as any;
    expect(read).toMatchObject({ status: 'APPROVED', noOfGrades: 1 });
    expect(read.grades).toHaveLength(1);

    expect((await w.ada(QUESTION_DELETE, { id: set.id })).data!.questionDelete).toEqual({
      id: set.id,
    });
    expect(codeOf(await w.ada(GET_QUESTION, { id: set.id }))).toBe('NOT_FOUND');
    const grades = await pullAll(s.client, 'GetGradeRecordChanges', w.school.token, {
      id: w.school.id,
      type: 'admin',
    });
    expect(grades.items.every((g) => g._deleted)).toBe(true);
  });

  it('asks for a reason before approving over a blocking finding, and keeps it', async () => {
    const w = await school();
    const set = (await w.ada(CREATE_QUESTION, { input: input(w) })).data!.createQuestion as any;
    await s.client.control('POST', '/seed', {
      schoolId: w.school.id,
      records: {
        assessment_findings: [
          { key: 'k-1', questionSet: set.id, severity: 'BLOCKING', title: 'Q1 has two keys' },
          { key: 'k-2', questionSet: set.id, severity: 'WARNING', title: 'Q1 is easy' },
        ],
      },
    });
    const refused = await w.admin(CHANGE_QUESTION_STATUS, {
      input: { id: set.id, status: 'APPROVED' },
    });
    expect(firstError(refused).extensions).toMatchObject({
      reason: 'ASSESSMENT_CHECKS',
      findings: ['Q1 has two keys'],
    });
    const short = await w.admin(CHANGE_QUESTION_STATUS, {
      input: { id: set.id, status: 'APPROVED', overrideReason: ' abcd ' },
    });
    expect(codeOf(short)).toBe('BAD_USER_INPUT');
    const paper = (await w.admin(PAPER_QUALITY, { questionSet: set.id })).data!.paperQuality as any;
    expect(paper).toMatchObject({
      blocking: 1,
      warnings: 1,
      advice: 0,
      label: 'Mathematics · general paper',
    });
    expect((await w.admin(EXAM_QUALITY, { exam: w.exam })).data!.examQuality).toEqual([
      expect.objectContaining({ paperId: set.id, blocking: 1, warnings: 1 }),
    ]);

    const approved = await w.admin(CHANGE_QUESTION_STATUS, {
      input: { id: set.id, status: 'APPROVED', overrideReason: 'Key corrected on the print' },
    });
    expect(approved.data!.changeQuestionStatus).toMatchObject({ status: 'APPROVED' });

    // Checked by a lead, the finding no longer stops anything.
    const marked = await w.admin(MARK_ASSESSMENT_FINDING_CHECKED, {
      key: 'k-1',
      checked: true,
      note: 'reprinted',
    });
    expect(marked.data!.markAssessmentFindingChecked).toMatchObject({
      checked: true,
      checkNote: 'reprinted',
    });
    expect(
      codeOf(await w.ada(MARK_ASSESSMENT_FINDING_CHECKED, { key: 'k-2', checked: true })),
    ).toBe('FORBIDDEN');
    expect((await w.ada(MY_ASSESSMENT_QUALITY_ACCESS)).data!.myAssessmentQualityAccess).toEqual({
      enabled: true,
      isLead: false,
    });
    expect((await w.tunde(EXAM_QUALITY, { exam: w.exam })).data!.examQuality).toEqual([]);
  });

  it('answers the drafts banner and a canned suggestion per mode', async () => {
    const w = await school();
    await w.ada(CREATE_QUESTION, { input: input(w, { status: 'DRAFT', class: 2 }) });
    const drafts = await w.admin(DRAFT_QUESTIONS_IN_PROGRESS, {
      input: { status: 'DRAFT', limit: 50 },
    });
    expect((drafts.data!.questions as any).items).toEqual([
      expect.objectContaining({
        status: 'DRAFT',
        class: 2,
        teacher: expect.objectContaining({ firstName: 'Ada' }),
      }),
    ]);
    const ask = (mode: string) =>
      w.ada(ENHANCE_QUESTION, {
        input: { question: '  two  and two ', questionType: 'MCQ', mode },
      });
    expect((await ask('CLEAN_TEXT')).data!.enhanceQuestion).toMatchObject({
      question: 'two and two',
      topic: null,
    });
    expect((await ask('CLASSIFY')).data!.enhanceQuestion).toMatchObject({
      topic: 'General',
      difficulty: 'MEDIUM',
    });
    expect(codeOf(await ask('POEM'))).toBe('BAD_USER_INPUT');
  });
});
