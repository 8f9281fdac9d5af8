import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  GradeChangeRequestsAnswer,
  GradeChangeRequestsVariables,
  GradeDeleteAnswer,
  GradeDeleteVariables,
  ReGradeResponseAnswer,
  ReGradeResponseVariables,
  RequestGradeModificationAnswer,
  RequestGradeModificationVariables,
  ReviewGradeAnswer,
  ReviewGradeVariables,
  ReviewGradeChangeAnswer,
  ReviewGradeChangeVariables,
  ReviewGradeDeletionAnswer,
  ReviewGradeDeletionVariables,
  ReviewGradeModificationRequestAnswer,
  ReviewGradeModificationRequestVariables,
  ReviewGradeRemovalAnswer,
  ReviewGradeRemovalVariables,
} from '@/sync/answers.generated';

// Reviewing marked scripts and deciding teachers' requests to change or remove them.

const AI_ANSWER_FIELDS = `
  questionId aiUsed aiTotalScore aiMaxPossibleScore teacherAdjustedScore teacherFeedback aiFeedback
  aiCriteria { name score maxScore feedback }
`;

export const REVIEW_GRADE = parseWhenUsed<ReviewGradeAnswer, ReviewGradeVariables>(`
  mutation reviewGrade($input: ReviewGradeInput!) {
    reviewGrade(input: $input) {
      id reviewStatus percentage teacherTotalScore teacherOverallFeedback reviewedAt
      modificationLock modificationRequestStatus
      aiAnswers { ${AI_ANSWER_FIELDS} }
    }
  }
`);

export const RE_GRADE_RESPONSE = parseWhenUsed<ReGradeResponseAnswer, ReGradeResponseVariables>(`
  mutation reGradeResponse($input: ReGradeResponseInput!) {
    reGradeResponse(input: $input) {
      id
      student { id firstName lastName studentId }
      type percentage totalPoints totalQuestions attempts aiUsed
      aiAnswers { ${AI_ANSWER_FIELDS} }
      aiOverallFeedback aiTotalScore aiMaxPossibleScore reviewStatus
      reviewedBy { id firstName lastName }
      reviewedAt teacherTotalScore teacherOverallFeedback regradedAt
      modificationLock modificationRequestStatus
      submittedAnswers { answer feedback id score sectionId subjectId }
      createdAt updatedAt
    }
  }
`);

export const REQUEST_GRADE_MODIFICATION = parseWhenUsed<
  RequestGradeModificationAnswer,
  RequestGradeModificationVariables
>(`
  mutation requestGradeModification($input: RequestGradeModificationInput!) {
    requestGradeModification(input: $input) { success id message }
  }
`);

export const REVIEW_GRADE_MODIFICATION_REQUEST = parseWhenUsed<
  ReviewGradeModificationRequestAnswer,
  ReviewGradeModificationRequestVariables
>(`
  mutation reviewGradeModificationRequest($input: ReviewGradeModificationRequestInput!) {
    reviewGradeModificationRequest(input: $input) { success id message }
  }
`);

export const GRADE_DELETE = parseWhenUsed<GradeDeleteAnswer, GradeDeleteVariables>(`
  mutation gradeDelete($id: ID!, $reason: String) {
    gradeDelete(id: $id, reason: $reason) { success deleted message id }
  }
`);

export const REVIEW_GRADE_DELETION = parseWhenUsed<
  ReviewGradeDeletionAnswer,
  ReviewGradeDeletionVariables
>(`
  mutation reviewGradeDeletion($input: ReviewGradeDeletionInput!) {
    reviewGradeDeletion(input: $input) { success deleted message id }
  }
`);

export const GRADE_CHANGE_REQUESTS = parseWhenUsed<
  GradeChangeRequestsAnswer,
  GradeChangeRequestsVariables
>(`
  query GradeChangeRequests {
    gradeChangeRequests {
      gradeId kind studentName subjectName score total reason requestedByName requestedAt
    }
  }
`);

export const REVIEW_GRADE_CHANGE = parseWhenUsed<
  ReviewGradeChangeAnswer,
  ReviewGradeChangeVariables
>(`
  mutation ReviewGradeChange($input: ReviewGradeModificationRequestInput!) {
    reviewGradeModificationRequest(input: $input) { success message }
  }
`);

export const REVIEW_GRADE_REMOVAL = parseWhenUsed<
  ReviewGradeRemovalAnswer,
  ReviewGradeRemovalVariables
>(`
  mutation ReviewGradeRemoval($input: ReviewGradeDeletionInput!) {
    reviewGradeDeletion(input: $input) { success message }
  }
`);
