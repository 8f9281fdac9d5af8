import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

export const gradeRecords: StoreDeclaration = {
  name: 'grade_records',
  label: 'Scores',
  sealedFor: ['admin', 'teacher'],
  teacherScoped: true,
  fields: `
    _deleted deletedAt id createdAt updatedAt school { id } student { id } subject { id }
    question { id } cass { id } term { id } terminalReport { id } createdBy type attempts percentage
    totalPoints totalQuestions comment aiUsed aiOverallFeedback aiTotalScore aiMaxPossibleScore
    reviewStatus reviewedBy { id } reviewedAt teacherTotalScore teacherOverallFeedback
    deletionStatus deletionRequestedBy { id } deletionRequestedAt deletionReason deletionReviewedBy
    deletionReviewedAt deletionRejectionReason regradedAt
    submittedAnswers { answer feedback id score subjectId sectionId } modificationLock
    modificationRequestStatus modificationRequestedBy { id } modificationRequestedAt
    modificationRequestReason modificationReviewedBy modificationReviewedAt
    modificationRejectionReason
    modificationHistory { id modifiedBy modifiedAt reason action previousPercentage newPercentage }
    aiAnswers {
      questionId aiUsed aiCriteria { name score maxScore feedback } aiFeedback aiTotalScore
      aiMaxPossibleScore teacherAdjustedScore teacherFeedback
    }
  `,
  admin: { stem: 'GradeRecord' },
  teacher: { stem: 'TeacherGradeRecord' },
  shape: {
    fields: {
      schoolId: f.ref('schools'),
      studentId: f.ref('students'),
      subjectId: f.ref('subjects'),
      questionId: f.ref('questions'),
      cassId: f.ref('cass'),
      termId: f.ref('terms'),
      type: f.text(),
      attempts: f.whole({ default: 0 }),
      percentage: f.number(),
      totalPoints: f.number(),
      totalQuestions: f.whole(),
      comment: f.text(),
      aiUsed: f.whole({ default: 0 }),
      aiOverallFeedback: f.text(),
      aiTotalScore: f.number(),
      aiMaxPossibleScore: f.number(),
      reviewStatus: f.text({ default: 'APPROVED' }),
      reviewedBy: f.text(),
      reviewedAt: f.dateTime(),
      teacherTotalScore: f.number(),
      teacherOverallFeedback: f.text(),
      submittedAnswers: f.json({ sealed: true }),
      aiAnswers: f.json({ sealed: true }),
      terminalReportId: f.ref('terminal_reports'),
      createdBy: f.json(),
      deletionStatus: f.text({ default: 'NONE' }),
      deletionRequestedBy: f.text(),
      deletionRequestedAt: f.dateTime(),
      deletionReason: f.text(),
      deletionReviewedBy: f.text(),
      deletionReviewedAt: f.dateTime(),
      deletionRejectionReason: f.text(),
      regradedAt: f.dateTime(),
      modificationLock: f.text({ default: 'OPEN' }),
      modificationHistory: f.json(),
      modificationRequestStatus: f.text({ default: 'NONE' }),
      modificationRequestedBy: f.text(),
      modificationRequestedAt: f.dateTime(),
      modificationRequestReason: f.text(),
      modificationReviewedBy: f.json(),
      modificationReviewedAt: f.dateTime(),
      modificationRejectionReason: f.text(),
    },
    unique: [{ fields: ['studentId', 'subjectId', 'questionId', 'cassId', 'termId', 'type'] }],
  },
};
