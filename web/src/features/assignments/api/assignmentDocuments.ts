import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  BulkUpsertGradeEntriesAnswer,
  BulkUpsertGradeEntriesVariables,
  CloseAssignmentAnswer,
  CloseAssignmentVariables,
  CommentOnSubmissionAnswer,
  CommentOnSubmissionVariables,
  CreateAssignmentAnswer,
  CreateAssignmentVariables,
  DeleteAssignmentAnswer,
  DeleteAssignmentVariables,
  GetAssignmentAnswer,
  GetAssignmentVariables,
  GetClassAssignmentsAnswer,
  GetClassAssignmentsVariables,
  HardDeleteAssignmentAnswer,
  HardDeleteAssignmentVariables,
  MarkAssignmentGradedAnswer,
  MarkAssignmentGradedVariables,
  PublishAssignmentAnswer,
  PublishAssignmentVariables,
  SetSubmissionTeacherCommentAnswer,
  SetSubmissionTeacherCommentVariables,
  UpdateAssignmentAnswer,
  UpdateAssignmentVariables,
  UpsertGradeEntryAnswer,
  UpsertGradeEntryVariables,
} from '@/sync/answers.generated';

// Assignments as the teacher's and administrator's pages write them, and one assignment read
// whole with its grade entries and submissions.

const QUESTION_FIELDS = `
  id question questionType difficulty options { option image } answer explanation points
  image video section topic
`;

const SUMMARY_FIELDS = `
  id title assignmentType status dueDate opensAt totalPoints isGraded updatedAt weekNumber
  submissionCount gradedCount averageScore isOverdue
  subject { id name }
  class { id section class { id name classNum } }
  teacher { id firstName lastName }
  term { id name }
`;

const ASSIGNMENT_FIELDS = `
  ${SUMMARY_FIELDS}
  description classId allowLateSubmissions allowResponses submissionRate instructions
  school { id name }
  resources { name url mimeType size }
  questions { ${QUESTION_FIELDS} }
`;

const GRADE_ENTRY_FIELDS = `
  id score maxScore percentage feedback gradedAt
  student { id firstName lastName studentId image }
  gradeId { id }
  gradedBy { id firstName lastName }
`;

const SUBMISSION_FIELDS = `
  id submittedAt isLate autoScore status teacherComment answers
  files { name url mimeType size }
  student { id firstName lastName studentId }
  gradeId { id percentage }
  comments { id body authorModel createdAt }
  createdAt updatedAt
`;

export const GET_ASSIGNMENT = parseWhenUsed<GetAssignmentAnswer, GetAssignmentVariables>(`
  query GetAssignment($id: ID!) {
    assignment(id: $id) {
      ${ASSIGNMENT_FIELDS}
      gradeEntries { ${GRADE_ENTRY_FIELDS} }
      submissions { ${SUBMISSION_FIELDS} }
    }
  }
`);

export const GET_CLASS_ASSIGNMENTS = parseWhenUsed<
  GetClassAssignmentsAnswer,
  GetClassAssignmentsVariables
>(`
  query GetClassAssignments($input: AssignmentQueryInput!) {
    classAssignments(input: $input) {
      items { ${ASSIGNMENT_FIELDS} }
      pageInfo { total page limit hasMore }
    }
  }
`);

export const CREATE_ASSIGNMENT = parseWhenUsed<CreateAssignmentAnswer, CreateAssignmentVariables>(`
  mutation CreateAssignment($input: CreateAssignmentInput!) {
    createAssignment(input: $input) { ${ASSIGNMENT_FIELDS} }
  }
`);

export const UPDATE_ASSIGNMENT = parseWhenUsed<UpdateAssignmentAnswer, UpdateAssignmentVariables>(`
  mutation UpdateAssignment($input: UpdateAssignmentInput!) {
    updateAssignment(input: $input) { ${ASSIGNMENT_FIELDS} }
  }
`);

export const DELETE_ASSIGNMENT = parseWhenUsed<DeleteAssignmentAnswer, DeleteAssignmentVariables>(`
  mutation DeleteAssignment($id: ID!) {
    deleteAssignment(id: $id) { success message }
  }
`);

export const HARD_DELETE_ASSIGNMENT = parseWhenUsed<
  HardDeleteAssignmentAnswer,
  HardDeleteAssignmentVariables
>(`
  mutation HardDeleteAssignment($id: ID!) {
    hardDeleteAssignment(id: $id) { success message }
  }
`);

export const PUBLISH_ASSIGNMENT = parseWhenUsed<
  PublishAssignmentAnswer,
  PublishAssignmentVariables
>(`
  mutation PublishAssignment($id: ID!) {
    publishAssignment(id: $id) { ${SUMMARY_FIELDS} allowResponses }
  }
`);

export const CLOSE_ASSIGNMENT = parseWhenUsed<CloseAssignmentAnswer, CloseAssignmentVariables>(`
  mutation CloseAssignment($id: ID!) {
    closeAssignment(id: $id) { ${SUMMARY_FIELDS} allowResponses }
  }
`);

export const MARK_ASSIGNMENT_GRADED = parseWhenUsed<
  MarkAssignmentGradedAnswer,
  MarkAssignmentGradedVariables
>(`
  mutation MarkAssignmentGraded($id: ID!) {
    markAssignmentGraded(id: $id) { ${SUMMARY_FIELDS} }
  }
`);

export const UPSERT_GRADE_ENTRY = parseWhenUsed<UpsertGradeEntryAnswer, UpsertGradeEntryVariables>(`
  mutation UpsertGradeEntry($assignmentId: ID!, $entry: GradeEntryInput!) {
    upsertGradeEntry(assignmentId: $assignmentId, entry: $entry) { ${GRADE_ENTRY_FIELDS} }
  }
`);

export const BULK_UPSERT_GRADE_ENTRIES = parseWhenUsed<
  BulkUpsertGradeEntriesAnswer,
  BulkUpsertGradeEntriesVariables
>(`
  mutation BulkUpsertGradeEntries($assignmentId: ID!, $entries: [GradeEntryInput!]!) {
    bulkUpsertGradeEntries(assignmentId: $assignmentId, entries: $entries) {
      ${GRADE_ENTRY_FIELDS}
    }
  }
`);

export const COMMENT_ON_SUBMISSION = parseWhenUsed<
  CommentOnSubmissionAnswer,
  CommentOnSubmissionVariables
>(`
  mutation CommentOnSubmission($input: CommentOnSubmissionInput!) {
    commentOnSubmission(input: $input) { ${SUBMISSION_FIELDS} }
  }
`);

export const SET_SUBMISSION_TEACHER_COMMENT = parseWhenUsed<
  SetSubmissionTeacherCommentAnswer,
  SetSubmissionTeacherCommentVariables
>(`
  mutation SetSubmissionTeacherComment($assignmentId: ID!, $submissionId: ID!, $comment: String!) {
    setSubmissionTeacherComment(
      assignmentId: $assignmentId
      submissionId: $submissionId
      comment: $comment
    ) {
      ${SUBMISSION_FIELDS}
    }
  }
`);
