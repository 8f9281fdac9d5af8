import type { StoreDeclaration } from '../storeDeclaration';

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
};
