import type { StoreDeclaration } from '../storeDeclaration';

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
};
