/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print } from 'graphql';
import { describe, expect, it } from 'vitest';
import {
  GENERATE_QUESTION,
  MARK_SCHEME_WEEK_DONE,
  SCHEME_TOPICS_FOR_QUESTIONS,
} from '../../../web/src/features/questions/api/questionGeneratorDocuments.js';
import { codeOf, useServer } from '../support/harness.js';

describe('the question generator', () => {
  const s = useServer();

  async function school() {
    const out = await s.client.seed({
      teachers: [
        { email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' },
        { email: 'tunde@school.test', firstName: 'Tunde', lastName: 'Ade' },
      ],
      records: { subjects: [{ name: 'Biology' }, { name: 'Physics' }] },
    });
    const [biology, physics] = out.records.subjects;
    const [ada, tunde] = out.teachers;
    const seed = (records: Record<string, unknown[]>) =>
      s.client.control('POST', '/seed', { schoolId: out.school.id, records }) as Promise<any>;
    await seed({ subject_assignments: [{ teacher: ada.id, subject: biology, classes: [2] }] });
    const schemes = await seed({
      schemes_of_work: [
        { subject: biology, classGrade: 2, approved: true, currentWeek: 2 },
        { subject: physics, classGrade: 2, approved: false, currentWeek: 1 },
      ],
    });
    const [bioScheme] = schemes.records.schemes_of_work;
    const weeks = await seed({
      scheme_of_work_weeks: [
        {
          schemeOfWorkId: bioScheme,
          weekNumber: 2,
          objective: '<p>Name the parts of a cell</p>',
          topics: [{ title: 'Cells', strand: 'Life', objective: '' }],
          doneBy: ['LESSONS'],
        },
        { schemeOfWorkId: bioScheme, weekNumber: 1, topics: [{ title: 'Living things' }] },
      ],
    });
    const as = (token: string) => (doc: any, v: Record<string, unknown>) =>
      s.client.gql(print(doc), v, token);
    return {
      biology,
      physics,
      week2: weeks.records.scheme_of_work_weeks[0] as string,
      admin: as(out.school.token),
      ada: as(ada.token),
      tunde: as(tunde.token),
    };
  }

  it.each([
    [{ questionType: 'SHORT_ANSWER', noOfQuestions: 3 }, [['SHORT_ANSWER', 3]]],
    [
      { questionType: 'MIXED', noOfMCQs: 2, noOfEssayQuestions: 1 },
      [
        ['MCQ', 2],
        ['ESSAY', 1],
      ],
    ],
    [{ questionType: 'paper 2', paper: 'paper 2', noOfEssayQuestions: 2 }, [['ESSAY', 2]]],
  ])('answers %j with the asked kinds and numbers', async (asked, shape) => {
    const w = await school();
    const answer = await w.ada(GENERATE_QUESTION, {
      input: { subject: 'Biology', classLevel: 'Jss 3', topics: ['cells', 'tissues'], ...asked },
    });
    const sections = (answer.data!.generateQuestion as any).sections as any[];
    expect(sections.map((x) => [x.type, x.questions.length])).toEqual(shape);
    for (const x of sections)
      for (const q of x.questions) {
        expect(q.section).toBe(x.id);
        expect(q.questionType).toBe(x.type);
        expect(['cells', 'tissues']).toContain(q.topic);
      }
  });

  it('refuses a request without a topic', async () => {
    const w = await school();
    const answer = await w.ada(GENERATE_QUESTION, {
      input: { questionType: 'MCQ', noOfQuestions: 2, topics: [] },
    });
    expect(codeOf(answer)).toBe('BAD_USER_INPUT');
  });

  it("reads a taught subject's scheme with its weeks in order and why each was taught", async () => {
    const w = await school();
    const answer = await w.ada(SCHEME_TOPICS_FOR_QUESTIONS, { subject: w.biology, classGrade: 2 });
    const scheme = answer.data!.schemeTopicsForQuestions as any;
    expect(scheme).toMatchObject({ approved: true, currentWeek: 2 });
    expect(scheme.weeks.map((x: any) => [x.weekNumber, x.done, x.doneBy])).toEqual([
      [1, false, []],
      [2, true, ['LESSONS']],
    ]);
    expect(scheme.weeks[1].topics).toEqual([{ title: 'Cells', strand: 'Life', objective: '' }]);
    // The administrator reads any scheme; a subject without one answers nothing.
    const unapproved = await w.admin(SCHEME_TOPICS_FOR_QUESTIONS, {
      subject: w.physics,
      classGrade: 2,
    });
    expect((unapproved.data!.schemeTopicsForQuestions as any).approved).toBe(false);
    const none = await w.admin(SCHEME_TOPICS_FOR_QUESTIONS, { subject: w.physics, classGrade: 5 });
    expect(none.data!.schemeTopicsForQuestions).toBeNull();
  });

  it('holds a teacher to the subjects and classes they teach', async () => {
    const w = await school();
    for (const [v, who] of [
      [{ subject: w.biology, classGrade: 3 }, w.ada],
      [{ subject: w.physics, classGrade: 2 }, w.ada],
      [{ subject: w.biology, classGrade: 2 }, w.tunde],
    ] as const)
      expect(codeOf(await who(SCHEME_TOPICS_FOR_QUESTIONS, v))).toBe('FORBIDDEN');
    expect(codeOf(await w.tunde(MARK_SCHEME_WEEK_DONE, { week: w.week2, done: true }))).toBe(
      'FORBIDDEN',
    );
  });

  it('a teacher marks a week taught and unmarks it; the lessons reason stays', async () => {
    const w = await school();
    const marked = await w.ada(MARK_SCHEME_WEEK_DONE, { week: w.week2, done: true });
    expect(marked.data!.markSchemeWeekDone).toMatchObject({
      done: true,
      doneBy: ['MARKED', 'LESSONS'],
      markedByMe: true,
    });
    const read = await w.admin(SCHEME_TOPICS_FOR_QUESTIONS, { subject: w.biology, classGrade: 2 });
    expect((read.data!.schemeTopicsForQuestions as any).weeks[1]).toMatchObject({
      doneBy: ['MARKED', 'LESSONS'],
      markedByMe: false,
    });
    const unmarked = await w.ada(MARK_SCHEME_WEEK_DONE, { week: w.week2, done: false });
    expect(unmarked.data!.markSchemeWeekDone).toMatchObject({
      done: true,
      doneBy: ['LESSONS'],
      markedByMe: false,
    });
  });
});
