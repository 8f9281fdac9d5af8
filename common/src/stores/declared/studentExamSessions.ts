import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

export const studentExamSessions: StoreDeclaration = {
  name: 'student_exam_sessions',
  label: 'Student exam sessions',
  fields: `
    _deleted deletedAt id updatedAt school { id } student { id } exam { id } examType { id } status
    startedAt submittedAt pausedAt timeAllowedSecs timeUsedSecs timeTaken extraTimeSecs
    questionsAnswered totalQuestions violations attemptNumber
    responses { subjectId sectionId id answer } lastTarget { subject section question }
  `,
  admin: { stem: 'StudentExamSession' },
  shape: {
    fields: {
      schoolId: f.ref('schools'),
      studentId: f.ref('students', { notNull: true }),
      examId: f.ref('exams', { notNull: true }),
      examTypeId: f.ref('exam_types', { notNull: true }),
      status: f.text({ default: 'not_started' }),
      startedAt: f.dateTime(),
      submittedAt: f.dateTime(),
      pausedAt: f.dateTime(),
      timeAllowedSecs: f.whole({ default: 0 }),
      timeUsedSecs: f.whole({ default: 0 }),
      timeTaken: f.whole({ default: 0 }),
      extraTimeSecs: f.whole({ default: 0 }),
      questionsAnswered: f.whole({ default: 0 }),
      totalQuestions: f.whole({ default: 0 }),
      violations: f.whole({ default: 0 }),
      attemptNumber: f.whole({ default: 1 }),
      responses: f.json(),
      lastTarget: f.json(),
    },
    unique: [{ fields: ['studentId', 'examTypeId', 'attemptNumber'] }],
  },
};
