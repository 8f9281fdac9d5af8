// A school's assessments over three terms of two sessions, with another school's beside them,
// for the school-wide analytics tests.
import { DB } from '@/db';

const ref = (id: string) => ({ id });

export async function seedSchoolAnalytics() {
  await DB.bulkPut(
    'sessions',
    [
      { id: 'se1', school: ref('sch'), year: 2025 },
      { id: 'se2', school: ref('sch'), year: 2026 },
    ],
    { queue: false },
  );
  // Term ids out of the order the terms start, so that ordering by start is seen.
  await DB.bulkPut(
    'terms',
    [
      {
        id: 'ta',
        school: ref('sch'),
        session: ref('se2'),
        name: 'Third Term',
        start: '2026-04-20',
      },
      {
        id: 'tb',
        school: ref('sch'),
        session: ref('se1'),
        name: 'First Term',
        start: '2025-09-08',
      },
      {
        id: 'tc',
        school: ref('sch'),
        session: ref('se1'),
        name: 'Second Term',
        start: '2026-01-05',
      },
    ],
    { queue: false },
  );
  await DB.bulkPut(
    'subjects',
    [
      { id: 'math', school: ref('sch'), name: 'Mathematics' },
      { id: 'eng', school: ref('sch'), name: 'English' },
    ],
    { queue: false },
  );
  await DB.bulkPut(
    'students',
    ['s1', 's2', 's3'].map((id, i) => ({
      id,
      studentId: `HT-${i}`,
      firstName: ['ada', 'bola', 'chi'][i],
      lastName: 'obi',
    })),
    { queue: false },
  );
  const exam = (id: string, term: string, session: string, name: string, extra = {}) => ({
    id,
    school: ref('sch'),
    session: ref(session),
    term: ref(term),
    name,
    acceptResponses: false,
    isFinalized: false,
    ...extra,
  });
  await DB.bulkPut(
    'exams',
    [
      exam('e1', 'tb', 'se1', 'Mid-Term Test', {
        isFinalized: true,
        settings: { grading: { passMark: 55 } },
      }),
      exam('e2', 'tc', 'se1', 'End of Term', { acceptResponses: true }),
      exam('e3', 'ta', 'se2', 'Zeta Quiz'),
      { ...exam('eo', 'tb', 'se1', 'Elsewhere'), school: ref('other') },
    ],
    { queue: false },
  );
  await DB.bulkPut(
    'exam_types',
    [
      { id: 'x1', exam: ref('e1'), type: 'Paper 1' },
      { id: 'x2', exam: ref('e1'), type: 'Paper 2' },
      { id: 'x3', exam: ref('e2'), type: 'Paper 1' },
    ],
    { queue: false },
  );
  await DB.bulkPut(
    'questions',
    ['e1', 'e2', 'e3', 'eo'].map((e) => ({ id: `q-${e}`, exam: ref(e), sections: [] })),
    { queue: false },
  );
  const grade = (id: string, e: string, student: string, subject: string, percentage: number) => ({
    id,
    question: ref(`q-${e}`),
    student: ref(student),
    subject: ref(subject),
    percentage,
  });
  await DB.bulkPut(
    'grade_records',
    [
      grade('g1', 'e1', 's1', 'math', 50),
      grade('g2', 'e1', 's1', 'eng', 60),
      grade('g3', 'e2', 's1', 'math', 52),
      grade('g4', 'e2', 's2', 'eng', 58),
      grade('g5', 'e3', 's2', 'math', 55),
      grade('g6', 'e3', 's3', 'math', 10),
      grade('g7', 'eo', 's1', 'math', 99),
    ],
    { queue: false },
  );
  // A removed record never counts.
  await DB.removeMany('grade_records', ['g6']);
  const sitting = (
    id: string,
    e: string,
    type: string,
    student: string,
    status: string,
    v: number,
  ) => ({
    id,
    exam: ref(e),
    examType: ref(type),
    student: ref(student),
    status,
    violations: v,
  });
  await DB.bulkPut(
    'student_exam_sessions',
    [
      sitting('ses1', 'e1', 'x1', 's1', 'SUBMITTED', 2),
      sitting('ses2', 'e1', 'x1', 's2', 'submitted', 1),
      sitting('ses3', 'e1', 'x2', 's3', 'IN_PROGRESS', 1),
      sitting('ses4', 'eo', 'x1', 's3', 'SUBMITTED', 9),
    ],
    { queue: false },
  );
}
