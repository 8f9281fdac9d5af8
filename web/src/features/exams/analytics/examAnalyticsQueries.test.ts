// The analytics queries on a seeded local database (the real SQL plugin).
import { afterAll, beforeAll, beforeEach, describe, expect, test } from 'vitest';
import { DB } from '@/db';
import { loadDatabase } from '@/db/connection';
import { freshPageDb, openPageDb } from '@test/support/hookHarness';
import type { SqlBridge } from '@test/sqlbridge';
import {
  bandDistribution,
  candidatesOfType,
  difficultyBreakdown,
  examTypesOf,
  extremes,
} from './examAnalyticsQueries';

let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
});
afterAll(async () => {
  await bridge?.stop();
});
let dbCount = 0;
const dbName = () => `analytics_${process.pid}_${dbCount}`;
beforeEach(async () => {
  await freshPageDb();
  // Grade records kept encrypted, as both roles keep them: answers are read decrypted.
  dbCount += 1;
  await DB.init({
    dbName: dbName(),
    encryptedStores: ['grade_records'],
  });
  DB.setPassword('analytics-test-password');
  await DB.deriveKey('u1');
});

const ref = (id: string) => ({ id });

async function seed(passMark: number | null) {
  await DB.bulkPut(
    'students',
    [
      {
        id: 's1',
        studentId: 'HT-1',
        firstName: 'Ada',
        lastName: 'Obi',
        isExternalCandidate: false,
      },
      {
        id: 's2',
        studentId: 'HT-2',
        firstName: 'Bola',
        lastName: 'Ayo',
        isExternalCandidate: true,
      },
      {
        id: 's3',
        studentId: 'HT-3',
        firstName: 'Chi',
        lastName: 'Eze',
        isExternalCandidate: false,
      },
    ],
    { queue: false },
  );
  await DB.put(
    'exams',
    {
      id: 'e1',
      school: ref('sch'),
      session: ref('se1'),
      term: ref('t1'),
      name: 'first term examination',
      settings: passMark === null ? {} : { grading: { passMark } },
    },
    { queue: false },
  );
  await DB.bulkPut(
    'exam_types',
    [
      { id: 'x2', exam: ref('e1'), type: 'Paper 2' },
      { id: 'x1', exam: ref('e1'), type: 'Paper 1' },
    ],
    { queue: false },
  );
  await DB.put(
    'questions',
    {
      id: 'q1',
      exam: ref('e1'),
      examType: ref('x1'),
      status: 'APPROVED',
      sections: [
        {
          id: 'S1',
          name: '',
          type: 'ANY',
          questions: [
            { id: 'E1', difficulty: 'EASY', points: 2 },
            { id: 'H1', difficulty: 'HARD', points: 4 },
          ],
        },
      ],
    },
    { queue: false },
  );
  const grade = (id: string, student: string, percentage: number, extra = {}) => ({
    id,
    question: ref('q1'),
    student: ref(student),
    subject: ref('sub1'),
    percentage,
    aiUsed: true,
    reviewStatus: 'PENDING',
    ...extra,
  });
  await DB.bulkPut(
    'grade_records',
    [
      grade('g1', 's1', 64.9, {
        submittedAnswers: [
          { id: 'E1', score: 2 },
          { id: 'H1', score: 1 },
        ],
      }),
      grade('g2', 's2', 65, {
        reviewStatus: 'APPROVED',
        submittedAnswers: [{ id: 'E1', score: 1 }],
      }),
    ],
    { queue: false },
  );
}

describe('the analytics of one assessment', () => {
  test.each([
    [65, [true, false]],
    [null, [true, true]],
  ])('pass mark %s: the candidates pass by their own average', async (mark, passed) => {
    await seed(mark);
    const candidates = await candidatesOfType('x1');
    expect(
      candidates.map((c) => [c.firstName, c.avgScore, c.isExternalCandidate, c.passed]),
    ).toEqual([
      ['Bola', 65, true, passed[0]],
      ['Ada', 64.9, false, passed[1]],
    ]);
  });

  test('exam types by name with their figures, and the score bands', async () => {
    await seed(65);
    const types = await examTypesOf('e1');
    expect(types.map((t) => t.name)).toEqual(['Paper 1', 'Paper 2']);
    expect(types[0]).toMatchObject({
      sample: 2,
      avgScore: 65,
      highest: 65,
      lowest: 64.9,
      passRate: 50,
      aiGradedCount: 2,
      reviewPendingCount: 1,
    });
    expect(types[1]).toMatchObject({ sample: 0, avgScore: null, passRate: null });
    const bands = await bandDistribution({ exam: 'e1' });
    expect(bands.filter((b) => b.count > 0)).toEqual([{ band: '60-69', count: 2 }]);
    expect(bands).toHaveLength(10);
  });

  test('extremes, and a single graded student is both', async () => {
    await seed(65);
    const both = await extremes({ exam: 'e1' });
    expect([both.best?.firstName, both.worst?.firstName, both.sameStudent]).toEqual([
      'Bola',
      'Ada',
      false,
    ]);
    const one = await extremes({ exam: 'e1', subject: 'sub1', examType: 'x1' });
    expect(one.best).not.toBeNull();
    await DB.removeMany('grade_records', ['g2']);
    const alone = await extremes({ exam: 'e1' });
    expect(alone).toMatchObject({ sameStudent: true, best: { firstName: 'Ada', sample: 1 } });
  });

  test('a 2-point EASY question scored 2 and 1 averages 75; answers read decrypted', async () => {
    await seed(65);
    expect(await difficultyBreakdown('e1')).toEqual([
      { difficulty: 'EASY', totalAnswered: 2, avgScorePercent: 75 },
      { difficulty: 'HARD', totalAnswered: 1, avgScorePercent: 25 },
    ]);
  });
});

describe('rows marked deleted', () => {
  /** Marks rows deleted the way a row can be held before its removal is settled. */
  async function markDeleted(table: string, ids: string[]) {
    const raw = await loadDatabase(`sqlite:${dbName()}.db`);
    await raw.execute(
      `UPDATE ${table} SET _deleted = 1 WHERE id IN (${ids.map(() => '?').join(', ')})`,
      ids,
    );
  }

  test('never count: a deleted script, a script of a deleted set, a deleted paper or assessment', async () => {
    await seed(65);
    // Beside the seeded scripts: one deleted itself, one on a deleted set of the same paper.
    await DB.put(
      'questions',
      {
        id: 'q2',
        exam: ref('e1'),
        examType: ref('x1'),
        sections: [{ id: 'S9', questions: [{ id: 'E9', difficulty: 'EASY', points: 2 }] }],
      },
      { queue: false },
    );
    await DB.bulkPut(
      'grade_records',
      [
        {
          id: 'g3',
          question: ref('q1'),
          student: ref('s3'),
          subject: ref('sub1'),
          percentage: 5,
          aiUsed: true,
          reviewStatus: 'PENDING',
          submittedAnswers: [{ id: 'E1', score: 0 }],
        },
        {
          id: 'g4',
          question: ref('q2'),
          student: ref('s3'),
          subject: ref('sub1'),
          percentage: 95,
          aiUsed: false,
          reviewStatus: 'APPROVED',
          submittedAnswers: [{ id: 'E9', score: 2 }],
        },
      ],
      { queue: false },
    );
    await DB.put(
      'student_exam_sessions',
      {
        id: 'ses1',
        student: ref('s3'),
        exam: ref('e1'),
        examType: ref('x1'),
        status: 'SUBMITTED',
        violations: 7,
      },
      { queue: false },
    );
    await markDeleted('grade_records', ['g3']);
    await markDeleted('questions', ['q2']);
    await markDeleted('exam_types', ['x2']);
    await markDeleted('student_exam_sessions', ['ses1']);

    const types = await examTypesOf('e1');
    expect(types.map((t) => t.name)).toEqual(['Paper 1']);
    expect(types[0]).toMatchObject({
      sample: 2,
      lowest: 64.9,
      highest: 65,
      aiGradedCount: 2,
      sessionsRegistered: 0,
      avgViolations: null,
    });
    const bands = await bandDistribution({ exam: 'e1' });
    expect(bands.filter((b) => b.count > 0)).toEqual([{ band: '60-69', count: 2 }]);
    expect((await candidatesOfType('x1')).map((c) => c.firstName)).toEqual(['Bola', 'Ada']);
    const ends = await extremes({ exam: 'e1' });
    expect([ends.best?.firstName, ends.worst?.firstName]).toEqual(['Bola', 'Ada']);
    expect(await difficultyBreakdown('e1')).toEqual([
      { difficulty: 'EASY', totalAnswered: 2, avgScorePercent: 75 },
      { difficulty: 'HARD', totalAnswered: 1, avgScorePercent: 25 },
    ]);

    // With the assessment itself deleted, nothing of it counts at all.
    await markDeleted('exams', ['e1']);
    expect((await bandDistribution({ exam: 'e1' })).every((b) => b.count === 0)).toBe(true);
    expect(await candidatesOfType('x1')).toEqual([]);
  });
});
