/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { describe, expect, it } from 'vitest';
import {
  LINK_QUESTION_TOPIC,
  MARK_WEEK_TAUGHT,
  QUESTIONS_WITHOUT_TOPIC,
  TEACHING_COVERAGE,
  TEACHING_WEEKS,
  TOPIC_EVIDENCE,
  TOPIC_EVIDENCE_DETAIL,
} from '../../../web/src/features/lessons/api/teachingQualityDocuments.js';
import { answerOf, callerOf, VALE_SCHOOL } from '../support/documentCallers.js';
import { codeOf, useServer } from '../support/harness.js';

const DAY = 86_400_000;
const isoDay = (ms: number) => new Date(ms).toISOString().slice(0, 10);
const noon = (ms: number) => `${isoDay(ms)}T12:00:00.000Z`;

const ID = {
  session: 'c0ffee000000000000000201',
  first: 'c0ffee000000000000000202',
  second: 'c0ffee000000000000000203',
  maths: 'c0ffee000000000000000204',
  jss1: 'c0ffee000000000000000205',
  a: 'c0ffee000000000000000206',
  b: 'c0ffee000000000000000207',
  scheme: 'c0ffee000000000000000208',
  fractions: 'c0ffee000000000000000209',
  decimals: 'c0ffee00000000000000020a',
  angles: 'c0ffee00000000000000020b',
  quiz: 'c0ffee00000000000000020c',
  essay: 'c0ffee00000000000000020d',
  tobi: 'c0ffee00000000000000020e',
  uche: 'c0ffee00000000000000020f',
  vic: 'c0ffee000000000000000210',
};
const week = (n: number) => `c0ffee0000000000000003${String(n).padStart(2, '0')}`;

describe('teaching coverage, week marks and topic evidence', () => {
  const s = useServer();

  /**
   * Hill Top's JSS 1 (sections A and B) in the third week of its first term: Ada teaches
   * Mathematics there; the scheme plans fractions in week 1, decimals in week 2, an objective
   * only in week 4, nothing in week 3. In JSS 1 A a quiz set for week 2 and an essay were
   * answered by Tobi and Uche; Vic answered nothing.
   */
  /** `outsiders`: also Sam (staff without the permission) and Vale's teacher Cy. */
  async function world(outsiders = false) {
    const now = Date.now();
    const start = now - 15 * DAY;
    const planned: Record<number, Record<string, unknown>> = {
      1: { topics: [{ strand: 'Number', topic: ID.fractions }] },
      2: { topics: [{ strand: null, topic: ID.decimals }] },
      4: { objective: 'Revise the term so far' },
    };
    const hill = await s.client.seed({
      school: {
        email: 'admin@school.test',
        password: 'adminpass',
        name: 'Hill Top School',
        sessionId: ID.session,
      },
      teachers: [
        {
          email: 'ada@school.test',
          firstName: 'Ada',
          lastName: 'Obi',
          subjects: [{ subject: { id: ID.maths, name: 'Mathematics' }, classes: [0] }],
        },
        { email: 'ben@school.test', firstName: 'Ben', lastName: 'Eze' },
      ],
      staff: [
        {
          email: 'kemi@school.test',
          firstName: 'Kemi',
          lastName: 'Lead',
          permissions: ['ACADEMIC_QUALITY'],
        },
        ...(outsiders ? [{ email: 'sam@school.test', firstName: 'Sam', lastName: 'Bursar' }] : []),
      ],
      records: {
        subjects: [{ id: ID.maths, name: 'Mathematics' }],
        terms: [
          { id: ID.first, name: 'First Term', start: isoDay(start), end: isoDay(now + 60 * DAY) },
          { id: ID.second, name: 'Second Term', start: null, end: null },
        ],
        sessions: [{ id: ID.session, year: 2026, terms: [ID.first, ID.second], currentTerm: 0 }],
        classes: [{ id: ID.jss1, name: 'JSS 1', classNum: 0, status: 'ACTIVE' }],
        class_sections: [
          { id: ID.a, class: ID.jss1, section: 'A' },
          { id: ID.b, class: ID.jss1, section: 'B' },
        ],
        curriculum_topics: [
          { id: ID.fractions, title: 'Fractions', subject: ID.maths, classGrade: 0 },
          { id: ID.decimals, title: 'Decimals', subject: ID.maths, classGrade: 0 },
          { id: ID.angles, title: 'Angles', subject: ID.maths, classGrade: 0 },
        ],
        schemes_of_work: [
          {
            id: ID.scheme,
            subject: ID.maths,
            term: ID.first,
            classGrade: 0,
            status: 'APPROVED',
            totalWeeks: 6,
            coAuthors: [],
          },
        ],
        scheme_of_work_weeks: [1, 2, 3, 4, 5, 6].map((n) => ({
          id: week(n),
          schemeOfWorkId: ID.scheme,
          weekNumber: n,
          topics: [],
          objective: null,
          ...planned[n],
        })),
        students: [
          { id: ID.tobi, firstName: 'Tobi', lastName: 'Ade', studentId: 'JS1-001', class: ID.a },
          { id: ID.uche, firstName: 'Uche', lastName: 'Bello', studentId: 'JS1-002', class: ID.a },
          { id: ID.vic, firstName: 'Vic', lastName: 'Cole', studentId: 'JS1-003', class: ID.a },
        ],
        lesson_notes: [
          { classSection: ID.a, subject: ID.maths, term: ID.first, weekNumber: 1 },
          { classSection: ID.b, subject: ID.maths, term: ID.first, weekNumber: null },
        ],
        assignments: [
          {
            id: ID.quiz,
            title: 'Week 2 quiz',
            class: ID.a,
            subject: ID.maths,
            term: ID.first,
            weekNumber: 2,
            questions: [
              {
                id: 'q1',
                question: '<p>Half of 8?</p>',
                questionType: 'MCQ',
                answer: '4',
                points: 2,
                topic: 'fractions',
              },
              {
                id: 'q2',
                question: '0.5 = 1/2',
                questionType: 'TRUE_FALSE',
                answer: 'true',
                points: 1,
              },
              { id: 'q3', question: 'Never answered', questionType: 'MCQ', answer: 'a', points: 1 },
            ],
            submissions: [
              { student: ID.tobi, answers: { q1: '4', q2: 'false' } },
              { student: ID.uche, answers: { q1: '3', q2: 'false' } },
            ],
          },
          {
            id: ID.essay,
            title: 'Angles essay',
            class: ID.a,
            subject: ID.maths,
            term: ID.first,
            weekNumber: null,
            questions: [
              {
                id: 'e1',
                question: 'Explain angles',
                questionType: 'ESSAY',
                points: 10,
                topic: 'Shapes',
              },
            ],
            submissions: [
              { student: ID.tobi, answers: { e1: 'text' }, questionScores: { e1: 8 } },
              { student: ID.uche, answers: { e1: 'text' } },
            ],
          },
        ],
      },
    });
    const vale = outsiders
      ? await s.client.seed({
          school: VALE_SCHOOL,
          teachers: [{ email: 'cy@vale.test', firstName: 'Cy', lastName: 'Udo' }],
        })
      : null;
    const as = callerOf(s.client);
    const nobody = as('');
    return {
      now,
      ada: as(hill.teachers[0].token),
      ben: as(hill.teachers[1].token),
      admin: as(hill.school.token),
      kemi: as(hill.staff[0].token),
      sam: outsiders ? as(hill.staff[1].token) : nobody,
      cy: vale ? as(vale.teachers[0].token) : nobody,
    };
  }
  type World = Awaited<ReturnType<typeof world>>;

  const data = answerOf;
  const row = { termId: ID.first, classSectionId: ID.a, subjectId: ID.maths };
  const mark = (who: World['ada'], n: number, fields: Record<string, unknown>) =>
    who(MARK_WEEK_TAUGHT, {
      input: { schemeOfWorkWeekId: week(n), classSectionId: ID.a, note: '', ...fields },
    });

  it('lists every class and subject of the current term with the server’s reading', async () => {
    const w = await world();
    const cov = data(await w.admin(TEACHING_COVERAGE));
    expect(cov.termId).toBe(ID.first);
    expect(cov.terms).toEqual([
      {
        id: ID.first,
        name: 'First Term',
        current: true,
        sessionId: ID.session,
        sessionLabel: '2026/2027',
      },
      {
        id: ID.second,
        name: 'Second Term',
        current: false,
        sessionId: ID.session,
        sessionLabel: '2026/2027',
      },
    ]);
    expect(cov.rows.map((r: any) => [r.classLabel, r.subjectName, r.teacherNames])).toEqual([
      ['JSS 1 A', 'Mathematics', ['Ada Obi']],
      ['JSS 1 B', 'Mathematics', ['Ada Obi']],
    ]);
    expect(cov.rows[0]).toMatchObject({
      schemeId: ID.scheme,
      schemeStatus: 'APPROVED',
      plannedWeeks: 3,
      currentWeek: 3,
      dueWeeks: 2,
      notMarked: 2,
      lessonNotes: 1,
      termLessonNote: false,
      reading: 'By week 3, 2 planned weeks are due: 0 weeks marked taught, 2 due and not marked.',
    });
    expect(cov.rows[1]).toMatchObject({ lessonNotes: 0, termLessonNote: true });
    const undated = data(await w.admin(TEACHING_COVERAGE, { termId: ID.second }));
    expect(undated.rows.map((r: any) => r.reading)).toEqual([
      'No scheme of work, so there is nothing to mark as taught.',
      'No scheme of work, so there is nothing to mark as taught.',
    ]);
    expect(undated.dataNotes).toContain(
      'This term has no start date, so no week is counted as due.',
    );
  });

  it.each([
    ['kemi', 2],
    ['ada', 2],
    ['ben', 0],
  ] as const)('shows %s the rows they may read', async (who, count) => {
    const w = await world();
    expect(data(await w[who](TEACHING_COVERAGE)).rows).toHaveLength(count);
  });

  it('keeps readers outside the tracker and other schools out', async () => {
    const w = await world(true);
    expect(codeOf(await w.sam(TEACHING_COVERAGE))).toBe('FORBIDDEN');
    expect(codeOf(await w.ben(TEACHING_WEEKS, row))).toBe('FORBIDDEN');
    expect(codeOf(await w.cy(TEACHING_WEEKS, row))).toBe('NOT_FOUND');
    expect(codeOf(await w.cy(TEACHING_COVERAGE, { termId: ID.first }))).toBe('NOT_FOUND');
    expect(codeOf(await mark(w.cy, 1, { status: 'TAUGHT', taughtOn: noon(w.now) }))).toBe(
      'NOT_FOUND',
    );
    expect(codeOf(await w.cy(TOPIC_EVIDENCE, row))).toBe('NOT_FOUND');
  });

  it('records a teacher’s marks week by week, and counts them in the coverage', async () => {
    const w = await world();
    const day = noon(w.now - 10 * DAY);
    const taught = data(
      await mark(w.ada, 1, { status: 'TAUGHT', taughtOn: day, note: 'Went well' }),
    );
    expect(taught.mark).toMatchObject({
      status: 'TAUGHT',
      taughtOn: day,
      note: 'Went well',
      markedByName: 'Ada Obi',
    });
    const skipped = data(await mark(w.ada, 2, { status: 'NOT_TAUGHT', taughtOn: day }));
    expect(skipped.mark).toMatchObject({ status: 'NOT_TAUGHT', taughtOn: null });
    const weeks = data(await w.ada(TEACHING_WEEKS, row));
    expect(weeks).toMatchObject({ canMark: true, currentWeek: 3, classLabel: 'JSS 1 A' });
    expect(
      weeks.weeks.map((x: any) => [x.weekNumber, x.planned, x.due, x.mark?.status ?? null]),
    ).toEqual([
      [1, true, true, 'TAUGHT'],
      [2, true, true, 'NOT_TAUGHT'],
      [3, false, false, null],
      [4, true, false, null],
      [5, false, false, null],
      [6, false, false, null],
    ]);
    expect(weeks.weeks[0]).toMatchObject({
      topics: [{ id: ID.fractions, title: 'Fractions', strand: 'Number' }],
      hasLessonNote: true,
      lessonNote: 'WEEK',
    });
    const other = data(await w.ada(TEACHING_WEEKS, { ...row, classSectionId: ID.b }));
    expect(other.weeks[0]).toMatchObject({ mark: null, lessonNote: 'TERM' });
    const cov = data(await w.kemi(TEACHING_COVERAGE));
    expect(cov.rows[0]).toMatchObject({ taught: 1, notTaught: 1, notMarked: 0 });
    expect(cov.rows[0].reading).toBe(
      'By week 3, 2 planned weeks are due: 1 week marked taught, 1 not taught.',
    );
    const removed = data(await mark(w.ada, 1, { status: null, taughtOn: null }));
    expect(removed.mark).toBeNull();
    expect(data(await w.kemi(TEACHING_COVERAGE)).rows[0]).toMatchObject({
      taught: 0,
      notMarked: 1,
    });
  });

  it.each([
    ['a lead who does not teach the class', 'kemi', 1, { status: 'TAUGHT' }, 'FORBIDDEN'],
    ['a teacher of another subject', 'ben', 1, { status: 'TAUGHT' }, 'FORBIDDEN'],
    ['a week with nothing planned', 'ada', 3, { status: 'TAUGHT' }, 'BAD_USER_INPUT'],
    ['an unknown status', 'ada', 1, { status: 'DONE' }, 'BAD_USER_INPUT'],
    ['no day for a taught week', 'ada', 1, { status: 'PARTLY', taughtOn: null }, 'BAD_USER_INPUT'],
    ['a day next week', 'ada', 1, { status: 'TAUGHT', taughtOn: 'next-week' }, 'BAD_USER_INPUT'],
  ] as const)('refuses a mark from %s', async (_what, who, n, fields, code) => {
    const w = await world();
    const input: Record<string, unknown> = { taughtOn: noon(w.now), ...fields };
    if (input.taughtOn === 'next-week') input.taughtOn = noon(w.now + 7 * DAY);
    expect(codeOf(await mark(w[who], n, input))).toBe(code);
    expect(data(await w.ada(TEACHING_WEEKS, row)).weeks[n - 1].mark).toBeNull();
  });

  it('shows a lead the weeks without the right to mark them', async () => {
    const w = await world();
    expect(data(await w.admin(TEACHING_WEEKS, row)).canMark).toBe(false);
  });

  it('puts each answered question under its topic and scores the class on it', async () => {
    const w = await world();
    const ev = data(await w.admin(TOPIC_EVIDENCE, row));
    expect(ev).toMatchObject({
      students: 3,
      unlinkedQuestions: 1,
      pendingReview: 1,
      classLabel: 'JSS 1 A',
    });
    const byTitle = Object.fromEntries(ev.topics.map((t: any) => [t.title, t]));
    // Fractions: q1 by its topic text; Tobi 2 of 2, Uche 0 of 2, and week 1 is due, not marked.
    expect(byTitle.Fractions).toMatchObject({
      weeks: [1],
      taught: 'NOT_MARKED',
      questions: 1,
      marks: 2,
      studentsAssessed: 2,
      classPercent: 50,
      studentsBelow: 1,
      thin: true,
      signal: 'TESTED_NOT_TAUGHT',
      hasLessonNote: true,
    });
    // Decimals: q2 from the quiz's week; both wrong.
    expect(byTitle.Decimals).toMatchObject({
      classPercent: 0,
      studentsBelow: 2,
      signal: 'REVISIT',
    });
    await mark(w.ada, 1, { status: 'TAUGHT', taughtOn: noon(w.now) });
    const after = data(await w.admin(TOPIC_EVIDENCE, row));
    expect(after.topics.find((t: any) => t.title === 'Fractions')).toMatchObject({
      taught: 'TAUGHT',
      signal: 'OK',
    });
  });

  it('lists the questions without a topic until one is linked by hand', async () => {
    const w = await world(true);
    const open = data(await w.ada(QUESTIONS_WITHOUT_TOPIC, row));
    expect(open.topics.map((t: any) => t.title)).toEqual(['Fractions', 'Decimals']);
    expect(open.questions).toEqual([
      {
        sourceKind: 'ASSIGNMENT',
        sourceId: ID.essay,
        sourceLabel: 'Angles essay',
        questionId: 'e1',
        text: 'Explain angles',
        type: 'ESSAY',
        topicText: 'Shapes',
      },
    ]);
    const link = {
      sourceKind: 'ASSIGNMENT',
      sourceId: ID.essay,
      questionId: 'e1',
      topicId: ID.angles,
    };
    expect(codeOf(await w.ben(LINK_QUESTION_TOPIC, link))).toBe('FORBIDDEN');
    expect(codeOf(await w.cy(LINK_QUESTION_TOPIC, link))).toBe('NOT_FOUND');
    expect(codeOf(await w.ada(LINK_QUESTION_TOPIC, { ...link, questionId: 'nope' }))).toBe(
      'NOT_FOUND',
    );
    expect(data(await w.ada(LINK_QUESTION_TOPIC, link))).toMatchObject({ success: true });
    expect(data(await w.ada(QUESTIONS_WITHOUT_TOPIC, row)).questions).toEqual([]);
    const ev = data(await w.ada(TOPIC_EVIDENCE, row));
    expect(ev.unlinkedQuestions).toBe(0);
    expect(ev.topics.find((t: any) => t.title === 'Angles')).toMatchObject({
      weeks: [],
      taught: 'NOT_PLANNED',
      marks: 1,
      classPercent: 80,
      signal: 'TESTED_NOT_TAUGHT',
    });
  });

  it('details a topic’s questions and each student’s share of its marks', async () => {
    const w = await world();
    const detail = data(await w.kemi(TOPIC_EVIDENCE_DETAIL, { ...row, topicId: ID.fractions }));
    expect(detail.questions).toEqual([
      {
        sourceKind: 'ASSIGNMENT',
        sourceId: ID.quiz,
        sourceLabel: 'Week 2 quiz',
        questionId: 'q1',
        text: 'Half of 8?',
        type: 'MCQ',
        points: 2,
        answered: 2,
        percent: 50,
        linkedHow: 'NAME',
      },
    ]);
    expect(detail.students).toEqual([
      { id: ID.tobi, name: 'Tobi Ade', scored: 2, possible: 2, percent: 100, belowHalf: false },
      { id: ID.uche, name: 'Uche Bello', scored: 0, possible: 2, percent: 0, belowHalf: true },
    ]);
    expect(detail.notAssessed).toEqual(['Vic Cole']);
    const decimals = data(await w.kemi(TOPIC_EVIDENCE_DETAIL, { ...row, topicId: ID.decimals }));
    expect(decimals.questions.map((q: any) => q.linkedHow)).toEqual(['WEEK']);
    expect(codeOf(await w.kemi(TOPIC_EVIDENCE_DETAIL, { ...row, topicId: ID.angles }))).toBe(
      'NOT_FOUND',
    );
  });
});
